// The image control's canvas: white at the control's size, pictures read in place from
// built-in bitmap files, and nothing outside the canvas.
#include "window/driver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr TColor kWhite = 0x00FFFFFF;

// Large enough for its frame's caption and borders at any system's metrics, so that the
// image lies inside the client area (under Wine 10 a 60 × 40 form showed none of it).
class ImageHost : public TForm {
  public:
    explicit ImageHost(TRect place = {0, 0, 5, 4}) : TForm("Host", u"host", {0, 0, 160, 120}) {
        image = Add<TImage>("Image", place);
    }

    TImage* image = nullptr;
};

// A 32-bit bitmap file of `width` × `height` whose pixel (x, y) is `color(x, y)`, stored
// bottom-up unless `topDown`.
template <typename Color>
std::vector<std::byte> BitmapFile(int width, int height, Color color, bool topDown = false,
                                  int bitsPerPixel = 32, std::uint32_t compression = 0) {
    std::vector<std::byte> file(54 + static_cast<std::size_t>(width) * height * 4);
    const auto put = [&file](std::size_t offset, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            file[offset + i] = static_cast<std::byte>(value >> (8 * i));
        }
    };
    file[0] = std::byte{'B'};
    file[1] = std::byte{'M'};
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bitsPerPixel), 2);
    put(30, compression, 4);
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const TColor c = color(x, y);
            // Blue, green, red, unused: the byte order of a 32-bit bitmap.
            const std::uint32_t bgrx = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
            put(54 + (static_cast<std::size_t>(stored) * width + x) * 4, bgrx, 4);
        }
    }
    return file;
}

TColor Distinct(int x, int y) {
    return velbor::RGBColor(10 * x, 20 * y, 30 + x + y);
}

struct BitmapCase {
    const char* name;
    bool topDown;
    int bitsPerPixel;
    std::uint32_t compression;
    std::size_t cutOff; // bytes taken off the end
    bool readable;
};

void PrintTo(const BitmapCase& c, std::ostream* os) {
    *os << c.name;
}

const BitmapCase kBitmaps[] = {
    {"bottom_up", false, 32, 0, 0, true},
    {"top_down", true, 32, 0, 0, true},
    {"24_bits_are_not_read", false, 24, 0, 0, false},
    {"compressed_is_not_read", false, 32, 3, 0, false},
    {"cut_short_is_not_read", false, 32, 0, 1, false},
};

class BitmapFileTest : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFileTest, ReadsUncompressed32BitPicturesInPlace) {
    const BitmapCase& c = GetParam();
    std::vector<std::byte> file =
        BitmapFile(3, 2, Distinct, c.topDown, c.bitsPerPixel, c.compression);
    file.resize(file.size() - c.cutOff);
    const PixelRows rows = BitmapFilePixels(file);
    ASSERT_EQ(rows.top != nullptr, c.readable);
    if (!c.readable) {
        return;
    }
    EXPECT_EQ(rows.width, 3);
    EXPECT_EQ(rows.height, 2);
    EXPECT_GE(rows.top, file.data());
    EXPECT_LT(rows.top, file.data() + file.size());

