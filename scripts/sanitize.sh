#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in a tree of its own
# (build-asan, or $DYS_ASAN_BUILD) and runs the whole test suite there, offscreen. Every
# process the tests start (the tool, the program) reports into one log folder; the script
# fails when a test fails or any process reported a finding. Leaks of the database engine
# and of ICU themselves are suppressed (scripts/sanitize.supp); nothing of the project's own.
#
#   scripts/sanitize.sh            build and run everything
#   scripts/sanitize.sh -R Seal    only the tests matching a CTest regular expression
#   DYS_ASAN_TARGETS=test_data scripts/sanitize.sh -L data
#                                  build only what one label needs, run that label
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${DYS_ASAN_BUILD:-build-asan}
jobs=${DYS_JOBS:-2}

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
# The build itself runs instrumented programs (the importer makes the sample list): the same
# suppressions hold there.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
# shellcheck disable=SC2086 # a list of targets
cmake --build "$build" -j"$jobs" --target ${DYS_ASAN_TARGETS:-all}

logs=$root/$build/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
chmod 1777 "$logs" # the tests also run the tool as another user

# intercept_tls_get_addr=0: LeakSanitizer otherwise follows the dynamic thread-local blocks it
# recorded through __tls_get_addr, and a block of a library the engine loaded and unloaded again
# is left there with a stale range ("DTLS ... at 0x189-0x2800..."): its stop-the-world tracer
# then crashes on it ("Tracer caught signal 11") at the process's end, always in the same runs.
# Without the interception the tracer scans the threads' static TLS only.
export ASAN_OPTIONS="log_path=$logs/asan:log_exe_name=1:detect_leaks=1:halt_on_error=1:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

status=0
(cd "$build" && ctest -j"$jobs" --output-on-failure --timeout 900 "$@") || status=$?

# A report of a child process need not fail its test (the test may only look at its output):
# every report counts.
findings=0
for report in $(find "$logs" -type f -size +0 | sort); do
    echo "=== $report"
    cat "$report"
    findings=1
done
if [ "$findings" -ne 0 ]; then
    echo "sanitize.sh: the sanitizers reported findings (above)." >&2
    status=1
fi
if [ "$status" -eq 0 ]; then
    echo "sanitize.sh: no findings."
fi
exit "$status"
