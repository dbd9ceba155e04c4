#include "short_date_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A clock whose UTC second and date text the test sets, counting how often the text is made.
struct FakeTime {
    std::int64_t second = 1000;
    QString text = QStringLiteral("31.10.2011");
    int made = 0;

    ShortDateClock Clock() {
        return ShortDateClock([this] { return second; },
                              [this] {
                                  ++made;
                                  return text;
                              });
    }
};

struct Step {
    std::int64_t second;
    const char* text;
    const char* expected;
    int madeSoFar;
};

TEST(ShortDateClock, MakesTheTextAgainOnlyWhenTheSecondChanges) {
    FakeTime time;
    ShortDateClock clock = time.Clock();
    const std::vector<Step> steps = {
        {1000, "31.10.2011", "31.10.2011", 1},
        {1000, "31.10.2011", "31.10.2011", 1},
        // Midnight starts a new second, so the new date is seen at once.
        {1001, "01.11.2011", "01.11.2011", 2},
        {1001, "01.11.2011", "01.11.2011", 2},
        // New time zone rules within the same second wait for the next one.
        {1001, "02.11.2011", "01.11.2011", 2},
        {1002, "02.11.2011", "02.11.2011", 3},
        // A clock set back is a different second too.
        {40, "15.10.2009", "15.10.2009", 4},
        {40, "15.10.2009", "15.10.2009", 4},
        {41, "15.10.2009", "15.10.2009", 5},
    };
    for (const Step& step : steps) {
        time.second = step.second;
        time.text = QString::fromUtf8(step.text);
        EXPECT_EQ(clock(), QString::fromUtf8(step.expected)) << "second " << step.second;
        EXPECT_EQ(time.made, step.madeSoFar) << "second " << step.second;
    }
}

TEST(ShortDateClock, FirstCallMakesTheTextEvenAtSecondZero) {
    FakeTime time;
    time.second = 0;
    ShortDateClock clock = time.Clock();
    EXPECT_EQ(clock(), QStringLiteral("31.10.2011"));
    EXPECT_EQ(time.made, 1);
}

} // namespace
