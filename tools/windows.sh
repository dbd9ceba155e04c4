#!/usr/bin/env bash
# Cross-builds velbor for Windows with MinGW-w64. The x86-64 build is built and its tests
# run under wine64; the i686 build is built and its executables checked, never run: wine64
# runs only 64-bit programs, and wine32 needs a machine that executes 32-bit x86 code,
# which this one does not.
# Usage: tools/windows.sh [build-dir-prefix]
#   (default build-windows: builds in build-windows-x86_64 and build-windows-i686)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build-windows}
x64=$prefix-x86_64
x86=$prefix-i686

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
# The wineserver the tests start goes down with them; this is for a run cut short.
trap '"$root/tools/wine-run.sh" --stop "$x64" >/dev/null 2>&1 || true' EXIT

now() { date +%s; }
since() { echo $(($(now) - $1)); }

# The table pictures' generator of a native build, where there is one, spares each cross
# build a build of its own for this machine.
host_tools=()
if [ -x "$root/build/tools/make_tables/make_tables" ]; then
    host_tools=(-DVELBOR_HOST_MAKE_TABLES="$root/build/tools/make_tables/make_tables")
fi
# With the native program at hand, the end-to-end test under Wine compares 2000! with it.
native_program=()
if [ -x "$root/build/src/app/velbor" ]; then
    native_program=(-DVELBOR_NATIVE_PROGRAM="$root/build/src/app/velbor")
fi

echo "== x86-64: configure and build ($x64)"
start=$(now)
cmake -S "$root" -B "$x64" "${generator[@]}" "${host_tools[@]}" "${native_program[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cmake --build "$x64" -j 2
x64_build=$(since "$start")

# The i686 build compiles while the tests mostly wait on Wine and the X server.
echo "== i686: configure and build ($x86), beside the x86-64 tests"
(
    cmake -S "$root" -B "$x86" "${generator[@]}" "${host_tools[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-i686.cmake"
    # Only what the checks read: the program and one test executable.
    cmake --build "$x86" -j 1 --target velbor entry_parse_test
) >"$prefix-i686.log" 2>&1 &
x86_job=$!

echo "== x86-64: tests under wine64"
start=$(now)
tests_status=0
ctest --test-dir "$x64" --output-on-failure || tests_status=$?
x64_tests=$(since "$start")

x86_status=0
wait "$x86_job" || x86_status=$?
if [ "$x86_status" -ne 0 ]; then
    cat "$prefix-i686.log"
    echo "FAIL: the i686 build"
    exit "$x86_status"
fi
[ "$tests_status" -eq 0 ] || exit "$tests_status"

echo "== i686: checks of the executables (nothing runs)"
ctest --test-dir "$x86" --output-on-failure

echo "windows: x86-64 built in ${x64_build} s, tested under wine64 in ${x64_tests} s" \
    "while the i686 build was made; i686 checked"
