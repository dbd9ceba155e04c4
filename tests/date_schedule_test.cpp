/*
 * Checks ScheduleRule's reading of a date text: the price figure and armed flag it sets from each
 * date, the same result for UTF-16 and UTF-8 input, and how the tick counter and the armed flag
 * decide whether the note is shown, left alone or hidden.
 */
#include "showcase/date_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using velbor::NoteDisplay;
using velbor::ScheduleRule;
using velbor::ScheduleState;

// UTF-16 to UTF-8 for the basic plane, enough for the date texts below.
std::string ToUtf8(std::u16string_view text) {
    // Writes one to three bytes per unit. For example, 'П' (U+041F) gives 0xD0 (0xC0 | 0x41F >> 6)
    // and then 0x9F (0x80 | 0x1F).
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The figure and flag held before the call, and the ones expected after it.
struct DateCase {
    const char* name;
    const char16_t* date;
    const char* figureBefore;
    std::int32_t flagBefore;
    const char* figureAfter;
    std::int32_t flagAfter;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << ToUtf8(c.date);
}

// The cases cover years read by their last two digits, a figure kept or overwritten depending on
// the period, a flag of 9 kept once set, fixed character positions read whatever the text's
// layout, and texts too short or with non-Latin digits, which change nothing.
const DateCase kDates[] = {
    {"year_2009_leaves_figure", u"15.10.2009", "200", 0, "200", 0},
    {"year_2009_keeps_a_raised_figure", u"15.10.2009", "500", 0, "500", 0},
    {"year_2000_leaves_figure", u"01.12.2000", "200", 0, "200", 0},
    {"january_2010_leaves_figure", u"01.01.2010", "200", 0, "200", 0},
    {"march_2010_leaves_figure", u"31.03.2010", "200", 0, "200", 0},
    {"march_2010_keeps_an_earlier_figure", u"31.03.2010", "400", 0, "400", 0},
    {"april_2010_gives_300", u"01.04.2010", "200", 0, "300", 0},
    {"may_2010_gives_300", u"31.05.2010", "200", 0, "300", 0},
    {"june_2010_gives_400", u"01.06.2010", "200", 0, "400", 0},
    {"august_2010_gives_400", u"31.08.2010", "300", 0, "400", 0},
    {"september_2010_gives_500", u"01.09.2010", "200", 0, "500", 0},
    {"december_2010_gives_500", u"31.12.2010", "200", 0, "500", 0},
    {"january_2011_gives_1000_unarmed", u"01.01.2011", "200", 0, "1000", 0},
    {"june_2011_gives_1000_over_month_figure", u"15.06.2011", "200", 0, "1000", 0},
    {"october_31_2011_is_not_armed", u"31.10.2011", "200", 0, "1000", 0},
    {"november_1_2011_arms", u"01.11.2011", "200", 0, "1000", 9},
    {"december_2011_arms", u"31.12.2011", "200", 0, "1000", 9},
    {"january_2012_arms", u"01.01.2012", "200", 0, "1000", 9},
    {"year_2099_arms", u"31.12.2099", "200", 0, "1000", 9},
    {"year_1999_reads_as_99_and_arms", u"31.12.1999", "200", 0, "1000", 9},
    {"year_1910_reads_as_10", u"01.06.1910", "200", 0, "400", 0},
    {"year_2100_behaves_like_2000", u"01.12.2100", "200", 0, "200", 0},
    {"year_2105_behaves_like_2005", u"01.06.2105", "200", 0, "200", 0},
    {"year_2109_behaves_like_2009", u"01.12.2109", "200", 0, "200", 0},
    {"year_2110_behaves_like_2010", u"01.12.2110", "200", 0, "500", 0},
    {"clock_back_to_2009_keeps_1000_and_flag", u"15.10.2009", "1000", 9, "1000", 9},
    {"clock_back_to_spring_2010_writes_its_figure_keeps_flag", u"01.04.2010", "1000", 9, "300", 9},
    {"month_first_reads_day_as_month", u"11/05/2011", "200", 0, "1000", 0},
    {"month_first_autumn_day_gives_500", u"05/30/2010", "200", 0, "500", 0},
    {"iso_shape_reads_nothing_useful", u"2011-11-05", "200", 0, "200", 0},
    {"two_digit_year_is_beyond_the_end", u"05.11.11", "200", 0, "200", 0},
    {"no_leading_zeros_short_text", u"5.11.11", "200", 0, "200", 0},
    {"nine_characters_read_one_year_digit", u"5.11.2011", "200", 0, "200", 0},
    {"nine_characters_month_first", u"11/5/2011", "200", 0, "300", 0},
    {"nine_characters_decade_digit_at_the_end", u"01.11.201", "200", 0, "500", 0},
    {"empty_text", u"", "200", 0, "200", 0},
    {"one_character", u"1", "200", 0, "200", 0},
    {"positions_count_characters_not_bytes", u"Пн 10.2011", "200", 0, "1000", 0},
    {"cyrillic_arms_by_characters", u"Пн 11.2011", "200", 0, "1000", 9},
    {"non_latin_digits_are_no_digits", u"٠١.١١.٢٠١١", "200", 0, "200", 0},
};

class ScheduleDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(ScheduleDateTest, SetsFigureAndFlag) {
    const DateCase& c = GetParam();
    // The counter starts at 5 and must come out as 6: each call counts one tick while the counter
    // is below its end.
    const ScheduleState before{c.figureBefore, 5, c.flagBefore};
    const std::u16string_view wide(c.date);
    const std::string narrow = ToUtf8(wide);

    // The wide and narrow overloads must agree. The Cyrillic cases would shift if positions were
    // counted in UTF-8 bytes.
    for (const auto& tick :
         {ScheduleRule(wide, before), ScheduleRule(std::string_view(narrow), before)}) {
        EXPECT_EQ(tick.state.priceFigure, c.figureAfter);
        EXPECT_EQ(tick.state.armedFlag, c.flagAfter);
        EXPECT_EQ(tick.state.tickCounter, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScheduleDateTest, testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

struct CounterCase {
    const char* name;
    std::int32_t counterBefore;
    std::int32_t flag;
    std::int32_t counterAfter;
    NoteDisplay note;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.counterBefore << " flag " << c.flag;
}

// The counter stops at 2001. Once finished, the note is hidden whatever the flag; before that,
// only a flag of exactly 9 shows it, and any other value leaves it as it is.
const CounterCase kCounters[] = {
    {"first_tick_unarmed_leaves_note", 0, 0, 1, NoteDisplay::Leave},
    {"first_tick_armed_shows_note", 0, 9, 1, NoteDisplay::Show},
    {"other_flag_values_are_not_armed", 0, 8, 1, NoteDisplay::Leave},
    {"last_counting_tick_armed_shows", 2000, 9, 2001, NoteDisplay::Show},
    {"last_counting_tick_unarmed_leaves", 2000, 0, 2001, NoteDisplay::Leave},
    {"finished_counter_hides_armed_note", 2001, 9, 2001, NoteDisplay::Hide},
    {"finished_counter_hides_even_unarmed", 2001, 0, 2001, NoteDisplay::Hide},
};

class ScheduleCounterTest : public testing::TestWithParam<CounterCase> {};

TEST_P(ScheduleCounterTest, CountsAndDisplays) {
    const CounterCase& c = GetParam();
    // The date used here arms nothing, so the flag has to come out unchanged.
    const auto tick = ScheduleRule(std::u16string_view(u"15.10.2009"),
                                   ScheduleState{"200", c.counterBefore, c.flag});
    EXPECT_EQ(tick.state.tickCounter, c.counterAfter);
    EXPECT_EQ(tick.note, c.note);
    EXPECT_EQ(tick.state.armedFlag, c.flag);
}

INSTANTIATE_TEST_SUITE_P(Table, ScheduleCounterTest, testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag becomes 9 during this tick, but the display decision uses the flag held before the
// tick, so the note is left as it is.
TEST(ScheduleRule, NoteArmedDuringATickIsNotShownInThatTick) {
    const auto tick = ScheduleRule(std::u16string_view(u"01.11.2011"), ScheduleState{"200", 0, 0});
    EXPECT_EQ(tick.state.armedFlag, 9);
    EXPECT_EQ(tick.note, NoteDisplay::Leave);
}

} // namespace
