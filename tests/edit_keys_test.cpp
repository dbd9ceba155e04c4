// What a word deletion removes, for the texts the window tests' keys do not reach.
#include "ui/edit_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

// `text` with the caret at `caret`: Ctrl+Backspace removes [before, caret), Ctrl+Delete
// [caret, after).
struct WordRow {
    const char* name;
    std::u16string_view text;
    // Positions are UTF-16 code units, so a surrogate pair takes two.
    std::size_t caret;
    std::size_t before;
    std::size_t after;
};

void PrintTo(const WordRow& row, std::ostream* os) {
    *os << row.name;
}

// E.g. "$1F" with the caret at 3: Ctrl+Backspace removes [1, 3), leaving "$" as a word of its own,
// and Ctrl+Delete at the end removes nothing; in the surrogate row "1 " plus two pairs is six
// units, and [2, 6) takes both pairs whole.
const WordRow kWordRows[] = {
    {"EmptyText", u"", 0, 0, 0},
    {"InsideANumber", u"1234", 2, 0, 4},
    {"BlanksGoWithTheWordBeforeThem", u"12   ", 5, 0, 5},
    {"BlanksAfterTheWordGoWithIt", u"12  34", 0, 0, 4},
    {"OnlyBlanksWhereTheCaretStandsBeforeThem", u"12  34", 2, 0, 4},
    {"ASignIsAWordOfItsOwn", u"-12", 1, 0, 3},
    {"HexMarksAreWordsOfTheirOwn", u"$1F", 3, 1, 3},
    {"PunctuationRunsTogether", u"1+-2", 3, 1, 4},
    {"LettersAndDigitsRunTogether", u"0x1f 7", 4, 0, 5},
    {"ASurrogatePairIsNeverSplit", u"1 \U0001D7D9\U0001D7DA", 6, 2, 6},
    {"CyrillicLettersAreLetters", u"число 5", 5, 0, 6},
    {"NoBreakSpaceIsABlank", u"1\u00A02", 2, 0, 3},
};

class WordDeletionTest : public testing::TestWithParam<WordRow> {};

TEST_P(WordDeletionTest, RemovesTheWordAndItsBlanks) {
    const WordRow& row = GetParam();
    // The span before must end at the caret and the span after must start there; only the far ends
    // vary by row.
    const TextSpan before = WordBefore(row.text, row.caret);
    EXPECT_EQ(before.start, row.before);
    EXPECT_EQ(before.end, row.caret);
    const TextSpan after = WordAfter(row.text, row.caret);
    EXPECT_EQ(after.start, row.caret);
    EXPECT_EQ(after.end, row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, WordDeletionTest, testing::ValuesIn(kWordRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
