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

# Build on every core the machine has (at most 8, to keep compilers within memory) and run the
# tests on up to four: the Qt Quick scenes share the CPU with their own render threads.
cores=$(nproc)
build_jobs=$((cores < 8 ? cores : 8))
test_jobs=$((cores < 4 ? cores : 4))

scripts/install-deps.sh
scripts/fetch-fonts.sh
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}"
cmake --build "$build_dir" -j"$build_jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j"$test_jobs"
