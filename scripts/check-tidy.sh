#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every C++ file of src/ that the build
# compiles (its compile_commands.json), in parallel, and fails on any diagnostic: a warning of
# an enabled check, in the file or in a header of src/, or a file that does not parse.
# Generated sources (moc, qmltyperegistrations, rcc) live in the build directory and are left out.
# Usage: scripts/check-tidy.sh [build-dir [clang-tidy]]; VELMORA_TIDY_JOBS sets the number of
# parallel runs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)

build_dir=$(realpath "${1:-build}")
clang_tidy=${2:-clang-tidy}
jobs=${VELMORA_TIDY_JOBS:-$(nproc)}

if [[ ! -f "$build_dir/compile_commands.json" ]]; then
  echo "clang-tidy: no compile_commands.json in $build_dir; configure and build first" >&2
  exit 1
fi

# Each source file of src/ once, however many targets compile it.
mapfile -t files < <(python3 - "$build_dir/compile_commands.json" "$root/src/" <<'PY'
import json, os, re, sys
entries = json.load(open(sys.argv[1]))
generated = re.compile(r"(^|/)(moc_|mocs_compilation|qrc_)|qmltyperegistrations|/\.rcc/|_autogen/")
paths = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries}
for path in sorted(paths):
    if path.startswith(sys.argv[2]) and not generated.search(path) and os.path.isfile(path):
        print(path)
PY
)
if ((${#files[@]} == 0)); then
  echo "clang-tidy: $build_dir/compile_commands.json names no file of src/" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Headers count only from src/ of this tree, never from the build's generated ones.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" "$clang_tidy" -p "$build_dir" --quiet --header-filter="^$root/src/" \
    > "$log" 2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2) || status=$?

# A header's diagnostic repeats for every file that includes it: each is shown once.
mapfile -t diagnostics < <(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' "$log" | sort -u)
if ((${#diagnostics[@]})); then
  printf '%s\n' "${diagnostics[@]}" | sed "s|^$root/||"
  echo "clang-tidy: ${#diagnostics[@]} diagnostics, by check:" >&2
  printf '%s\n' "${diagnostics[@]}" | sed -E 's/.*\[([^]]+)\]$/\1/' | sort | uniq -c | sort -rn >&2
  exit 1
fi
if ((status)); then
  cat "$log"
  echo "clang-tidy: failed (exit status $status) without a diagnostic line" >&2
  exit 1
fi
echo "clang-tidy: ${#files[@]} files of src/ without a warning"
