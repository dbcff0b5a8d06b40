#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize the build uses the address and
# undefined-behaviour sanitizers (in build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
  build_dir=build-asan
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON)
  # Qt and fontconfig keep caches for the life of the process; only real leaks of ours matter.
  export ASAN_OPTIONS=detect_leaks=0
  export UBSAN_OPTIONS=print_stacktrace=1
fi

scripts/install-deps.sh
scripts/fetch-fonts.sh
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}"
cmake --build "$build_dir" -j2
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j2
