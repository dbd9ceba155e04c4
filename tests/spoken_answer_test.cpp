#include "base/spoken_answer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SpokenCase {
    const char* name;
    std::string digits;
    std::u16string expected;
};

// The row's name stands for it in test listings, rather than its bytes.
void PrintTo(const SpokenCase& row, std::ostream* out) { *out << row.name; }

class SpokenAnswerTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenAnswerTest, SaysWhatTheUserHears) {
    EXPECT_EQ(velbor::SpokenAnswer(GetParam().digits), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SpokenAnswerTest,
    testing::Values(SpokenCase{"one_digit", "1", u"1, количество цифр: 1"},
                    SpokenCase{"twenty_factorial", "2432902008176640000",
                               u"2432902008176640000, количество цифр: 19"},
                    SpokenCase{"longest_spoken_whole", std::string(20, '7'),
                               std::u16string(20, u'7') + u", количество цифр: 20"},
                    SpokenCase{"one_digit_more_gives_the_count_only", std::string(21, '7'),
                               u"количество цифр: 21"},
                    SpokenCase{"two_thousand_factorial_is_not_read_out", std::string(5736, '9'),
                               u"количество цифр: 5736"}),
    [](const testing::TestParamInfo<SpokenCase>& info) { return std::string(info.param.name); });

} // namespace
