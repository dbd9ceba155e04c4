#!/usr/bin/env bash
# Where the idle program's time goes, tick by tick, beside bare_window's: system calls per
# second (strace -c on the running process) and instructions per tick (callgrind, switched
# on only after the settling time, so start-up and the note's 2,001 ticks stay out). Ticks
# are the calls of QTimer::timerEvent, one per 1 ms timeout in both programs. Instruction
# counts do not depend on the machine's load; a tick under valgrind comes late, but its
# work is the same.
#   bench/tick_profile.sh <build dir> [directory for the callgrind files]
# Runs under ru_RU.UTF-8 (VELBOR_BENCH_LOCALE overrides it), as idle_cpu.sh does.
set -euo pipefail
source "$(dirname "$0")/callgrind_common.sh" "$@"
settle=5 strace_seconds=5
# valgrind slows start-up and the ticks some fifty times: the note is over after ~25 s.
callgrind_settle=30 callgrind_seconds=10

calls() { # profile, function name -> number of calls, summed over its callers
    callgrind_annotate --tree=caller --threshold=100 "$1" 2>/dev/null |
        awk -v name="$2" '
            /^ *$/ { n = 0; next }
            / < / { caller[++n] = $0; next }
            /\*  / && index($0, name) && !done {
                for (i = 1; i <= n; ++i) {
                    match(caller[i], /\([0-9,]+x\)/)
                    count = substr(caller[i], RSTART + 1, RLENGTH - 3)
                    gsub(",", "", count)
                    total += count
                }
                done = 1
            }
            /\*  / { n = 0 }
            END { print total + 0 }'
}

per() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b ? a / b : 0 }'; }

echo "locale $locale; files in $out"
echo
echo "system calls per second, strace -c -f over ${strace_seconds} s after ${settle} s:"
for program in src/app/velbor bench/bare_window; do
    name=$(basename "$program")
    "${run[@]}" "$build/$program" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    timeout -s INT "$strace_seconds" strace -c -f -p "$pid" -o "$out/$name.strace" 2>/dev/null || true
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v name="$name" -v s="$strace_seconds" '
        $NF == "total" { printf "  %-12s %6.0f calls/s:", name, $(NF - 1) / s }
        $1 ~ /^[0-9.]+$/ && NF >= 5 && $NF != "total" { list = list sprintf(" %s %.0f/s", $NF, $4 / s) }
        END { print list }' "$out/$name.strace"
done

echo
echo "instructions per tick, whole process, callgrind over ${callgrind_seconds} s after ${callgrind_settle} s:"
for program in src/app/velbor bench/bare_window; do
    name=$(basename "$program")
    rm -f "$out/$name.tick.out"*
    "${run[@]}" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/$name.tick.out" \
        "$build/$program" >/dev/null 2>&1 &
    pid=$!
    sleep "$callgrind_settle"
    callgrind_control -i on "$pid" >/dev/null 2>&1
    sleep "$callgrind_seconds"
    callgrind_control -d "$pid" >/dev/null 2>&1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    profile="$out/$name.tick.out.1"
    total=$(sed -n 's/^totals: //p' "$profile")
    ticks=$(calls "$profile" "QTimer::timerEvent(")
    printf '  %-12s %9s instructions over %6s ticks: %6s a tick\n' "$name" "$total" "$ticks" \
        "$(per "$total" "$ticks")"
    if [ "$name" = velbor ]; then
        handler=$(inclusive "$profile" "???:TForm1::Timer1Timer()")
        printf '    %-44s %6s\n' \
            "Timer1Timer" "$(per "$handler" "$ticks")" \
            "  today's date text (DayText::Today)" "$(per "$(inclusive "$profile" "???:DayText::Today")" "$ticks")" \
            "    the clock (ClockSeconds)" "$(per "$(inclusive "$profile" "???:ClockSeconds")" "$ticks")" \
            "    the local time (LocalMomentAt)" "$(per "$(inclusive "$profile" "???:LocalMomentAt")" "$ticks")" \
            "    the text (ShortDateText)" "$(per "$(inclusive "$profile" "???:ShortDateText")" "$ticks")" \
            "  the rule's reading of the date (ReadScheduleDate)" "$(per "$(inclusive "$profile" "velbor::ReadScheduleDate(")" "$ticks")" \
            "  the rule's step (ScheduleStep)" "$(per "$(inclusive "$profile" "velbor::ScheduleStep(")" "$ticks")" \
            "everything else in the process" "$(per "$((total - handler))" "$ticks")"
    fi
done
