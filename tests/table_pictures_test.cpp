/*
 * Checks the stored factorial tables at three levels: each picture as a raw 32-bit bottom-up
 * bitmap of its expected size, then the rows that chosen factorials land in, then
 * velbor::TableFactorial against the GMP reference for every n from 250 to 2000. Pictures are read
 * through StoredPicture and loaded once into a shared FactorialTables, whose Pointers hands the
 * six digit tables and the zero-count table Image5 to the code under test. The last tests feed
 * TableFactorial small hand-made RowsPicture tables, so its rule for joining groups and zeros can
 * be checked digit by digit.
 */
#include "factorial/factorial.h"
#include "gmp_factorial.h"
#include "table_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One picture's name, without ".bmp", and the width and height its header must state.
struct PictureCase {
    const char* name;
    int width;
    int height;
};

// Lets gtest name a failing case by its picture rather than dumping the struct's bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

const PictureCase kPictures[] = {
    {"Image4", 143, 246}, {"Image5", 1, 1751},  {"Image6", 286, 388}, {"Image7", 429, 360},
    {"Image8", 572, 345}, {"Image9", 714, 333}, {"Image10", 749, 79},
};

class StoredPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(StoredPictureTest, is_an_uncompressed_32_bit_bitmap_of_its_size) {
    const PictureCase& c = GetParam();
    const StoredPicture picture(c.name);
    // Each pixel takes four bytes, so Image4's pixel data is 143 × 246 × 4 = 140712 bytes after
    // the 54 bytes of headers.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(c.width * c.height * 4);
    ASSERT_EQ(picture.Bytes().size(), 54 + imageSize);
    EXPECT_EQ(picture.Bytes().substr(0, 2), "BM");
    EXPECT_EQ(picture.Field(2, 4), 54 + imageSize) << "file size";
    EXPECT_EQ(picture.Field(6, 4), 0u) << "reserved";
    EXPECT_EQ(picture.Field(10, 4), 54u) << "pixel data offset";
    EXPECT_EQ(picture.Field(14, 4), 40u) << "info header size";
    EXPECT_EQ(picture.Field(18, 4), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(picture.Field(22, 4), static_cast<std::uint32_t>(c.height)) << "positive: bottom-up";
    EXPECT_EQ(picture.Field(26, 2), 1u) << "planes";
    EXPECT_EQ(picture.Field(28, 2), 32u) << "bits per pixel";
    EXPECT_EQ(picture.Field(30, 4), 0u) << "compression";
    EXPECT_EQ(picture.Field(34, 4), imageSize);
    // The remaining info header fields, resolution and colour counts, must all be zero.
    for (std::size_t offset = 38; offset < 54; offset += 4) {
        EXPECT_EQ(picture.Field(offset, 4), 0u) << "offset " << offset;
    }
    // Byte 3 of each four-byte pixel, which no colour uses, stays zero; ASSERT stops at the first
    // bad pixel, so a broken file gives one failure rather than thousands.
    for (std::size_t at = 54 + 3; at < picture.Bytes().size(); at += 4) {
        ASSERT_EQ(picture.Bytes()[at], 0) << "fourth byte of every pixel, offset " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, StoredPictureTest, testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZeroCountPicture, stores_2000_first_and_250_last_in_blue_green_red_order) {
    // Image5 is one column of 1751 zero counts, one per n from 250 to 2000; with rows stored
    // bottom-up, the file starts with the row of n = 2000 and ends with that of n = 250.
    const StoredPicture zeros("Image5");
    // 497 = 0x0001F1 and 60 = 0x00003C, high byte first.
    EXPECT_EQ(zeros.Bytes().substr(54, 4), std::string("\x00\x01\xF1\x00", 4));
    EXPECT_EQ(zeros.Bytes().substr(zeros.Bytes().size() - 4), std::string("\x00\x00\x3C\x00", 4));
}

// Each field is named after its file; Pointers lists the digit tables in the order the tests index
// them, Image4 and then Image6 to Image10, with Image5 apart as the zero counts.
struct FactorialTables {
    StoredPicture image4{"Image4"}, image5{"Image5"}, image6{"Image6"}, image7{"Image7"},
        image8{"Image8"}, image9{"Image9"}, image10{"Image10"};

    velbor::FactorialTables Pointers() const {
        return {{&image4, &image6, &image7, &image8, &image9, &image10}, &image5};
    }
};

// A function-local static, so the pictures are read on first use and then shared by every test
// that follows.
const FactorialTables& Tables() {
    static const FactorialTables tables;
    return tables;
}

// n!, its decimal digits split into the stored digit part and the stored zero count.
struct SplitFactorial {
    std::string digitPart;
    std::size_t zeros;
};

// Row n - 250 of Image5 holds how many trailing zeros n! has; cutting that many characters off the
// reference digits leaves the part the digit tables store. For n = 250 the count is 60, so 433 of
// the 493 digits remain.
SplitFactorial Split(int n) {
    const std::string all = gmp_reference::Factorial(n);
    const auto zeros = Tables().image5.Pixel(0, n - 250);
    return {all.substr(0, all.size() - zeros), zeros};
}

// Where n's digits sit: in digitTables[table] at row, the columns before leadingColumn are zero,
// leadingColumn holds the first leadingDigits digits, and every later column holds seven more.
struct RowCase {
    const char* name;
    int n;
    int table; // index into Image4, Image6 ... Image10
    int row;
    int leadingColumn;
    std::size_t leadingDigits;
    std::size_t zeros; // 0: not a known figure
    // All decimal digits of n!, digit part and zeros together.
    std::size_t resultDigits;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << "n = " << c.n;
}

const RowCase kRows[] = {
    {"n_250_first_row_of_Image4", 250, 0, 0, 81, 6, 60, 493},
    {"n_495_last_row_of_Image4_fills_it", 495, 0, 245, 0, 6, 121, 1121},
    {"n_496_first_row_of_Image6", 496, 1, 0, 142, 2, 0, 1124},
    {"n_1589_first_row_of_Image9", 1589, 4, 0, 141, 1, 0, 4399},
    {"n_1921_last_row_of_Image9_full_groups", 1921, 4, 332, 0, 7, 0, 5476},
    {"n_1922_first_row_of_Image10", 1922, 5, 0, 34, 3, 0, 5479},
    {"n_2000_last_row_of_Image10", 2000, 5, 78, 0, 3, 497, 5736},
};

class TableRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(TableRowTest, holds_the_leading_group_where_expected) {
    const RowCase& c = GetParam();
    const velbor::PixelSource& table = *Tables().Pointers().digitTables[c.table];
    // Every column left of the leading group must hold zero.
    for (int x = 0; x < c.leadingColumn; ++x) {
        ASSERT_EQ(table.Pixel(x, c.row), 0u) << "column " << x;
    }
    const SplitFactorial expected = Split(c.n);
    EXPECT_EQ(expected.digitPart.size() + expected.zeros, c.resultDigits);
    if (c.zeros != 0) {
        EXPECT_EQ(expected.zeros, c.zeros);
    }
    // The leading group is printed without padding, so its decimal text must equal the first
    // leadingDigits characters of the digit part.
    EXPECT_EQ(std::to_string(table.Pixel(c.leadingColumn, c.row)),
              expected.digitPart.substr(0, c.leadingDigits));
    // For n = 250, Image4 is 143 wide with the group at column 81, so 62 groups hold 6 + 7 × 61 =
    // 433 digits, and 433 plus 60 zeros give the 493 of resultDigits.
    const int groups = table.Width() - c.leadingColumn;
    EXPECT_EQ(expected.digitPart.size(), c.leadingDigits + 7u * (groups - 1));
}

INSTANTIATE_TEST_SUITE_P(Facts, TableRowTest, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DigitTables, store_the_last_group_of_250_in_the_last_column_high_byte_first) {
    const StoredPicture& image4 = Tables().image4;
    const std::string digits = Split(250).digitPart;
    const auto group = static_cast<std::uint32_t>(std::stoul(digits.substr(digits.size() - 7)));
    // Column 142 is Image4's last, and row 0 is stored last in a bottom-up file, so this pixel is
    // the file's final four bytes, as the next check asserts.
    const std::size_t at = image4.PixelOffset(142, 0);
    // Row 0 is the last row stored.
    EXPECT_EQ(at, image4.Bytes().size() - 4);
    // The seven-digit group fits in three bytes, written high byte first with a zero fourth byte,
    // the order Pixel reads.
    const std::string expected{static_cast<char>(group >> 16), static_cast<char>(group >> 8),
                               static_cast<char>(group), '\0'};
    EXPECT_EQ(image4.Bytes().substr(at, 4), expected);
}

TEST(TableFactorial, reads_every_factorial_from_250_to_2000_exactly) {
    const velbor::FactorialTables tables = Tables().Pointers();
    // Each of the 1751 values is compared with GMP's; ASSERT stops at the first mismatch and names
    // its n.
    for (int n = 250; n <= 2000; ++n) {
        ASSERT_EQ(velbor::TableFactorial(n, tables), gmp_reference::Factorial(n)) << "n = " << n;
    }
}

// A picture of given rows, for reading the lookup's rule in isolation.
class RowsPicture : public velbor::PixelSource {
  public:
    // Rows are given top first, with y indexing the outer vector and Width taken from the first
    // row; Pixel uses at(), so a read outside the rows throws instead of returning a value.
    explicit RowsPicture(std::vector<std::vector<velbor::TColor>> rows) : rows_(std::move(rows)) {}
    int Width() const override { return static_cast<int>(rows_.front().size()); }
    int Height() const override { return static_cast<int>(rows_.size()); }
    velbor::TColor Pixel(int x, int y) const override { return rows_.at(y).at(x); }

  private:
    std::vector<std::vector<velbor::TColor>> rows_;
};

// One digit-table row, the single zero count beside it, and the digits TableFactorial must give
// for n = 250.
struct WideningCase {
    const char* name;
    std::vector<velbor::TColor> row;
    velbor::TColor zeros;
    const char* expected;
};

void PrintTo(const WideningCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first case the zero columns before 5 are skipped, 5 stands alone, 12345 and 5 are padded
// to seven digits each, and two zeros close the result. In the last case 0x12D687 is 1234567, so
// one pixel's three colour bytes carry all seven digits.
const WideningCase kWidening[] = {
    {"leading_five_unwidened_later_groups_widened",
     {0, 0, 5, 12345, 5},
     2,
     "5"
     "0012345"
     "0000005"
     "00"},
    {"zero_group_after_the_leading_one_is_seven_zeros", {0, 42, 0, 9999999}, 0, "4200000009999999"},
    {"seven_digit_leading_group_in_column_0", {1234567, 7654321}, 3, "12345677654321000"},
    {"high_colour_bytes_carry_the_high_digits", {0x12D687}, 1, "12345670"},
};

class TableWideningTest : public testing::TestWithParam<WideningCase> {};

TEST_P(TableWideningTest, appends_the_groups_and_zeros) {
    const WideningCase& c = GetParam();
    const RowsPicture digits({c.row});
    const RowsPicture zeros(std::vector<std::vector<velbor::TColor>>{{c.zeros}});
    // All six digit tables point at the one row and the zero table is one pixel, so whichever
    // table n = 250 picks, its row and zero count come from these.
    const velbor::FactorialTables tables{{&digits, &digits, &digits, &digits, &digits, &digits},
                                         &zeros};
    EXPECT_EQ(velbor::TableFactorial(250, tables), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableWideningTest, testing::ValuesIn(kWidening),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
