#!/usr/bin/env bash
# Instructions from process start to the first shown window, counted by callgrind, for the
# program and the two bare windows, with the share of each start-up step. The program is
# ended at its first map (startup_time --once), so nothing after it counts. Instruction
# counts do not depend on the machine's load; they repeat to a fraction of a percent.
#   bench/startup_profile.sh <build dir> [directory for the callgrind files]
# Runs under ru_RU.UTF-8 (VELBOR_BENCH_LOCALE overrides it), as the other start-up figures.
set -euo pipefail
source "$(dirname "$0")/callgrind_common.sh" "$@"

millions() { awk -v n="${1:-0}" 'BEGIN { printf(n < 1e5 ? "%.3f M" : "%.1f M", n / 1e6) }'; }

echo "callgrind, process start to first map; locale $locale; files in $out"
for program in src/app/velbor bench/bare_text_window bench/bare_window; do
    name=$(basename "$program")
    rm -f "$out/$name".*
    "${run[@]}" "$build/bench/startup_time" --once valgrind --tool=callgrind \
        --log-file="$out/$name.log.%p" --callgrind-out-file="$out/$name.%p.out" \
        "$build/$program" >/dev/null
    # The program's own process: Qt's D-Bus thread may fork a child (to start a session
    # bus where there is none), whose profile repeats the parent's up to the fork.
    profile=""
    for log in "$out/$name".log.*; do
        parent=$(sed -n 's/.*Parent PID: \([0-9]*\).*/\1/p' "$log")
        if [ ! -e "$out/$name.log.$parent" ]; then
            profile="$out/$name.${log##*.}.out"
        fi
    done
    total=$(sed -n 's/^totals: //p' "$profile")
    echo
    echo "$name: $(millions "$total")"
    printf '  %-52s %s\n' \
        "dynamic linking (_dl_start)" "$(millions "$(inclusive "$profile" "rtld.c:_dl_start ")")" \
        "application object (QApplication)" "$(millions "$(inclusive "$profile" "QApplication::QApplication(")")" \
        "font configuration and database (ensureFontDatabase)" "$(millions "$(inclusive "$profile" "QFontDatabasePrivate::ensureFontDatabase(")")" \
        "font engines (loadEngine)" "$(millions "$(inclusive "$profile" "QFontDatabasePrivate::loadEngine(")")" \
        "fallback font lists (fallbacksForFamily)" "$(millions "$(inclusive "$profile" "QFontconfigDatabase::fallbacksForFamily(")")"
    if [ "$name" = velbor ]; then
        printf '  %-52s %s\n' \
            "the window built (BuildMainWindow)" "$(millions "$(inclusive "$profile" "???:BuildMainWindow(")")" \
            "  controls (CreateControls)" "$(millions "$(inclusive "$profile" "???:TForm1::CreateControls()")")" \
            "    line edits (TEdit)" "$(millions "$(inclusive "$profile" "???:TEdit::TEdit(")")" \
            "    date picker (TDateTimePicker)" "$(millions "$(inclusive "$profile" "???:TDateTimePicker::TDateTimePicker(")")" \
            "    text boxes (TMemo) and the note's lines" "$(millions "$(( $(inclusive "$profile" "???:TMemo::TMemo(") + $(inclusive "$profile" "???:TMemo::Lines_Add(") ))")" \
            "    accessible names" "$(millions "$(inclusive "$profile" "???:TControl::SetAccessibleName(")")" \
            "  portrait (PaintStartupPortrait)" "$(millions "$(inclusive "$profile" "???:PaintStartupPortrait(")")" \
            "translator (QTranslator::load)" "$(millions "$(inclusive "$profile" "QTranslator::load(")")" \
            "first show (TApplication::Run until the map)" "$(millions "$(inclusive "$profile" "???:TApplication::Run(")")"
    fi
done
