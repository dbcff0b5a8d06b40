#!/usr/bin/env bash
# Builds the Debian package in build-package/ (Release) and checks its file list:
#   scripts/package.sh  →  build-package/velmora_<version>_<architecture>.deb
# Install it with: apt-get install ./build-package/velmora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/fetch-fonts.sh
# Installing does not build everything first (tests, benchmarks): only what the package holds.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build build-package -j2 --target velmora velmora_icons
rm -f build-package/velmora_*.deb
(cd build-package && cpack -G DEB)
ctest --test-dir build-package -R '^package_contents$' --output-on-failure
dpkg-deb --field build-package/velmora_*.deb Package Version Architecture Depends Recommends
echo "Install with: apt-get install ./$(ls build-package/velmora_*.deb)"
