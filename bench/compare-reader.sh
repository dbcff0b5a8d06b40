#!/usr/bin/env bash
# Compares the reader of two builds: runs each build's `bench/velmora_bench_reader --open`
# in turn, RUNS times each (default 5), and prints the medians of the time to open the longest
# item until drawn and of the resident memory with it open, with the ratio NEW / OLD.
# Builds nothing; both folders must hold a built velmora_bench_reader that knows --open.
#   bench/compare-reader.sh OLD_BUILD_DIR NEW_BUILD_DIR [RUNS]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 OLD_BUILD_DIR NEW_BUILD_DIR [RUNS]" >&2
  exit 2
fi
old="$1/bench/velmora_bench_reader"
new="$2/bench/velmora_bench_reader"
runs="${3:-5}"
for bench in "$old" "$new"; do
  [[ -x "$bench" ]] || { echo "no $bench" >&2; exit 2; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run: "<ms to open> <resident MB> <ms of the plain rich-text item>" appended to the side's
# file; the plain item, drawn in the same process, shows how much of a difference is the machine.
run_one() {
  local bench="$1" side="$2" log
  log=$("$bench" --open 2>/dev/null)
  local ms mb plain
  ms=$(awk '/^open item .* until drawn/ { for (i = 1; i <= NF; ++i) if ($(i + 1) == "ms") { print $i; exit } }' <<<"$log")
  plain=$(awk '/^open item .* until drawn/ { for (i = 1; i <= NF; ++i) if ($i == "raw") { print $(i + 1); exit } }' <<<"$log")
  mb=$(awk '/^resident with item/ { print $(NF - 1); exit }' <<<"$log")
  if [[ -z "$ms" || -z "$mb" || -z "$plain" ]]; then
    echo "$bench printed no figures:" >&2
    echo "$log" >&2
    exit 1
  fi
  echo "$ms $mb $plain" >>"$out/$side"
  printf '  %-3s run: %9s ms  %7s MB   plain text item %9s ms\n' "$side" "$ms" "$mb" "$plain"
}

# Alternating, the first side changing each round, so both meet the same state of the machine.
for ((i = 0; i < runs; ++i)); do
  if ((i % 2 == 0)); then
    run_one "$old" old
    run_one "$new" new
  else
    run_one "$new" new
    run_one "$old" old
  fi
done

median() { # column of a side's file
  sort -g -k"$2" "$out/$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
old_ms=$(median old 1)
new_ms=$(median new 1)
old_mb=$(median old 2)
new_mb=$(median new 2)
old_plain=$(median old 3)
new_plain=$(median new 3)
awk -v o="$old_ms" -v n="$new_ms" -v om="$old_mb" -v nm="$new_mb" -v op="$old_plain" -v np="$new_plain" -v r="$runs" 'BEGIN {
  printf "open the longest item until drawn (median of %d)  old %9.3f ms  new %9.3f ms  ratio %5.2fx  (target <= 1.05x)\n", r, o, n, n / o
  printf "resident with it open (median of %d)              old %9.1f MB  new %9.1f MB  ratio %5.2fx  (target <= 1.1x)\n", r, om, nm, nm / om
  printf "the same plain rich-text item in those runs      old %9.3f ms  new %9.3f ms  ratio %5.2fx\n", op, np, np / op
}'
