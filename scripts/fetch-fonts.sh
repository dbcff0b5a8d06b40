#!/usr/bin/env bash
# Fetches the font packages that come from npm into build-fonts/ (kept out of git).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(@expo-google-fonts/atma @expo-google-fonts/galada @expo-google-fonts/hind-siliguri)
dir=build-fonts
if [[ -d "$dir/node_modules/@expo-google-fonts/hind-siliguri" ]]; then
  exit 0
fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-save --no-audit --no-fund --loglevel=error "${packages[@]}"
