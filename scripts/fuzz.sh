#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for the given seconds (default 30)
# on its corpus. A crash, a hang, a leak or a failed check makes the script fail; the input that
# caused it is left in build-fuzz/crashes/ and named in the output.
#   FUZZ_RUNS=N   run N inputs per target instead of a time
#   FUZZ_JOBS=N   run N targets at once (default 1)
#   FUZZ_TARGETS="csvrecord transdate"   run only these targets
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-30}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
jobs=${FUZZ_JOBS:-1}

install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

dir="$QUORVIN_ROOT/build-fuzz"
targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  for short in $FUZZ_TARGETS; do targets+=("fuzz_$short"); done
else
  for source in "$QUORVIN_ROOT"/tests/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
cmake -S "$QUORVIN_ROOT" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DQUORVIN_FUZZ=ON -DQUORVIN_TESTS=OFF \
  -DQUORVIN_BENCH=OFF
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

mkdir -p "$dir/crashes" "$dir/logs"
# A smaller quarantine and no fill of new blocks keep the sanitizers' checks and spare this
# machine's costly fresh pages; the settings target writes its file in memory where it can.
export ASAN_OPTIONS="quarantine_size_mb=64:max_malloc_fill_size=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS"); else limit=(-max_total_time="$seconds"); fi

# run_target <name>: new inputs go to build-fuzz/corpus/<name>; the seeds in the tree stay as they are.
run_target() {
  local name=$1 short=${1#fuzz_}
  mkdir -p "$dir/corpus/$short"
  "$dir/tests/fuzz/$name" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$name-" "$dir/corpus/$short" "$QUORVIN_ROOT/tests/fuzz/corpus/$short" \
    >"$dir/logs/$name.log" 2>&1
}

declare -A names=()
failed=()
# Waits for whichever target ends next and says how it went.
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local name=${names[$pid]}
  unset "names[$pid]"
  if [ "$status" -eq 0 ]; then
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$dir/logs/$name.log" | awk '{print $2}') inputs, no failure"
  else
    failed+=("$name")
    echo "$name: FAILED"
    grep -E 'ERROR|fuzz check failed|runtime error|SUMMARY' "$dir/logs/$name.log" | head -5 | sed 's/^/  /'
    grep -E 'Test unit written to' "$dir/logs/$name.log" | sed 's/^/  /'
  fi
}
for name in "${targets[@]}"; do
  run_target "$name" &
  names[$!]=$name
  if [ "${#names[@]}" -ge "$jobs" ]; then finish_one; fi
done
while [ "${#names[@]}" -gt 0 ]; do finish_one; done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (logs in $dir/logs, inputs in $dir/crashes)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, no failure"
