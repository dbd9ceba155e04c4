# shellcheck shell=bash
# Sourced by the tests that judge a built program's hardening.
# judge_hardening <program> <reference program> [compile_commands.json]: hardening-check
# must say yes to every protection of <program>, or give the answer it gives for
# <reference>, a program of the system built with Debian's flags (its dpkg): Debian 12's C
# library start files carry no control-flow marking, so no program linked there has it,
# and the check sees stack-clash probes only in functions whose frame exceeds a page.
# FORTIFY shows only where a call it checks is left: a Release build, whose preconditions
# are compiled out, writes nothing with printf and copies only blocks whose sizes are known
# at run time alone, so the check finds memcpy and no __memcpy_chk. Given the build's
# compile commands, that answer passes where every compile defines _FORTIFY_SOURCE and the
# unprotected calls are block copies and fills only.
# Prints the report and a line for each answer that is not yes; on a fault, prints it and
# returns 1.
judge_hardening() {
    local program=$1 reference=$2 commands=${3:-} report own name answer
    report=$(hardening-check "$program") || true
    own=$(hardening-check "$reference") || true
    printf '%s\n' "$report"
    while IFS=: read -r name answer; do
        answer=${answer# }
        case $answer in "" | yes*) continue ;; esac
        if [ "$name" = " Fortify Source functions" ] && [ -n "$commands" ] &&
            [[ $answer == "no, only unprotected functions found"* ]]; then
            local all fortified
            all=$(grep -c '"command":' "$commands") || true
            fortified=$(grep -c '"command":.* -D_FORTIFY_SOURCE=[1-9]' "$commands") || true
            if [ "$all" -eq 0 ] || [ "$fortified" -ne "$all" ]; then
                echo "FAIL: hardening-check:$name: $answer, and $((all - fortified)) of $all compiles without _FORTIFY_SOURCE"
                return 1
            fi
            local unchecked
            unchecked=$(hardening-check -v "$program" | sed -n 's/^\tunprotected: //p' |
                grep -vxE 'memcpy|memmove|memset' | tr '\n' ' ') || true
            if [ -n "$unchecked" ]; then
                echo "FAIL: hardening-check:$name: unprotected calls beyond block copies: $unchecked"
                return 1
            fi
            echo "ok:$name: no call it checks is left; all $all compiles define _FORTIFY_SOURCE"
            continue
        fi
        local theirs
        theirs=$(grep -F "$name:" <<<"$own" | cut -d: -f2- | sed 's/^ //') || true
        if [ "${answer%%,*}" != "${theirs%%,*}" ]; then
            echo "FAIL: hardening-check:$name: $answer (the system's own $(basename "$reference"): ${theirs:-nothing})"
            return 1
        fi
        echo "ok:$name: ${answer%%,*}, as for the system's own $(basename "$reference")"
    done <<<"$report"
    if ! grep -q 'Control flow integrity: yes' <<<"$report"; then
        # Compiled for it all the same: the indirect branch targets are marked.
        if [ "$(objdump -d "$program" | grep -c endbr64)" -lt 100 ]; then
            echo "FAIL: $program was not compiled with control-flow protection"
            return 1
        fi
        echo "ok: compiled with control-flow protection (endbr64 at its branch targets)"
    fi
}
