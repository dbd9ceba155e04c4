#include "showcase/date_schedule.h"

#include "base/entry_parse.h"

#include <array>
#include <cstddef>

namespace velbor {
namespace {

// Positions in the date text, counted from 1.
constexpr std::size_t kMonthPos = 4;
constexpr std::size_t kDecadePos = 9;
constexpr std::size_t kYearPos = 9;

// The counter grows while it is at most this, so it comes to rest one above it.
constexpr std::int32_t kCountingLimit = 2000;

// The piece of `length` characters from 1-based `pos`, cut short at the end of the text.
std::u16string_view Piece(std::u16string_view text, std::size_t pos, std::size_t length) {
    if (pos - 1 >= text.size()) {
        return {};
    }
    return text.substr(pos - 1, length);
}

} // namespace

ScheduleDate ReadScheduleDate(std::u16string_view dateText) {
    ScheduleDate date;
    const std::int32_t month = EntryParse(Piece(dateText, kMonthPos, 2));
    if (EntryParse(Piece(dateText, kDecadePos, 1)) > 0) {
        if (month > 3 && month < 6) {
            date.priceFigure = "300";
        }
        if (month > 5 && month < 9) {
            date.priceFigure = "400";
        }
        if (month > 8) {
            date.priceFigure = "500";
        }
    }
    const std::int32_t year = EntryParse(Piece(dateText, kYearPos, 2));
    if (year > 10) {
        date.priceFigure = "1000";
    }
    date.armsNote = year > 11 || (year == 11 && month > 10);
    return date;
}

ScheduleTick ScheduleStep(const ScheduleDate& date, const ScheduleState& current) {
    ScheduleTick tick{current, NoteDisplay::Leave};
    ScheduleState& next = tick.state;
    std::int32_t counter = current.tickCounter;

    if (!date.priceFigure.empty()) {
        next.priceFigure = date.priceFigure;
    }
    if (counter > kCountingLimit) {
        tick.note = NoteDisplay::Hide;
    } else {
        if (current.armedFlag == kNoteArmed) {
            tick.note = NoteDisplay::Show;
        }
        ++counter;
    }
    next.tickCounter = counter;
    if (date.armsNote) {
        next.armedFlag = kNoteArmed;
    }
    return tick;
}

ScheduleTick ScheduleRule(std::u16string_view dateText, const ScheduleState& current) {
    return ScheduleStep(ReadScheduleDate(dateText), current);
}

ScheduleTick ScheduleRule(std::string_view dateTextUtf8, const ScheduleState& current) {
    // Positions count characters, not bytes. Only ASCII characters can matter to the parse, so
    // every other character stands as U+FFFD, which is no digit, blank, sign or hex mark.
    std::array<char16_t, kYearPos + 1> chars{};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < dateTextUtf8.size() && count < chars.size()) {
        const auto lead = static_cast<unsigned char>(dateTextUtf8[i++]);
        if (lead < 0x80) {
            chars[count++] = static_cast<char16_t>(lead);
            continue;
        }
        chars[count++] = u'\uFFFD';
        while (i < dateTextUtf8.size() &&
               (static_cast<unsigned char>(dateTextUtf8[i]) & 0xC0u) == 0x80u) {
            ++i;
        }
    }
    return ScheduleRule(std::u16string_view(chars.data(), count), current);
}

} // namespace velbor
