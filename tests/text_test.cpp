/*
 * Tests the text helpers and the window placement rule: UTF-8 and UTF-16 conversion in both
 * directions, including what malformed input turns into, signed decimal text, and PlaceOnScreen,
 * which keeps the designed window where it fits on the available area and otherwise moves it
 * inside and shrinks it to that area.
 */
#include "ui/placement.h"
#include "ui/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

const Utf8Case kValid[] = {
    {"empty", "", u""},
    {"ascii", "n! = 120", u"n! = 120"},
    {"cyrillic", "количество цифр", u"количество цифр"},
    {"three_bytes", "\u20ac", u"\u20ac"},
    {"outside_the_basic_plane", "\U0001F600", u"\U0001F600"},
};

class Utf8RoundTripTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8RoundTripTest, ConvertsBothWays) {
    EXPECT_EQ(Utf16FromUtf8(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(Utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Text, Utf8RoundTripTest, testing::ValuesIn(kValid),
                         [](const auto& info) { return std::string(info.param.name); });

// Here every byte of an invalid sequence becomes its own U+FFFD: an overlong form, an encoded
// surrogate and a code point above U+10FFFF give one replacement per byte, as a lone continuation
// byte does, while a sequence cut short at the end gives one.
const Utf8Case kMalformed[] = {
    {"lone_continuation_byte", "a\x80z", u"a\uFFFDz"},
    {"cut_short_sequence", "a\xD0", u"a\uFFFD"},
    {"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"beyond_unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

class MalformedUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(MalformedUtf8Test, BecomesReplacementCharacters) {
    EXPECT_EQ(Utf16FromUtf8(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(Text, MalformedUtf8Test, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16Test, LoneSurrogateBecomesReplacementCharacter) {
    // Unpaired surrogates, high or low, become the three UTF-8 bytes of U+FFFD; the literal is
    // split so the b is not read as a further hex digit of the escape.
    EXPECT_EQ(Utf8FromUtf16(std::u16string{u'a', char16_t{0xD800}, u'b'}), "a\xEF\xBF\xBD"
                                                                           "b");
    EXPECT_EQ(Utf8FromUtf16(std::u16string{char16_t{0xDC00}}), "\xEF\xBF\xBD");
}

TEST(DecimalTextTest, WritesDigitsAndSign) {
    EXPECT_EQ(DecimalText(0), u"0");
    EXPECT_EQ(DecimalText(5736), u"5736");
    EXPECT_EQ(DecimalText(-2001), u"-2001");
}

struct PlacementCase {
    const char* name;
    TRect available;
    TRect expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// The designed window: 699 × 453 at 193, 116.
constexpr TRect kWindow{193, 116, 699, 453};

// Worked cases: on a screen 800 wide the right edge 193 + 699 = 892 overshoots, so x becomes 800 -
// 699 = 101; on an area 488 high starting at 24 the bottom 116 + 453 = 569 passes 512, so y
// becomes 512 - 453 = 59 while the width shrinks to 640; the left screen ends at 0, so x becomes
// -699.
const PlacementCase kPlacements[] = {
    {"fits_at_its_place", {0, 0, 1024, 768}, kWindow},
    {"fits_exactly", {193, 116, 699, 453}, kWindow},
    {"too_far_right_moves_left", {0, 0, 800, 768}, {101, 116, 699, 453}},
    {"too_far_down_moves_up", {0, 0, 1024, 500}, {193, 47, 699, 453}},
    {"screen_offset_by_a_panel", {0, 300, 1024, 768}, {193, 300, 699, 453}},
    {"larger_than_the_screen_shrinks_to_it", {0, 24, 640, 400}, {0, 24, 640, 400}},
    {"wider_than_the_screen_narrows_and_moves_only_as_far_as_needed_down",
     {0, 24, 640, 488},
     {0, 59, 640, 453}},
    {"taller_than_the_screen_keeps_its_width", {0, 0, 1280, 400}, {193, 0, 699, 400}},
    {"second_screen_on_the_left", {-1280, 0, 1280, 1024}, {-699, 116, 699, 453}},
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, WindowStaysWhereItFitsOrMovesInAndShrinksToTheScreen) {
    EXPECT_EQ(PlaceOnScreen(kWindow, GetParam().available), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
