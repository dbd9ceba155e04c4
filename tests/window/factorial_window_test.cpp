/*
 * Drives the factorial window through the fixture's Paste and Type, and checks Edit2 against
 * gmp_reference::Factorial and Edit3 against the length of that reference string. The inputs are
 * every n from 1 to 2000, typed boundary values, refused input together with what Edit3 last
 * announced, and the table pictures the form loads hidden. Each parameterised suite names its
 * cases after the `name` field, and each PrintTo overload gives the text gtest prints for a
 * failing parameter.
 */
#include "gmp_factorial.h"
#include "ui/text.h"
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

class FactorialWindowTest : public WindowFixture {
  protected:
    // Both are read as UTF-8 so they compare directly with the std::string the reference returns.
    std::string Result() const { return Utf8FromUtf16(form->Edit2->Text()); }
    std::string Count() const { return Utf8FromUtf16(form->Edit3->Text()); }
};

// ASSERT_EQ stops the loop at the first wrong n, and the message names that n.
TEST_F(FactorialWindowTest, every_n_from_1_to_2000_shows_its_factorial_and_digit_count) {
    for (int n = 1; n <= 2000; ++n) {
        Paste(DecimalText(n));
        const std::string expected = gmp_reference::Factorial(n);
        ASSERT_EQ(Result(), expected) << "n = " << n;
        // The digit count is the reference string's length; for example, 10! = 3628800 must show
        // "7".
        ASSERT_EQ(Count(), std::to_string(expected.size())) << "n = " << n;
    }
}

// `typed` goes in key by key, and `n` is the factorial the window must end on, so "  1922" expects
// 1922! and "$7D0" expects 2000!.
struct TypingCase {
    const char* name;
    const char* typed;
    int n;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

// The neighbouring pairs 164/165, 249/250 and 495/496 check both sides of each boundary the names
// mark. The last two cases check leading blanks and a $-prefixed hex number.
const TypingCase kTyping[] = {
    {"last_six_digit_chunk_regime", "164", 164},
    {"first_seven_digit_chunk_regime", "165", 165},
    {"last_seven_digit_chunk_regime", "249", 249},
    {"first_table_row", "250", 250},
    {"last_row_of_first_table", "495", 495},
    {"first_row_of_second_table", "496", 496},
    {"last_table_row", "2000", 2000},
    {"blanks_before_a_table_number", "  1922", 1922},
    {"hex_table_number", "$7D0", 2000},
};

class FactorialTypingTest : public FactorialWindowTest,
                            public testing::WithParamInterface<TypingCase> {};

// Each prefix of the typed text is answered on the way, so only the state after the last key is
// compared.
TEST_P(FactorialTypingTest, typing_key_by_key_ends_on_the_factorial) {
    const TypingCase& c = GetParam();
    Type(Utf16FromAscii(c.typed));
    const std::string expected = gmp_reference::Factorial(c.n);
    EXPECT_EQ(Result(), expected);
    EXPECT_EQ(Count(), std::to_string(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Boundaries, FactorialTypingTest, testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

// The refused last key leaves Edit1 showing "2001". Both results stay at 500!, the last value
// accepted, not at the 2000! pasted first.
TEST_F(FactorialWindowTest, refusal_after_a_table_result_keeps_that_result) {
    Paste(u"2000");
    Type(u"5000");
    EXPECT_EQ(form->Edit1->Text(), u"2001");
    // Typing "5000" passes through 5!, 50! and 500! before the refusal.
    const std::string expected = gmp_reference::Factorial(500);
    EXPECT_EQ(Result(), expected);
    EXPECT_EQ(Count(), std::to_string(expected.size()));
}

// `before` is pasted first, then `typed` is typed, then `pasted` is pasted. An empty string skips
// its step. `heard` is the announcement Edit3 must have made last.
struct RefusalCase {
    const char* name;
    const char16_t* before;
    const char16_t* typed; // key by key
    const char16_t* pasted;
    const char16_t* heard;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Each refusal names the last accepted factorial. For 7! and 20! it also gives the value; for 200!
// and 500! it gives only the digit count.
const RefusalCase kRefusalsHeard[] = {
    // The last key's refusal replaces the count of 200 still waiting to be said.
    {"typed_2001_after_200s_count", u"", u"2001", u"",
     u"2001: число n от 1 до 2000; прежний ответ 200!, количество цифр: 375"},
    {"typed_5000_rewritten", u"", u"5000", u"",
     u"2001: число n от 1 до 2000; прежний ответ 500!, количество цифр: 1135"},
    {"thirty_nines_pasted", u"7", u"", u"999999999999999999999999999999",
     u"2001: число n от 1 до 2000; прежний ответ 7!, 5040, количество цифр: 4"},
    {"pasted_2001_as_it_stands", u"20", u"", u"2001",
     u"2001: число n от 1 до 2000; прежний ответ 20!, 2432902008176640000, количество цифр: 19"},
    {"key_after_the_rewrite_refused_again", u"", u"20019", u"",
     u"2001: число n от 1 до 2000; прежний ответ 200!, количество цифр: 375"},
    // What follows a refusal is answered for itself.
    {"accepted_number_after_a_refusal", u"5000", u"", u"6", u"720, количество цифр: 3"},
};

class RefusalHeardTest : public FactorialWindowTest,
                         public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalHeardTest, last_announcement_tells_of_what_the_window_shows) {
    const RefusalCase& c = GetParam();
    // Testing only the first character skips empty steps, so a case can use any subset of the
    // three steps.
    if (*c.before != u'\0') {
        Paste(c.before);
    }
    if (*c.typed != u'\0') {
        Type(c.typed);
    }
    if (*c.pasted != u'\0') {
        Paste(c.pasted);
    }
    EXPECT_EQ(Utf8FromUtf16(form->Edit3->LastAnnouncement()), Utf8FromUtf16(c.heard));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalHeardTest, testing::ValuesIn(kRefusalsHeard),
                         [](const auto& info) { return std::string(info.param.name); });

// `image` is a pointer to a TForm1 member, so each row chooses which of Image4 to Image10 the test
// reads.
struct PictureCase {
    const char* name;
    TImage* TForm1::*image;
    int width;
    int height;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

const PictureCase kPictures[] = {
    {"Image4", &TForm1::Image4, 143, 246},  {"Image5", &TForm1::Image5, 1, 1751},
    {"Image6", &TForm1::Image6, 286, 388},  {"Image7", &TForm1::Image7, 429, 360},
    {"Image8", &TForm1::Image8, 572, 345},  {"Image9", &TForm1::Image9, 714, 333},
    {"Image10", &TForm1::Image10, 749, 79},
};

class TablePictureTest : public FactorialWindowTest,
                         public testing::WithParamInterface<PictureCase> {};

// The canvas must be exactly the control's size and the control must stay hidden. Image5, at 1 ×
// 1751, is a strip one pixel wide.
TEST_P(TablePictureTest, is_loaded_hidden_at_the_size_of_its_control) {
    const PictureCase& c = GetParam();
    const TImage& image = *(form.get()->*c.image);
    ASSERT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Canvas().Width(), c.width);
    EXPECT_EQ(image.Canvas().Height(), c.height);
    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), c.height);
    EXPECT_FALSE(image.Visible());
}

INSTANTIATE_TEST_SUITE_P(Tables, TablePictureTest, testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
