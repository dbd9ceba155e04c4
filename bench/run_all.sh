#!/usr/bin/env bash
# Every benchmark and harness of bench/ in one run, printing the figures docs/benchmarks.md
# records, each beside its peer. Meant for a quiet machine: it notes the load average
# before each part, so a busy stretch shows. About eight minutes on two cores.
#   bench/run_all.sh <build dir> [directory for the raw results]
# The build should be a Release build of the tree whose figures are wanted.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:?build dir}")
out=$(realpath "${2:-$(mktemp -d)}")
mkdir -p "$out"
locale=${VELBOR_BENCH_LOCALE:-ru_RU.UTF-8}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

part() {
    echo
    echo "== $1 (load $(cut -d' ' -f1-3 /proc/loadavg))"
}

# Google Benchmark: medians of the repetitions, in random interleaving, CPU time.
gbench() { # program, repetitions, extra arguments...
    local program=$1 repetitions=$2
    shift 2
    env LC_ALL="$locale" LANG="$locale" "$build/bench/$program" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_out="$out/$program.json" \
        --benchmark_out_format=json "$@" >"$out/$program.txt" 2>&1
    python3 - "$out/$program.json" <<'EOF'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
rows = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
for name in sorted(rows):
    r = rows[name]
    # A benchmark that times itself reports its own time as the real time.
    manual = "manual_time" in name
    time, kind = (r["real_time"], "timed") if manual else (r["cpu_time"], "CPU")
    print(f"  {name:56} {time:10.3f} {r['time_unit']} {kind}")
EOF
}

echo "velbor benchmarks: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "$(nproc) cores, $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1), locale $locale"

part "factorial regimes, peers and the request in the window (12 repetitions)"
gbench factorial_bench 12 --benchmark_min_time=0.2
python3 "$here/factorial_ratios.py" "$out/factorial_bench.json"

part "first request that reads each table picture, fresh windows"
env LC_ALL="$locale" LANG="$locale" "$build/bench/first_table_request" 15 5

part "painters and the window build (5 repetitions)"
gbench pictures_bench 5

part "one tick of the date schedule (5 repetitions)"
gbench schedule_tick_bench 5

part "system short date format (5 repetitions)"
gbench short_date_bench 5

part "start-up to the first shown window and to its first paint, 50 rounds"
"$here/startup_time.sh" "$build" 50

part "start-up instructions, to the map and to the first paint"
"$here/startup_profile.sh" "$build" "$out"

part "idle CPU against bare_window, 6 rounds of 15 s"
"$here/idle_cpu.sh" "$build" 6 15

part "idle: system calls and instructions per tick"
"$here/tick_profile.sh" "$build" "$out"

part "one keystroke in the entry: instructions (a Debug build gives the counts too)"
"$here/keystroke_profile.sh" "$build" "$out"

echo
echo "raw results in $out; load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
