/*
 * Lists texts with the signed 32-bit value EntryParse must give and runs each through both the
 * 8-bit and the UTF-16 overloads. As the table shows, spaces but not tabs are skipped, one sign is
 * read, hex is marked by $, x, X, 0x or 0X, digits stop at the first character that is not one,
 * and the sign stays only when the number ends the text. A digit is refused once the value could
 * not take it within 32 bits, and the bits are read as signed.
 */
#include "base/entry_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::int32_t expected;
};

// Names the case by its quoted text in failure output.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// E.g. "4294967295" stops at 429496729 because a tenth digit no longer fits; "2147483648" fits in
// 32 bits and reads as INT32_MIN; in "-7x" the x stops the number before the end, so the sign is
// dropped and 7 remains.
const ParseCase kCases[] = {
    {"empty_text_gives_zero", "", 0},
    {"letters_only_give_zero", "abc", 0},
    {"lone_zero_is_complete", "0", 0},
    {"negative_complete_number_keeps_sign", "-5", -5},
    {"plain_number", "1", 1},
    {"twenty", "20", 20},
    {"leading_blanks_are_skipped", "  7", 7},
    {"trailing_blank_stops_parse", "7 ", 7},
    {"trailing_letters_stop_parse", "7abc", 7},
    {"sign_is_dropped_when_number_is_incomplete", "-7x", 7},
    {"plus_sign", "+7", 7},
    {"blank_after_sign_gives_zero", "- 7", 0},
    {"tab_is_not_a_blank", "\t7", 0},
    {"dollar_hex", "$14", 20},
    {"x_hex", "x14", 20},
    {"upper_x_hex", "X14", 20},
    {"zero_x_hex", "0x14", 20},
    {"zero_upper_x_hex", "0X14", 20},
    {"lower_case_hex_digits", "$ff", 255},
    {"hex_with_trailing_garbage_drops_nothing", "$14z", 20},
    {"negative_complete_hex", "-$14", -20},
    {"dollar_alone_gives_zero", "$", 0},
    {"zero_x_alone_gives_zero", "0x", 0},
    {"sign_alone_gives_zero", "-", 0},
    {"leading_zeros", "007", 7},
    {"zeros_then_x_is_decimal", "00x5", 0},
    {"upper_limit_of_range", "2000", 2000},
    {"largest_int", "2147483647", 2147483647},
    {"one_past_largest_int_wraps_negative", "2147483648", INT32_MIN},
    {"two_past_largest_int_wraps_negative", "2147483649", -2147483647},
    {"tenth_digit_refused_after_large_prefix", "4294967295", 429496729},
    {"eleventh_digit_is_not_accepted", "21474836470", 2147483647},
    {"digit_after_limit_not_accepted_and_sign_dropped", "-21474836470", 2147483647},
    {"negated_min_int_stays_min_int", "-2147483648", INT32_MIN},
    {"eight_hex_digits_high_bit_negative", "$80000000", INT32_MIN},
    {"eight_hex_digits_all_ones", "$FFFFFFFF", -1},
    {"ninth_hex_digit_is_not_accepted", "$FFFFFFFF1", -1},
    {"largest_positive_hex", "$7FFFFFFF", 2147483647},
    {"hex_pair_for_pixel", "$8A", 138},
    {"decimal_does_not_take_hex_digits", "12ab", 12},
};

class EntryParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(EntryParseTest, GivesExpectedValue) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(velbor::EntryParse(std::string_view(c.text)), c.expected) << '"' << c.text << '"';
    const std::string narrow(c.text);
    // Widening byte by byte works because every table text is ASCII.
    const std::u16string wide(narrow.begin(), narrow.end());
    EXPECT_EQ(velbor::EntryParse(std::u16string_view(wide)), c.expected) << "UTF-16 form";
}

INSTANTIATE_TEST_SUITE_P(Table, EntryParseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryParse, NonAsciiCharacterStopsTheNumber) {
    EXPECT_EQ(velbor::EntryParse(std::u16string_view(u"12\u0437")), 12);
    // U+00A0 is not a blank, so the number never starts and the result is 0; in the line above,
    // U+0437 just stops the digits after 12.
    EXPECT_EQ(velbor::EntryParse(std::u16string_view(u"\u00a07")), 0);
}

} // namespace
