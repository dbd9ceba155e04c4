#include "ui/day_text.h"
#include "ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A writer whose text shows what it was given: the date, the zone and the settings.
struct Fixture {
    LocalDay now;
    unsigned settings = 0;
    int writes = 0;

    DayText Text() {
        return DayText({[this] { return now; },
                        [this](const LocalDay& day) {
                            ++writes;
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
    LocalDay before;
    LocalDay after;
    bool settingsChange;
    bool madeAnew;
};

void PrintTo(const Step& step, std::ostream* os) {
    *os << step.name;
}

constexpr long kMoscow = 3 * 3600;

const Step kSteps[] = {
    {"later_the_same_day_or_a_jump_within_it",
     {2026, 12, 18, kMoscow},
     {2026, 12, 18, kMoscow},
     false,
     false},
    {"midnight_passed", {2026, 12, 18, kMoscow}, {2026, 12, 19, kMoscow}, false, true},
    {"new_year", {2026, 12, 31, kMoscow}, {2027, 1, 1, kMoscow}, false, true},
    {"clock_set_back_a_day", {2026, 12, 18, kMoscow}, {2026, 12, 17, kMoscow}, false, true},
    {"clock_set_to_another_year_same_day",
     {2026, 12, 18, kMoscow},
     {2009, 12, 18, kMoscow},
     false,
     true},
    {"time_zone_changed_the_same_date", {2026, 12, 18, kMoscow}, {2026, 12, 18, 3600}, false, true},
    {"time_zone_moved_the_date",
     {2026, 12, 31, 14 * 3600},
     {2026, 12, 30, -10 * 3600},
     false,
     true},
    {"regional_settings_changed", {2026, 12, 18, kMoscow}, {2026, 12, 18, kMoscow}, true, true},
};

class DayTextTest : public testing::TestWithParam<Step> {};

TEST_P(DayTextTest, GivesTheTextOfTheDayReadMakingItAnewOnlyWhenNeeded) {
    const Step& step = GetParam();
    Fixture clock{step.before};
    DayText text = clock.Text();
    ASSERT_EQ(text.Today(), clock.Text().Today());
    clock.writes = 0;
    ASSERT_EQ(text.Today(), text.Today());
    EXPECT_EQ(clock.writes, 0) << "the day's text was made again within the day";

    clock.now = step.after;
    if (step.settingsChange) {
        ++clock.settings;
    }
    const std::u16string afresh = Fixture(clock).Text().Today();
    EXPECT_EQ(text.Today(), afresh);
    EXPECT_EQ(text.Today(), afresh);
    EXPECT_EQ(clock.writes, step.madeAnew ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Step, DayTextTest, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
