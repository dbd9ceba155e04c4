#!/usr/bin/env bash
# Steady-state CPU use of the idle program against bare_window (a plain window of the same
# size with a precise 1 ms timer whose tick does nothing). Each program is started on one
# private Xvfb server, left for a settling time (the note's 2,001 ticks are over by then),
# then its CPU time is read from the kernel's scheduler statistics over a fixed window;
# the programs alternate, round after round, so that both see the same load.
#   bench/idle_cpu.sh <build dir> [rounds] [seconds per window]
set -euo pipefail
build=$(realpath "${1:?build dir}")
rounds=${2:-4}
seconds=${3:-15}
settle=5
if [ "${4:-}" != "--on-display" ]; then
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build" "$rounds" "$seconds" --on-display
fi

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() {
    local total=0 task
    for task in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$task" && total=$((total + run))
    done
    echo "$total"
}

measure() { # program -> percent of one core over the window
    "$1" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local start end
    start=$(cpu_ns "$pid")
    sleep "$seconds"
    end=$(cpu_ns "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "scale=3; ($end - $start) / ($seconds * 10000000)" | bc
}

programs=("$build/src/app/velbor" "$build/bench/bare_window")
printf '%-8s %12s %12s %8s\n' round velbor bare_window ratio
for round in $(seq 1 "$rounds"); do
    velbor=$(measure "${programs[0]}")
    bare=$(measure "${programs[1]}")
    printf '%-8s %11s%% %11s%% %8s\n' "$round" "$velbor" "$bare" "$(echo "scale=2; $velbor / $bare" | bc)"
done
