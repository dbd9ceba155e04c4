// Runs the date rule over a run of arbitrary date texts from an arbitrary state and checks
// what must hold after every tick whatever the text: the price figure stays one of the five,
// never falls back to "200", the tick counter counts up to 2001 and rests there, the note
// flag once armed stays armed. Texts with digits where a dd.MM.yyyy date has them are also
// checked against the price and arming table.
#include "showcase/date_schedule.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using velbor::NoteDisplay;
using velbor::ScheduleState;
using velbor::ScheduleTick;

constexpr std::array<std::string_view, 5> kFigures = {"200", "300", "400", "500", "1000"};
constexpr std::int32_t kRestingCount = 2001;

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s (date text \"%.*s\")\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

bool IsFigure(std::string_view figure) {
    for (const std::string_view known : kFigures) {
        if (figure == known) {
            return true;
        }
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The table for a text whose month and year digits stand where dd.MM.yyyy puts them.
void CheckDateTable(std::string_view text, const ScheduleState& before,
                    const ScheduleState& after) {
    for (std::size_t i = 0; i < 10 && i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            return; // positions count characters; keep the table to one byte each
        }
    }
    if (text.size() < 10 || !IsDigit(text[3]) || !IsDigit(text[4]) || !IsDigit(text[8]) ||
        !IsDigit(text[9])) {
        return;
    }
    const int month = (text[3] - '0') * 10 + (text[4] - '0');
    const int decade = text[8] - '0';
    const int year = decade * 10 + (text[9] - '0');

    std::string_view figure = before.priceFigure;
    if (decade > 0) {
        if (month >= 4 && month <= 5) {
            figure = "300";
        } else if (month >= 6 && month <= 8) {
            figure = "400";
        } else if (month >= 9) {
            figure = "500";
        }
    }
    if (year > 10) {
        figure = "1000";
    }
    if (after.priceFigure != figure) {
        Fail("price figure differs from the date table", text);
    }
    const bool arms = year > 11 || (year == 11 && month > 10);
    if (after.armedFlag != (arms ? velbor::kNoteArmed : before.armedFlag)) {
        Fail("arming differs from the date table", text);
    }
}

void CheckTick(std::string_view text, const ScheduleState& before, const ScheduleTick& tick) {
    const ScheduleState& after = tick.state;
    if (!IsFigure(after.priceFigure)) {
        Fail("price figure outside the five", text);
    }
    if (after.priceFigure == "200" && before.priceFigure != "200") {
        Fail("price figure went back to 200", text);
    }
    if (after.tickCounter < before.tickCounter || after.tickCounter < 0 ||
        after.tickCounter > kRestingCount) {
        Fail("tick counter left 0..2001 or went down", text);
    }
    const bool counting = before.tickCounter < kRestingCount;
    if (after.tickCounter != (counting ? before.tickCounter + 1 : before.tickCounter)) {
        Fail("tick counter did not count by one up to 2001", text);
    }
    const NoteDisplay expectedNote = !counting                                ? NoteDisplay::Hide
                                     : before.armedFlag == velbor::kNoteArmed ? NoteDisplay::Show
                                                                              : NoteDisplay::Leave;
    if (tick.note != expectedNote) {
        Fail("note display does not follow counter and flag", text);
    }
    if (after.armedFlag != before.armedFlag && after.armedFlag != velbor::kNoteArmed) {
        Fail("flag took a value other than 9", text);
    }
    if (before.armedFlag == velbor::kNoteArmed && after.armedFlag != velbor::kNoteArmed) {
        Fail("armed flag was cleared", text);
    }
    CheckDateTable(text, before, after);
}

} // namespace

// Input: a figure index, two bytes of counter, a flag byte, a day, a month and two bytes of
// year for a first tick on a well-formed date, then free date texts separated by newlines,
// one tick each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 8;
    if (size < kHeader) {
        return 0;
    }
    ScheduleState state;
    state.priceFigure = kFigures[data[0] % kFigures.size()];
    state.tickCounter = static_cast<std::int32_t>((data[1] | (data[2] << 8)) % (kRestingCount + 1));
    state.armedFlag = data[3] % 4 == 0 ? velbor::kNoteArmed : static_cast<std::int8_t>(data[3]);

    char date[32];
    std::snprintf(date, sizeof date, "%02u.%02u.%04u", static_cast<unsigned>(data[4] % 100),
                  static_cast<unsigned>(data[5] % 100),
                  static_cast<unsigned>((data[6] | (data[7] << 8)) % 10000));
    const ScheduleTick first = velbor::ScheduleRule(std::string_view(date), state);
    CheckTick(date, state, first);
    state = first.state;

    const std::string_view rest(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
    std::size_t start = 0;
    bool utf8 = true;
    std::string narrowed;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\n', start), rest.size());
        const std::string_view text = rest.substr(start, end - start);

        ScheduleTick tick;
        if (utf8) {
            tick = velbor::ScheduleRule(text, state);
            bool ascii = true;
            for (const char c : text) {
                ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            }
            if (ascii) {
                std::u16string wide(text.begin(), text.end());
                const ScheduleTick same = velbor::ScheduleRule(std::u16string_view(wide), state);
                if (same.state != tick.state || same.note != tick.note) {
                    Fail("8-bit and 16-bit texts of the same ASCII date disagree", text);
                }
            }
        } else {
            // Bytes as code units: low bytes of wide characters must not read as digits.
            std::u16string wide;
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                wide.push_back(
                    static_cast<char16_t>(static_cast<std::uint8_t>(text[i]) |
                                          (static_cast<std::uint8_t>(text[i + 1]) << 8)));
            }
            tick = velbor::ScheduleRule(std::u16string_view(wide), state);
            if (std::all_of(wide.begin(), wide.end(), [](char16_t c) { return c < 0x80; })) {
                narrowed.assign(wide.begin(), wide.end());
            } else {
                narrowed = "(wide characters)"; // no digit where the table looks
            }
        }
        CheckTick(utf8 ? text : std::string_view(narrowed), state, tick);
        state = tick.state;
        utf8 = !utf8;
        start = end + 1;
    }
    return 0;
}
