#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
# Safe to run again: apt skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3 clang-format
  clang-tidy # scripts/check-tidy.sh
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-httpserver-dev qt6-l10n-tools
  libqt6sql6-sqlite libsqlite3-dev sqlite3
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest
  qml6-module-qtqml-models qml6-module-qtquick-shapes
  qml6-module-qtqml # QtQml's type information, without which qmllint knows no Connections or Timer
  qcoro-qt6-dev libgumbo-dev
  libzstd-dev zstd # the shipped content database is compressed at build time, unpacked when placed
  fonts-noto-core fonts-beng-extra fonts-material-design-icons-iconfont
  xvfb xauth libgl1-mesa-dri libglx-mesa0 # OpenGL in the screenshots' X window
  desktop-file-utils appstream
  poppler-utils # pdftotext reads back the text of a saved PDF in the tests
  qt6-speech-dev qml6-module-qttexttospeech qt6-speech-speechd-plugin # reading aloud
  speech-dispatcher speech-dispatcher-espeak-ng # the Bengali voice (espeak-ng's "bn")
  espeak-ng sox # the speech tests and benchmark write and measure a sound file
  clang-14 libclang-rt-14-dev # libFuzzer and the sanitizers of scripts/fuzz.sh
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node.js and npm fetch the font packages; the machine image usually has them.
if ! command -v npm >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends nodejs npm
fi
