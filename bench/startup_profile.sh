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

# Each step as a label and the function whose inclusive count it is.
every_program=(
    "dynamic linking (_dl_start)" "rtld.c:_dl_start "
    "application object (QApplication)" "QApplication::QApplication("
    "font configuration and database (populateFontDatabase)" "QFontconfigDatabase::populateFontDatabase("
    "  of it fontconfig's set-up (FcInitLoadConfigAndFonts)" "FcInitLoadConfigAndFonts"
    "font engines (loadEngine)" "QFontDatabasePrivate::loadEngine("
    "  of them fallback font lists (fallbacksForFamily)" "QFontconfigDatabase::fallbacksForFamily("
    "glyph metrics (QFontEngineFT::recalcAdvances)" "QFontEngineFT::recalcAdvances("
    "the first paint (QWidgetRepaintManager::paintAndFlush)" "QWidgetRepaintManager::paintAndFlush("
    "  glyphs rendered (QFontEngineFT::loadGlyphFor)" "QFontEngineFT::loadGlyphFor("
)
program_built=(
    "the window built (BuildMainWindow)" "???:BuildMainWindow("
    "  controls (CreateControls)" "???:TForm1::CreateControls()"
    "    line edits (TEdit)" "???:TEdit::TEdit("
    "      the application font's layout (QWidgetLineControl::init)" "QWidgetLineControl::init("
    "    date picker (TDateTimePicker)" "???:TDateTimePicker::TDateTimePicker("
)
program_shown=(
    "    accessible names" "???:TControl::SetAccessibleName("
    "  portrait (PaintStartupPortrait)" "???:PaintStartupPortrait("
    "translator (QTranslator::load)" "QTranslator::load("
    "first show and paint (TApplication::Run until the paint)" "???:TApplication::Run("
    "  labels painted (QLabel::paintEvent)" "QLabel::paintEvent("
    "  buttons painted (QPushButton::paintEvent)" "QPushButton::paintEvent("
    "  line edits painted (QLineEdit::paintEvent)" "QLineEdit::paintEvent("
)
rows() { # profile, then label and function pairs
    local profile=$1
    shift
    while [ $# -gt 0 ]; do
        printf '  %-56s %s\n' "$1" "$(millions "$(inclusive "$profile" "$2")")"
        shift 2
    done
}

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
    rows "$paint" "${every_program[@]}"
    if [ "$name" = velbor ]; then
        rows "$paint" "${program_built[@]}"
        printf '  %-56s %s\n' "    text boxes (TMemo) and the note's lines" \
            "$(millions "$(($(inclusive "$paint" "???:TMemo::TMemo(") + $(inclusive "$paint" "???:TMemo::Lines_Add(")))")"
        rows "$paint" "${program_shown[@]}"
    fi
done
echo
echo "to the first map: velbor / bare_text_window $(ratio "${at_map[velbor]}" "${at_map[bare_text_window]}")," \
    "velbor / bare_window $(ratio "${at_map[velbor]}" "${at_map[bare_window]}")"
echo "to the first paint: velbor / bare_text_window $(ratio "${at_paint[velbor]}" "${at_paint[bare_text_window]}")," \
    "velbor / bare_window $(ratio "${at_paint[velbor]}" "${at_paint[bare_window]}")"
