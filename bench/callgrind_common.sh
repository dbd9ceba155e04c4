# Sourced by the callgrind profiles with their own arguments: <build dir> [directory for the
# callgrind files]. Moves the calling script onto a fresh Xvfb display with a session bus of
# its own (as on a desktop, so no program autolaunches one), sets the benchmark locale for
# the programs and the C locale for the script's own numbers.
build=$(realpath "${1:?build dir}")
out=$(realpath "${2:-$(mktemp -d)}")
mkdir -p "$out"
if [ "${3:-}" != "--on-display" ]; then
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
        bash "$0" "$build" "$out" --on-display
fi
locale=${VELBOR_BENCH_LOCALE:-ru_RU.UTF-8}
export LC_ALL=C
run=(env LC_ALL="$locale" LANG="$locale")

inclusive() { # profile, function name -> inclusive instructions of its first match
    callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
        awk -v name="$2" 'index($0, name) && !found { gsub(",", "", $1); found = $1 }
                          END { print found + 0 }'
}
