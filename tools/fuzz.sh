#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan in a build directory of
# their own and runs each for a bounded time; any mismatch, crash or sanitizer report fails.
# Usage: tools/fuzz.sh [seconds-per-target] [build-dir]   (defaults: 60, build-fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-$root/build-fuzz}
targets=(entry_parse_fuzz date_schedule_fuzz short_date_pattern_fuzz)

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

start=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELBOR_FUZZ=ON -DVELBOR_BUILD_TESTS=OFF -DVELBOR_BUILD_BENCH=OFF
cmake --build "$build" --target "${targets[@]}"
echo "   (fuzz targets built: $((SECONDS - start)) s)"

# One target a core: the targets run side by side, each for the whole time.
run_target() { # target
    local target=$1
    # New inputs go to a scratch corpus; the committed seeds stay as they are.
    local work="$build/corpus/$target"
    mkdir -p "$work" "$build/crashes"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=256 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" "$work" "$root/tests/fuzz/corpus/$target" \
        >"$build/$target.log" 2>&1
}

declare -A jobs
for target in "${targets[@]}"; do
    echo "== $target for $seconds s (progress in $build/$target.log)"
    run_target "$target" &
    jobs[$target]=$!
done

passed=0
failed=0
for target in "${targets[@]}"; do
    log="$build/$target.log"
    if wait "${jobs[$target]}"; then
        echo "-- $target"
        grep -E '^Done|stat::number_of_executed_units' "$log" || true
        passed=$((passed + 1))
    else
        echo "-- $target failed"
        tail -n 60 "$log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
test "$failed" -eq 0
