#!/usr/bin/env bash
# Builds the reader and starts it on the shipped content database (no network needed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/fetch-fonts.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2 --target velmora
exec build/src/velmora "$@"
