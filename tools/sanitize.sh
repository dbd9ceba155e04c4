#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UBSan in a build directory of
# its own (default build-asan) and runs the test suite but for two tests driven from outside
# (labelled driven_from_outside); any sanitizer report fails it.
# It builds with CMake's default generator (Unix Makefiles), in parallel: Ninja forgives a
# missing dependency between targets in different directories where make does not, so
# the test command, whose first build is Ninja's, proves both.
# Usage: tools/sanitize.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-asan}

# Qt and fontconfig are not instrumented; the few leaks they keep until exit are named in
# this file by library only, so a leak in our own code still fails the run.
suppressions="$root/tools/lsan.supp"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
# Qt 6.8's xcb platform asks the desktop portal for its version at start-up and never frees
# the call's watcher; the leak's stacks end in Qt's frames, where no suppression can tell
# it from another, so skip the question (the program opens no links or files through the
# portal).
export QT_NO_XDG_DESKTOP_PORTAL=1

# Debug: the quickest instrumented build, with every assertion and precondition on.
start=$SECONDS
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DVELBOR_SANITIZE=ON -DVELBOR_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
echo "   (sanitizer build: $((SECONDS - start)) s)"
# Not the tests labelled driven_from_outside (tests/CMakeLists.txt says why).
start=$SECONDS
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE driven_from_outside
echo "   (sanitizer tests: $((SECONDS - start)) s)"
