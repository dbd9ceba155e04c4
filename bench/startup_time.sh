#!/usr/bin/env bash
# Measures start-up to the first shown window of the program, of the same window without
# the portrait step, of a bare window showing one line of text in the designed font and of
# the bare window, in turn, on a private Xvfb server with no window manager. The programs
# run under ru_RU.UTF-8 (VELBOR_BENCH_LOCALE overrides it), as the idle measurement does.
# All of them share one session bus, as on a desktop: a program left without one would
# otherwise pay (or skip) a D-Bus autolaunch that the others do not.
#   bench/startup_time.sh <build dir> [runs]
set -euo pipefail
build=${1:?build dir}
runs=${2:-30}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export LC_ALL=${VELBOR_BENCH_LOCALE:-ru_RU.UTF-8} LANG=${VELBOR_BENCH_LOCALE:-ru_RU.UTF-8}
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
    "$build/bench/startup_time" "$runs" \
    "$build/src/app/velbor" "$build/bench/window_without_portrait" \
    "$build/bench/bare_text_window" "$build/bench/bare_window"
