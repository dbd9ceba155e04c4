/*
 * Checks that a DayText gives the same text as one built afresh after the clock, the zone offset
 * or the settings version changes, and counts the work it does to get there. The fake Clock feeds
 * it the current seconds, a local-time reader, a writer and a settings reader, and counts each
 * local reading and each write. Every step asks once at `before`, resets the counters, moves the
 * clock, then asks twice. The table expects no reading within the same minute, one reading but no
 * write later on the same date, and a write for a new date, offset or settings version.
 */
#include "ui/day_text.h"
#include "ui/text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr long kHour = 3600;
// Three hours east of UTC; the offset most steps keep throughout.
constexpr long kMoscow = 3 * kHour;

// The clock's seconds at a local time in a zone `offset` seconds east of UTC.
std::int64_t At(int year, unsigned month, unsigned day, int hour, int minute, int second,
                long offset = kMoscow) {
    const sys_days date{std::chrono::year_month_day{
        std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}};
    // Days since the epoch times 86400 give UTC midnight of the date; adding the local time and
    // subtracting the offset gives UTC seconds, e.g. At(1970, 1, 1, 3, 0, 0) = 0 + 10800 - 10800 =
    // 0.
    return date.time_since_epoch().count() * 86400 + hour * kHour + minute * 60 + second - offset;
}

// A clock, a zone of a fixed offset and a writer whose text shows what it was given.
struct Clock {
    // Seconds the clock function returns; a test moves it between the two queries.
    std::int64_t now = 0;
    // Seconds east of UTC that the local reader adds; read on every call, so a change is seen at
    // once.
    long offset = kMoscow;
    // Version the settings function returns and the writer prints, so a bumped version changes the
    // text.
    unsigned settings = 0;
    // Calls of the local-time reader, for checking how often DayText needed the local date.
    int localReadings = 0;
    int writes = 0;

    // Every lambda captures `this`, so the DayText sees later changes to the fields and must not
    // outlive this Clock.
    DayText Text() {
        return DayText({[this] { return now; },
                        [this](std::int64_t seconds) {
                            ++localReadings;
                            const std::int64_t local = seconds + offset;
                            const std::int64_t day =
                                local >= 0 ? local / 86400 : (local - 86399) / 86400;
                            const std::chrono::year_month_day date{sys_days{days{day}}};
                            // The date's parts and the offset make the LocalDay; the last value is
                            // the seconds past the minute, e.g. local 12:00:10 is 43210 seconds
                            // into the day and 43210 % 60 = 10.
                            return LocalMoment{{static_cast<int>(date.year()),
                                                static_cast<int>(unsigned{date.month()}),
                                                static_cast<int>(unsigned{date.day()}), offset},
                                               static_cast<int>(local - day * 86400) % 60};
                        },
                        [this](const LocalDay& day) {
                            ++writes;
                            // The offset and settings version are part of the text, so a missed
                            // rewrite after either change shows as a mismatch with the fresh text.
                            return DecimalText(day.day) + u"." + DecimalText(day.month) + u"." +
                                   DecimalText(day.year) + u" " +
                                   DecimalText(day.utcOffsetSeconds) + u" v" +
                                   DecimalText(settings);
                        },
                        [this] { return settings; }});
    }
};

struct Step {
    const char* name;
    std::int64_t before;
    std::int64_t after;
    long offsetAfter;
    bool settingsChange;
    // Whether the second query must read local time exactly once (otherwise not at all).
    bool readsLocalTime;
    // Whether the second query must call the writer exactly once (otherwise not at all).
    bool madeAnew;
};

void PrintTo(const Step& step, std::ostream* os) {
    *os << step.name;
}

// Each step gives the clock before and after, the offset after, whether the settings version goes
// up, and the expected reading and write.
const Step kSteps[] = {
    {"the_same_second", At(2026, 12, 18, 12, 0, 10), At(2026, 12, 18, 12, 0, 10), kMoscow, false,
     false, false},
    {"later_in_the_same_minute", At(2026, 12, 18, 23, 59, 0), At(2026, 12, 18, 23, 59, 59), kMoscow,
     false, false, false},
    {"hours_later_the_same_day", At(2026, 12, 18, 12, 0, 10), At(2026, 12, 18, 15, 30, 0), kMoscow,
     false, true, false},
    {"midnight_passed", At(2026, 12, 18, 23, 59, 59), At(2026, 12, 19, 0, 0, 0), kMoscow, false,
     true, true},
    {"new_year", At(2026, 12, 31, 23, 59, 30), At(2027, 1, 1, 0, 0, 1), kMoscow, false, true, true},
    {"clock_set_back_within_the_minute_to_yesterday", At(2026, 12, 19, 0, 0, 30),
     At(2026, 12, 18, 23, 59, 50), kMoscow, false, true, true},
    {"clock_set_back_within_the_day", At(2026, 12, 18, 12, 0, 30), At(2026, 12, 18, 12, 0, 5),
     kMoscow, false, true, false},
    {"clock_set_to_the_same_day_of_another_year", At(2026, 12, 18, 12, 0, 0),
     At(2009, 12, 18, 12, 0, 0), kMoscow, false, true, true},
    {"time_zone_changed_keeping_the_date", At(2026, 12, 18, 12, 0, 0), At(2026, 12, 18, 12, 1, 0),
     kHour, false, true, true},
    {"time_zone_changed_the_date", At(2026, 12, 31, 1, 0, 0, 14 * kHour),
     At(2026, 12, 31, 1, 1, 0, 14 * kHour), -10 * kHour, false, true, true},
    {"regional_settings_changed", At(2026, 12, 18, 12, 0, 0), At(2026, 12, 18, 12, 0, 0), kMoscow,
     true, true, true},
};

class DayTextTest : public testing::TestWithParam<Step> {};

TEST_P(DayTextTest, GivesTheTextOfTheDayReadWorkingItOutAnewOnlyWhenNeeded) {
    const Step& step = GetParam();
    Clock clock{step.before};
    DayText text = clock.Text();
    const std::u16string first = text.Today();
    // A copy makes its own DayText, whose lambdas count on the temporary copy; this checks that
    // the first answer matches one built from scratch.
    ASSERT_EQ(first, Clock(clock).Text().Today());
    // Counters restart so only the work of the second and third queries is checked.
    clock.localReadings = 0;
    clock.writes = 0;

    clock.now = step.after;
    clock.offset = step.offsetAfter;
    if (step.settingsChange) {
        ++clock.settings;
    }
    // Built on a copy so that working out the expected text adds nothing to this clock's counters.
    const std::u16string afresh = Clock(clock).Text().Today();
    EXPECT_EQ(text.Today(), afresh);
    // A second query right after the first must do no further work, which the counts of at most
    // one below confirm.
    EXPECT_EQ(text.Today(), afresh);
    EXPECT_EQ(clock.localReadings, step.readsLocalTime ? 1 : 0);
    EXPECT_EQ(clock.writes, step.madeAnew ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Step, DayTextTest, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
