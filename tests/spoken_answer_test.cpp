/*
 * Checks the text spoken for a factorial result and for a refused entry. A result of at most 20
 * digits is read out whole and followed by its digit count, and from 21 digits on only the count
 * is spoken. A refusal repeats the entry, states the allowed range of n, and then gives the
 * earlier answer as n! followed by that answer's text under the same 20-digit rule.
 */
#include "base/spoken_answer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SpokenCase {
    const char* name;
    // Digits are a narrow string, while the expected text is UTF-16 because it contains Cyrillic.
    std::string digits;
    std::u16string expected;
};

// The row's name stands for it in test listings, rather than its bytes.
void PrintTo(const SpokenCase& row, std::ostream* out) {
    *out << row.name;
}

class SpokenAnswerTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenAnswerTest, SaysWhatTheUserHears) {
    EXPECT_EQ(velbor::SpokenAnswer(GetParam().digits), GetParam().expected);
}

// The rows straddle the limit: 20 sevens are read whole, while 21 sevens and 5736 nines give only
// their count.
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

struct RefusalCase {
    const char* name;
    int answeredN;
    std::string answeredDigits;
    std::u16string expected;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class SpokenRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(SpokenRefusalTest, SaysTheEntryAndMarksTheResultAsTheEarlierOne) {
    const RefusalCase& row = GetParam();
    // The entry is always u"2001", one above the stated range, so every row shares the same
    // opening.
    EXPECT_EQ(velbor::SpokenRefusal(u"2001", row.answeredN, row.answeredDigits), row.expected);
}

// The earlier answer follows the 20-digit rule, so the four digits of 5040 are read out, while the
// 375 digits of the 200! row are only counted.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SpokenRefusalTest,
    testing::Values(
        RefusalCase{"start_result", 1, "1",
                    u"2001: число n от 1 до 2000; прежний ответ 1!, 1, количество цифр: 1"},
        RefusalCase{"short_result_read_whole", 7, "5040",
                    u"2001: число n от 1 до 2000; прежний ответ 7!, 5040, количество цифр: 4"},
        RefusalCase{"long_result_its_count_only", 200, std::string(375, '9'),
                    u"2001: число n от 1 до 2000; прежний ответ 200!, количество цифр: 375"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
