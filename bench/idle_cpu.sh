#!/usr/bin/env bash
# Steady-state CPU use of the idle program against bare_window (a plain window of the same
# size with a precise 1 ms timer whose tick does nothing). Each program is started on one
# private Xvfb server, left for a settling time (the note's 2,001 ticks are over by then),
# then its CPU time is read from the kernel's scheduler statistics over a fixed window;
# so is the X server's, since work a program hands to the server would not show in its
# own time, and so are the program's wake-ups, which give the CPU time per tick. The
# programs alternate, the first of a round changing from round to round, so that both see
# the same load.
#   bench/idle_cpu.sh <build dir> [rounds] [seconds per window]
# The programs run under ru_RU.UTF-8 (VELBOR_BENCH_LOCALE overrides it): the date the
# schedule reads, and so the work of its tick, depends on the locale.
set -euo pipefail
build=$(realpath "${1:?build dir}")
rounds=${2:-4}
seconds=${3:-15}
settle=5
if [ "${4:-}" != "--on-display" ]; then
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build" "$rounds" "$seconds" --on-display
fi

# The script's own numbers are written and sorted in the C locale.
locale=${VELBOR_BENCH_LOCALE:-ru_RU.UTF-8}
export LC_ALL=C
# xvfb-run starts the server beside this script.
xserver=$(pgrep -P "$PPID" -x Xvfb || true)

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() {
    local total=0 task
    for task in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$task" && total=$((total + run))
    done
    echo "$total"
}

# Wake-ups of every thread of a process: a thread that waits in poll and is woken counts
# one voluntary context switch, so the main thread's count is the number of ticks.
wakeups() {
    local total=0 task
    for task in /proc/"$1"/task/*/status; do
        total=$((total + $(sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "$task")))
    done
    echo "$total"
}

percent() { # nanoseconds -> percent of one core over the window
    awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f", ns / (s * 1e7) }'
}

measure() { # program -> "program% server% wake-ups/s CPU-µs/wake-up" over the window
    LC_ALL=$locale LANG=$locale "$1" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local start end xstart=0 xend=0 wakestart wakeend
    [ -n "$xserver" ] && xstart=$(cpu_ns "$xserver")
    wakestart=$(wakeups "$pid")
    start=$(cpu_ns "$pid")
    sleep "$seconds"
    end=$(cpu_ns "$pid")
    wakeend=$(wakeups "$pid")
    [ -n "$xserver" ] && xend=$(cpu_ns "$xserver")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(percent $((end - start))) $(percent $((xend - xstart)))" \
        "$(awk -v w=$((wakeend - wakestart)) -v s="$seconds" 'BEGIN { printf "%.0f", w / s }')" \
        "$(awk -v n=$((end - start)) -v w=$((wakeend - wakestart)) 'BEGIN { printf "%.1f", w ? n / w / 1e3 : 0 }')"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "locale $locale, X server ${xserver:-not found}, $rounds rounds of ${seconds} s after ${settle} s, load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %10s %10s %7s | %12s %12s | %15s %15s\n' round velbor bare ratio "X for velbor" \
    "X for bare" "velbor wake-ups" "bare wake-ups"
velbors=() bares=() ratios=()
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
        read -r velbor xvelbor wvelbor uvelbor < <(measure "$build/src/app/velbor")
        read -r bare xbare wbare ubare < <(measure "$build/bench/bare_window")
    else
        read -r bare xbare wbare ubare < <(measure "$build/bench/bare_window")
        read -r velbor xvelbor wvelbor uvelbor < <(measure "$build/src/app/velbor")
    fi
    ratio=$(awk -v a="$velbor" -v b="$bare" 'BEGIN { printf "%.3f", a / b }')
    velbors+=("$velbor") bares+=("$bare") ratios+=("$ratio")
    printf '%-6s %9s%% %9s%% %7s | %11s%% %11s%% | %5s/s %5s us %5s/s %5s us\n' "$round" \
        "$velbor" "$bare" "$ratio" "$xvelbor" "$xbare" "$wvelbor" "$uvelbor" "$wbare" "$ubare"
done
printf 'median %9s%% %9s%% %7s   (median of the per-round ratios)\n' \
    "$(printf '%s\n' "${velbors[@]}" | median)" "$(printf '%s\n' "${bares[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
