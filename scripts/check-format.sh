#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it with the project's .clang-format.
# scripts/check-format.sh --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if clang-format --dry-run --Werror "${files[@]}"; then
  echo "formatting: ${#files[@]} files as .clang-format says"
else
  echo "formatting: run scripts/check-format.sh --fix" >&2
  exit 1
fi
