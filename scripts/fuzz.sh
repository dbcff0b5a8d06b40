#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz/ (clang 14 with the address and
# undefined-behaviour sanitizers) and runs them.
#
#   scripts/fuzz.sh [seconds]   runs each target for this long (default 60) on a copy of its
#                               committed corpus; the committed corpus never grows by itself
#   scripts/fuzz.sh --replay    runs each target once over every input of its committed corpus
#   ... [target...]             only these targets (fuzz_html_blocks, ...)
#
# A crash, a sanitizer report, a leak, more than 2 GB of memory or an input that takes longer
# than a second is a failure: the script then exits non-zero, and a fuzzing run leaves the
# input under build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh [seconds | --replay] [target...]" >&2
  exit 2
}
mode=run
seconds=60
case "${1:-}" in
  --replay) mode=replay ;;
  "" | fuzz_*) ;;
  *[!0-9]* | 0) usage ;;
  *) seconds=$1 ;;
esac
[[ ${1:-} == fuzz_* ]] || shift $(($# > 0))

build_dir=build-fuzz
targets=(fuzz_html_blocks fuzz_import_text fuzz_update_dates fuzz_items_answer fuzz_update_answer
  fuzz_item_link fuzz_hex_color)
if (($#)); then
  for target in "$@"; do
    [[ " ${targets[*]} " == *" $target "* ]] || usage
  done
  targets=("$@")
fi
declare -A dictionaries=(
  [fuzz_html_blocks]=fuzz/dict/html.dict
  [fuzz_import_text]=fuzz/dict/json.dict
  [fuzz_update_dates]=fuzz/dict/json.dict
  [fuzz_items_answer]=fuzz/dict/json.dict
  [fuzz_update_answer]=fuzz/dict/json.dict
)
# Mutating the largest seeds (100 KB) whole keeps the splitter near 20 runs a second; while
# fuzzing, inputs are cut to 32 KB, which still holds the deep and wide shapes. The replay
# runs every seed whole.
declare -A run_options=(
  [fuzz_html_blocks]=-max_len=32768
)

if ! command -v clang++-14 >/dev/null; then
  echo "clang++-14 is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
# Building is heavy; on a shared machine it waits for the other builds.
lock=(flock /tmp/velmora-build.lock)
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  CC=clang-14 CXX=clang++-14 "${lock[@]}" cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DVELMORA_FUZZ=ON >/dev/null
fi
mkdir -p "$build_dir"
if ! "${lock[@]}" cmake --build "$build_dir" -j2 --target velmora_fuzz >"$build_dir/fuzz-build.log" 2>&1; then
  tail -40 "$build_dir/fuzz-build.log" >&2
  exit 1
fi

# Leaks are failures; Qt's caches live as long as the process and are not reported as leaks.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
options=(-timeout=1 -rss_limit_mb=2048 -detect_leaks=1)
logs=$build_dir/fuzz-logs
mkdir -p "$logs" "$build_dir/findings"

failed=()
for target in "${targets[@]}"; do
  binary=$build_dir/fuzz/$target
  corpus=fuzz/corpus/$target
  log=$logs/$target.log
  dict=()
  [[ -n ${dictionaries[$target]:-} ]] && dict=(-dict="${dictionaries[$target]}")
  if [[ $mode == replay ]]; then
    # Each committed input once, read-only.
    inputs=("$corpus"/*)
    if "$binary" "${options[@]}" "${inputs[@]}" >"$log" 2>&1; then
      slowest=$(sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p' "$log" | sort -n | tail -1)
      printf '%-20s %4d inputs   slowest %s ms\n' "$target" "${#inputs[@]}" "${slowest:-0}"
    else
      printf '%-20s FAILED (see %s)\n' "$target" "$log"
      failed+=("$target")
    fi
  else
    work=$(mktemp -d)
    cp "$corpus"/* "$work"/
    extra=()
    [[ -n ${run_options[$target]:-} ]] && extra=("${run_options[$target]}")
    if "$binary" "${options[@]}" "${dict[@]}" "${extra[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build_dir/findings/$target-" "$work" >"$log" 2>&1; then
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
      cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
      printf '%-20s %12s executions in %ss   %s   corpus %d -> %d\n' "$target" "$runs" "$seconds" "$cov" \
        "$(ls "$corpus" | wc -l)" "$(ls "$work" | wc -l)"
    else
      printf '%-20s FAILED (see %s; the input is under %s/findings/)\n' "$target" "$log" "$build_dir"
      failed+=("$target")
    fi
    rm -rf "$work"
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
