#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/fuzz_*.cpp) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a tree of their own (build-fuzz, or $DYS_FUZZ_BUILD) and runs
# each from its seed inputs (fuzz/corpus/<name>/) for the given seconds, two at a time.
# Fails when a target crashed, broke a promise it checks, leaked, hung (an input that takes
# more than 10 s) or grew past 2 GB; the input that did it is kept and named.
#
# The inputs a run found new (new paths through the parser) go into a work folder,
# build-fuzz/found/<name>/, never into the repository: copy those worth keeping (and every
# input that made a target fail, once fixed) into fuzz/corpus/<name>/ by hand.
#
#   scripts/fuzz.sh                    every target, 60 s each
#   scripts/fuzz.sh 600                ten minutes each
#   scripts/fuzz.sh 60 settings        only the targets named (fuzz_settings.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
build=${DYS_FUZZ_BUILD:-build-fuzz}
jobs=${DYS_JOBS:-2}
case $seconds in
  ''|*[!0-9]*) echo "Użycie: scripts/fuzz.sh [sekundy] [cel...]" >&2; exit 2 ;;
esac

# The project's own packages, and clang with its fuzzer and sanitizer runtimes.
scripts/deps.sh clang libclang-rt-dev

if (($#)); then
  names=("$@")
else
  names=()
  for source in fuzz/fuzz_*.cpp; do
    name=${source#fuzz/fuzz_}
    names+=("${name%.cpp}")
  done
fi
targets=()
for name in "${names[@]}"; do
  [ -f "fuzz/fuzz_$name.cpp" ] || { echo "Nie ma celu fuzz/fuzz_$name.cpp" >&2; exit 2; }
  targets+=("fuzz_$name")
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDYS_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
nice cmake --build "$build" -j"$jobs" --target "${targets[@]}"

logs=$root/$build/fuzz-logs
rm -rf "$logs"
mkdir -p "$logs" "$root/$build/found" "$root/$build/failures"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# One target: its new inputs into found/<name>, the seeds read from the repository.
run() {
  local name=$1 options=()
  # Lines past the batch reader's limit (64 KiB) and reads of several chunks need room.
  [ "$name" = batch_lines ] && options+=(-max_len=140000)
  [ "$name" = relation_file ] && options+=(-max_len=140000)
  local found=$root/$build/found/$name
  mkdir -p "$found"
  local status=0
  # The outer limit catches a target that hangs where libFuzzer's own watch cannot.
  timeout --signal=KILL $((seconds + 300)) nice "$root/$build/fuzz/fuzz_$name" "$found" "$root/fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$root/$build/failures/$name-" "${options[@]}" >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
}

start=$(date +%s)
for name in "${names[@]}"; do
  run "$name" &
  while (($(jobs -rp | wc -l) >= jobs)); do
    wait -n || true
  done
done
wait

status=0
for name in "${names[@]}"; do
  code=$(cat "$logs/$name.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
  found=$(find "$root/$build/found/$name" -type f | wc -l)
  if [ "$code" -eq 0 ]; then
    echo "fuzz_$name: ${runs:-?} wejść, nowych w $build/found/$name: $found"
  else
    status=1
    echo "fuzz_$name: BŁĄD (kod $code), dziennik $build/fuzz-logs/$name.log:"
    grep -E "^==[0-9]+==ERROR|^SUMMARY|Broken promise|^  \(|runtime error|Test unit written|deadly signal|timeout|out-of-memory" \
        "$logs/$name.log" | head -20 | sed 's/^/  /'
  fi
done
echo "fuzz.sh: $(( $(date +%s) - start )) s fuzzing, ${#names[@]} celów po $seconds s."
exit "$status"
