#!/usr/bin/env bash
# Instructions from process start to the first shown window and to its first paint (the
# whole window drawn on the screen, as startup_time sees it), counted by callgrind, for the
# program and the two bare windows, with the share of each start-up step. Each program is
# started twice and ended at the moment measured (startup_time --once map|paint), so
# nothing after it counts. Instruction counts do not depend on the machine's load; they
# repeat to a fraction of a percent.
#   bench/startup_profile.sh <build dir> [directory for the callgrind files]
# Runs under ru_RU.UTF-8 (VELBOR_BENCH_LOCALE overrides it), as the other start-up figures.
set -euo pipefail
source "$(dirname "$0")/callgrind_common.sh" "$@"

millions() { awk -v n="${1:-0}" 'BEGIN { printf(n < 1e5 ? "%.3f M" : "%.1f M", n / 1e6) }'; }

# Profiles one start of a program up to `at` and prints the callgrind file of its own
# process: Qt's D-Bus thread may fork a child (to start a session bus where there is none),
# whose profile repeats the parent's up to the fork.
profile_until() { # program, map|paint
    local name at=$2 log parent profile=""
    name=$(basename "$1").$2
    rm -f "$out/$name".*
    "${run[@]}" "$build/bench/startup_time" --once "$at" valgrind --tool=callgrind \
        --log-file="$out/$name.log.%p" --callgrind-out-file="$out/$name.%p.out" \
        "$build/$1" >/dev/null
    for log in "$out/$name".log.*; do
        parent=$(sed -n 's/.*Parent PID: \([0-9]*\).*/\1/p' "$log")
        if [ ! -e "$out/$name.log.$parent" ]; then
            profile="$out/$name.${log##*.}.out"
        fi
    done
    echo "$profile"
}

total() { sed -n 's/^totals: //p' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf("%.3f", a / b) }'; }

echo "callgrind, process start to first map and to first paint; locale $locale; files in $out"
declare -A at_map at_paint
for program in src/app/velbor bench/bare_text_window bench/bare_window; do
    name=$(basename "$program")
    map=$(profile_until "$program" map)
    paint=$(profile_until "$program" paint)
    at_map[$name]=$(total "$map")
    at_paint[$name]=$(total "$paint")
    echo
    echo "$name: $(millions "${at_map[$name]}") to the map, $(millions "${at_paint[$name]}") to the first paint"
    printf '  %-56s %s\n' \
        "dynamic linking (_dl_start)" "$(millions "$(inclusive "$paint" "rtld.c:_dl_start ")")" \
        "application object (QApplication)" "$(millions "$(inclusive "$paint" "QApplication::QApplication(")")" \
        "font configuration and database (ensureFontDatabase)" "$(millions "$(inclusive "$paint" "QFontDatabasePrivate::ensureFontDatabase(")")" \
        "font engines (loadEngine)" "$(millions "$(inclusive "$paint" "QFontDatabasePrivate::loadEngine(")")" \
        "  of them fallback font lists (fallbacksForFamily)" "$(millions "$(inclusive "$paint" "QFontconfigDatabase::fallbacksForFamily(")")" \
        "glyph metrics (QFontEngineFT::recalcAdvances)" "$(millions "$(inclusive "$paint" "QFontEngineFT::recalcAdvances(")")" \
        "the first paint (QWidgetRepaintManager::paintAndFlush)" "$(millions "$(inclusive "$paint" "QWidgetRepaintManager::paintAndFlush(")")" \
        "  glyphs rendered (QFontEngineFT::loadGlyphFor)" "$(millions "$(inclusive "$paint" "QFontEngineFT::loadGlyphFor(")")"
    if [ "$name" = velbor ]; then
        printf '  %-56s %s\n' \
            "the window built (BuildMainWindow)" "$(millions "$(inclusive "$paint" "???:BuildMainWindow(")")" \
            "  controls (CreateControls)" "$(millions "$(inclusive "$paint" "???:TForm1::CreateControls()")")" \
            "    line edits (TEdit)" "$(millions "$(inclusive "$paint" "???:TEdit::TEdit(")")" \
            "      the application font's layout (QWidgetLineControl::init)" "$(millions "$(inclusive "$paint" "QWidgetLineControl::init(")")" \
            "    date picker (TDateTimePicker)" "$(millions "$(inclusive "$paint" "???:TDateTimePicker::TDateTimePicker(")")" \
            "    text boxes (TMemo) and the note's lines" "$(millions "$(( $(inclusive "$paint" "???:TMemo::TMemo(") + $(inclusive "$paint" "???:TMemo::Lines_Add(") ))")" \
            "    accessible names" "$(millions "$(inclusive "$paint" "???:TControl::SetAccessibleName(")")" \
            "  portrait (PaintStartupPortrait)" "$(millions "$(inclusive "$paint" "???:PaintStartupPortrait(")")" \
            "translator (QTranslator::load)" "$(millions "$(inclusive "$paint" "QTranslator::load(")")" \
            "first show and paint (TApplication::Run until the paint)" "$(millions "$(inclusive "$paint" "???:TApplication::Run(")")" \
            "  labels painted (QLabel::paintEvent)" "$(millions "$(inclusive "$paint" "QLabel::paintEvent(")")" \
            "  buttons painted (QPushButton::paintEvent)" "$(millions "$(inclusive "$paint" "QPushButton::paintEvent(")")" \
            "  line edits painted (QLineEdit::paintEvent)" "$(millions "$(inclusive "$paint" "QLineEdit::paintEvent(")")"
    fi
done
echo
for at in map paint; do
    if [ $at = map ]; then v=${at_map[velbor]} t=${at_map[bare_text_window]} b=${at_map[bare_window]}
    else v=${at_paint[velbor]} t=${at_paint[bare_text_window]} b=${at_paint[bare_window]}; fi
    echo "to the first $at: velbor / bare_text_window $(ratio "$v" "$t"), velbor / bare_window $(ratio "$v" "$b")"
done
