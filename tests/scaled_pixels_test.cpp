#include "ui/scaled_pixels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// Grey levels stand for pixels: level g is the pixel with g in every channel.
std::uint32_t Grey(int level) {
    const auto g = static_cast<std::uint32_t>(level);
    return 0xFF000000u | g << 16 | g << 8 | g;
}

std::vector<std::uint32_t> Pixels(const std::vector<int>& levels) {
    std::vector<std::uint32_t> pixels;
    for (const int level : levels) {
        pixels.push_back(Grey(level));
    }
    return pixels;
}

PixelRows Rows(const std::vector<std::uint32_t>& pixels, int width, int height) {
    return {reinterpret_cast<const std::byte*>(pixels.data()), width, height,
            std::ptrdiff_t{width} * 4};
}

struct RowCase {
    const char* name;
    std::vector<int> picture;
    int shownWidth;
    std::vector<int> shown;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

const RowCase kRows[] = {
    {"same_size_is_a_copy", {0, 100, 200}, 3, {0, 100, 200}},
    {"twice_doubles_each_pixel", {0, 100, 200}, 6, {0, 0, 100, 100, 200, 200}},
    // Four pixels over five: each shown pixel covers 4/5 of a picture pixel's width.
    {"five_fourths_blends_only_where_a_pixel_straddles_two",
     {0, 100, 200, 40},
     5,
     {0, 75, 150, 160, 40}},
    // Two over three: the middle one straddles both halves.
    {"three_halves_keeps_two_of_three_pure", {0, 200, 100, 100}, 6, {0, 100, 200, 100, 100, 100}},
    {"half_averages_pairs", {0, 100, 200, 40}, 2, {50, 120}},
    {"a_plain_colour_stays_exact", {123, 123, 123}, 4, {123, 123, 123, 123}},
    // Averages that fall between levels go to the nearer one: the middle pixel is half 0 and
    // half 1; the fourth of five covers a quarter of the 1.
    {"half_a_level_rounds_up", {0, 1}, 3, {0, 1, 1}},
    {"a_quarter_of_a_level_rounds_down", {0, 0, 0, 1}, 5, {0, 0, 0, 0, 1}},
};

class ScaledRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(ScaledRowTest, EachShownPixelAveragesWhatItCovers) {
    const RowCase& row = GetParam();
    const std::vector<std::uint32_t> picture = Pixels(row.picture);
    const int width = static_cast<int>(row.picture.size());
    EXPECT_EQ(ScalePixels(Rows(picture, width, 1), row.shownWidth, 1), Pixels(row.shown));
    // Columns scale as rows do.
    EXPECT_EQ(ScalePixels(Rows(picture, 1, width), 1, row.shownWidth), Pixels(row.shown));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaledRowTest, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScaledPixelsTest, BothDirectionsBlendTogetherAndChannelsStayApart) {
    // 2 x 2 shown at 3 x 3: the corners keep their pixels, the middle averages all four.
    const std::vector<std::uint32_t> picture = {0xFF0000C8u, 0xFF00C800u, 0xFFC80000u, 0xFF000000u};
    const std::vector<std::uint32_t> shown = ScalePixels(Rows(picture, 2, 2), 3, 3);
    EXPECT_EQ(shown[0], picture[0]);
    EXPECT_EQ(shown[2], picture[1]);
    EXPECT_EQ(shown[6], picture[2]);
    EXPECT_EQ(shown[8], picture[3]);
    EXPECT_EQ(shown[1], 0xFF006464u);
    EXPECT_EQ(shown[4], 0xFF323232u);
}

// Only the part of a larger bitmap that the rows describe is read, whatever its stride.
TEST(ScaledPixelsTest, ReadsWithinTheRowsStride) {
    const std::vector<std::uint32_t> bitmap = Pixels({10, 20, 99, 30, 40, 99});
    const PixelRows left{reinterpret_cast<const std::byte*>(bitmap.data()), 2, 2, 3 * 4};
    EXPECT_EQ(ScalePixels(left, 4, 2), Pixels({10, 10, 20, 20, 30, 30, 40, 40}));
}

} // namespace