    ImageHost host;
    host.image->LoadPicture(rows);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(host.image->Canvas().Pixel(x, y), Distinct(x, y)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BitmapFileTest, testing::ValuesIn(kBitmaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapFileTest, NothingButABitmapFileIsRead) {
    const std::vector<std::byte> empty;
    EXPECT_EQ(BitmapFilePixels(empty).top, nullptr);
    std::vector<std::byte> notBitmap = BitmapFile(2, 2, Distinct);
    notBitmap[0] = std::byte{'P'};
    EXPECT_EQ(BitmapFilePixels(notBitmap).top, nullptr);
}

TEST(ImageInPlaceTest, PictureTakesItsOwnSizeAndWritesLeaveTheFileAlone) {
    const std::vector<std::byte> file = BitmapFile(3, 2, Distinct);
    const std::vector<std::byte> original = file;
    ImageHost host;
    host.image->LoadPicture(BitmapFilePixels(file));
    velbor::Canvas& canvas = host.image->Canvas();
    EXPECT_EQ(canvas.Width(), 3);
    EXPECT_EQ(canvas.Height(), 2);
    EXPECT_EQ(canvas.Pixel(3, 0), 0xFFFFFFFFu) << "outside the picture, not the control";

    canvas.SetPixel(1, 0, velbor::RGBColor(200, 100, 50));
    EXPECT_EQ(canvas.Pixel(1, 0), velbor::RGBColor(200, 100, 50));
    EXPECT_EQ(canvas.Pixel(0, 1), Distinct(0, 1));
    EXPECT_EQ(canvas.Pixel(2, 1), Distinct(2, 1));
    EXPECT_EQ(file, original);
}

// Painters that visit thousands of pixels write the canvas's words instead: a copy of its
// own as a write makes, the same colours as the pixel calls give.
TEST(ImageInPlaceTest, WordsAreTheCanvasPixelsOnACopyOfItsOwn) {
    const std::vector<std::byte> file = BitmapFile(3, 2, Distinct);
    const std::vector<std::byte> original = file;
    ImageHost host;
    host.image->LoadPicture(BitmapFilePixels(file));
    velbor::Canvas& canvas = host.image->Canvas();
    const velbor::PixelWords words = canvas.Words();
    ASSERT_NE(words.words, nullptr);
    ASSERT_EQ(words.width, 3);
    ASSERT_EQ(words.height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(words.Color(words.At(x, y)), Distinct(x, y)) << x << "," << y;
        }
    }
    words.At(2, 1) = words.Word(velbor::RGBColor(200, 100, 50));
    canvas.WordsWritten();
    EXPECT_EQ(canvas.Pixel(2, 1), velbor::RGBColor(200, 100, 50));
    canvas.SetPixel(0, 1, velbor::RGBColor(1, 2, 3));
    EXPECT_EQ(words.Color(words.At(0, 1)), velbor::RGBColor(1, 2, 3));
    EXPECT_EQ(file, original);
}

// A fresh control's canvas: white at the control's size, and nothing happens outside it.
struct CanvasPoint {
    const char* name;
    int x;
    int y;
    bool inside;
};

void PrintTo(const CanvasPoint& point, std::ostream* os) {
    *os << point.x << ',' << point.y;
}

const CanvasPoint kCanvasPoints[] = {
    {"top_left", 0, 0, true},           {"bottom_right", 4, 3, true}, {"x_at_width", 5, 0, false},
    {"y_at_height", 0, 4, false},       {"negative_x", -1, 1, false}, {"negative_y", 1, -1, false},
    {"far_outside", 1000, 1000, false},
};

class CanvasPointTest : public testing::TestWithParam<CanvasPoint> {};

TEST_P(CanvasPointTest, WritesAndReadsOnlyInsideTheCanvas) {
    const CanvasPoint& point = GetParam();
    ImageHost host;
    velbor::Canvas& canvas = host.image->Canvas();
    EXPECT_FALSE(host.image->HasPicture());

    EXPECT_EQ(canvas.Pixel(point.x, point.y), point.inside ? kWhite : 0xFFFFFFFFu);
    canvas.SetPixel(point.x, point.y, velbor::RGBColor(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(point.x, point.y),
              point.inside ? velbor::RGBColor(1, 2, 3) : 0xFFFFFFFFu);

    // The canvas keeps the control's size and every other pixel stays white.
    ASSERT_EQ(canvas.Width(), 5);
    ASSERT_EQ(canvas.Height(), 4);
    int changed = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            changed += canvas.Pixel(x, y) != kWhite ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, point.inside ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Image, CanvasPointTest, testing::ValuesIn(kCanvasPoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageShownTest, ShowsItsCanvasUnscaledAtItsTopLeft) {
    const std::vector<std::byte> file = BitmapFile(3, 2, Distinct);
    ImageHost host({4, 6, 20, 10});
    host.image->LoadPicture(BitmapFilePixels(file));
    driver::ShowWindow(host);
    EXPECT_EQ(driver::ShownPixel(*host.image, 0, 0), Distinct(0, 0));
    EXPECT_EQ(driver::ShownPixel(*host.image, 2, 1), Distinct(2, 1));

    // A pixel written to the shown canvas shows at once.
    host.image->Canvas().SetPixel(1, 1, velbor::RGBColor(9, 8, 7));
    driver::ProcessEvents();
    EXPECT_EQ(driver::ShownPixel(*host.image, 1, 1), velbor::RGBColor(9, 8, 7));

    // So do words written, once the painter says so.
    const velbor::PixelWords words = host.image->Canvas().Words();
    words.At(2, 0) = words.Word(velbor::RGBColor(4, 5, 6));
    host.image->Canvas().WordsWritten();
    driver::ProcessEvents();
    EXPECT_EQ(driver::ShownPixel(*host.image, 2, 0), velbor::RGBColor(4, 5, 6));
}

} // namespace
