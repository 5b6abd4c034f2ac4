#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer (Debug) and
# runs every test under them, leak checking included. Optional argument: the build folder
# (build-asan in the repository by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-asan}

(cd "$root" && cmake --preset sanitize -B "$build")
ninja -C "$build" -j2

# Any report fails the test that caused it. Leaks inside system libraries that Qt loads are
# suppressed by name in the file below; leaks in our own code are never suppressed.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2
