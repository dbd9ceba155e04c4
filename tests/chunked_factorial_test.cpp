/*
 * Checks the factorial code against the GMP reference: each of the three regimes over its whole
 * range of n, the chunked multiply at chunk-edge cases, ChunkedDecimal's growth, and
 * SevenDigitStep's split of n! into working digits and collected trailing zeros.
 */
#include "factorial/chunked.h"
#include "factorial/factorial.h"
#include "gmp_factorial.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One regime with its inclusive range of n; the three ranges join into 1 to 249 with no gap or
// overlap.
struct RegimeCase {
    const char* name;
    std::string (*regime)(int);
    int first;
    int last;
};

// Makes a failing parameter print as its name rather than as raw bytes.
void PrintTo(const RegimeCase& c, std::ostream* os) {
    *os << c.name;
}

const RegimeCase kRegimes[] = {
    {"direct_product_for_1_to_20", velbor::DirectFactorial, 1, 20},
    {"six_digit_chunks_for_21_to_164", velbor::SixDigitChunkFactorial, 21, 164},
    {"seven_digit_chunks_for_165_to_249", velbor::SevenDigitChunkFactorial, 165, 249},
};

class RegimeTest : public testing::TestWithParam<RegimeCase> {};

TEST_P(RegimeTest, gives_every_factorial_of_its_range_exactly) {
    const RegimeCase& c = GetParam();
    // ASSERT stops at the first wrong n and reports that n, so one break does not flood the
    // output.
    for (int n = c.first; n <= c.last; ++n) {
        ASSERT_EQ(c.regime(n), gmp_reference::Factorial(n)) << "n = " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Regimes, RegimeTest, testing::ValuesIn(kRegimes),
                         [](const auto& info) { return std::string(info.param.name); });

// A decimal string multiplied in chunks of `width` digits, 6 or 7 in the table.
struct MultiplyCase {
    const char* name;
    std::string working;
    int multiplier;
    int width;
};

void PrintTo(const MultiplyCase& c, std::ostream* os) {
    *os << c.working << " x " << c.multiplier << " in chunks of " << c.width;
}

// Each case aims at a carry or zero edge. For example, "666666666667" × 3 in chunks of 6: 666667 ×
// 3 = 2000001 leaves 000001 and carries 2; 666666 × 3 + 2 = 2000000 leaves 000000 and carries 2,
// which gives "2000000000001".
const MultiplyCase kMultiplications[] = {
    {"full_chunk_keeps_six_digits_and_carry_one_goes_in_front", "999999", 2, 6},
    {"zero_chunk_under_a_digit_is_written_as_six_zeros", "1000000", 1, 6},
    {"inner_chunk_becoming_zero_is_written_as_six_zeros", "1500000", 2, 6},
    {"inner_chunk_becoming_zero_is_written_as_seven_zeros", "35000000", 2, 7},
    {"several_inner_chunks_becoming_zero", "500000000000000000001", 2, 7},
    {"short_leftmost_chunk_is_not_widened", "123", 7, 7},
    {"leftmost_chunk_widened_when_it_carries", "9999999", 2000, 7},
    {"carry_of_four_digits_in_front", "99999999999999", 1999, 7},
    {"carry_crosses_many_chunks", "999999999999999999999999999999", 1, 6},
    {"every_chunk_carries", "999999999999999999999999999999", 249, 6},
    {"incoming_carry_fills_a_six_digit_chunk_exactly_to_the_base", "666666666667", 3, 6},
    {"incoming_carry_fills_a_seven_digit_chunk_exactly_to_the_base", "66666666666667", 3, 7},
    {"multiplier_one_leaves_digits_alone", "10203040506070809", 1, 7},
    {"chunk_with_leading_zeros_inside", "10000001000000100", 9, 7},
    {"longest_working_string_of_the_tables", std::string(5239, '9'), 2000, 7},
};

class MultiplyChunkedTest : public testing::TestWithParam<MultiplyCase> {};

TEST_P(MultiplyChunkedTest, gives_the_exact_product) {
    const MultiplyCase& c = GetParam();
    EXPECT_EQ(velbor::MultiplyChunked(c.working, c.multiplier, c.width),
              gmp_reference::Product(c.working, c.multiplier));
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, MultiplyChunkedTest, testing::ValuesIn(kMultiplications),
                         [](const auto& info) { return std::string(info.param.name); });

// 300 multiplications by 1999 grow the number to 991 digits (300 × log10 1999 ≈ 990.2), far past
// the one it starts with.
TEST(ChunkedDecimal, grows_its_buffer_when_the_number_outgrows_it) {
    velbor::ChunkedDecimal number("1", 1);
    std::string expected = "1";
    for (int i = 0; i < 300; ++i) {
        number.Multiply(1999, 7);
        expected = gmp_reference::Product(expected, 1999);
    }
    EXPECT_EQ(number.Digits(), expected);
}

struct StepCase {
    const char* name;
    int step;
    const char* working;
    std::size_t zeros;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "after step " << c.step;
}

// Step 5 turns 24 into 120, and the single trailing zero moves to `zeros`, leaving "12". Step 10
// turns 36288 into 362880, which moves a second zero.
const StepCase kFirstSteps[] = {
    {"step_1", 1, "1", 0},
    {"step_2", 2, "2", 0},
    {"step_3", 3, "6", 0},
    {"step_4", 4, "24", 0},
    {"step_5_takes_the_zero_off_120", 5, "12", 1},
    {"step_6", 6, "72", 1},
    {"step_7", 7, "504", 1},
    {"step_8", 8, "4032", 1},
    {"step_9", 9, "36288", 1},
    {"step_10_takes_the_zero_off_362880", 10, "36288", 2},
};

class SevenDigitFirstStepsTest : public testing::TestWithParam<StepCase> {};

TEST_P(SevenDigitFirstStepsTest, hold_the_working_string_and_zeros) {
    const StepCase& c = GetParam();
    velbor::SevenDigitState state;
    for (int i = 1; i <= c.step; ++i) {
        velbor::SevenDigitStep(state, i);
    }
    EXPECT_EQ(state.working.Digits(), c.working);
    EXPECT_EQ(state.zeros, std::string(c.zeros, '0'));
}

INSTANTIATE_TEST_SUITE_P(FirstSteps, SevenDigitFirstStepsTest, testing::ValuesIn(kFirstSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// 200! ends in 40 + 8 + 1 = 49 zeros; a step moves at most one, so 48 are collected and the 49th
// is still the working string's last digit.
TEST(SevenDigitStep, takes_only_one_zero_per_step_so_200_has_48_collected_and_one_left) {
    velbor::SevenDigitState state;
    for (int i = 1; i <= 200; ++i) {
        velbor::SevenDigitStep(state, i);
    }
    EXPECT_EQ(state.zeros, std::string(48, '0'));
    EXPECT_EQ(state.working.Digits().back(), '0');
    EXPECT_EQ(std::string(state.working.Digits()) + state.zeros, gmp_reference::Factorial(200));
}

// At every step the working digits start with a nonzero digit, and together with the zeros they
// spell i! exactly.
TEST(SevenDigitStep, working_string_and_zeros_make_the_factorial_at_every_step_to_2000) {
    velbor::SevenDigitState state;
    for (int i = 1; i <= 2000; ++i) {
        velbor::SevenDigitStep(state, i);
        const std::string_view working = state.working.Digits();
        ASSERT_NE(working.front(), '0') << "i = " << i;
        ASSERT_EQ(std::string(working) + state.zeros, gmp_reference::Factorial(i)) << "i = " << i;
    }
}

} // namespace
