/*
 * Checks the pictures the main form carries. Image2 holds a portrait built from the built-in row
 * sets; the tests check its pixels and what the shown window draws of it. When Memo2's tag is 9, a
 * resize swaps in a second picture in Image1. The tests rebuild the expected pixels from velbor's
 * row sets through PairAt and compare whole canvases through CanvasPixels. Each test sets the tag
 * before the window is shown and resized, because the swap follows the resize.
 */
#include "picture_rows.h"
#include "pictures/builtin_rows.h"
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr TColor kWhite = 0x00FFFFFF;

// Every pixel of an image's canvas, row by row.
std::vector<TColor> CanvasPixels(const TImage& image) {
    const velbor::Canvas& canvas = image.Canvas();
    std::vector<TColor> pixels;
    // The pixels are taken row by row, so two canvases of different shape but equal pixel count,
    // such as 3 × 2 and 2 × 3, can compare equal.
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            pixels.push_back(canvas.Pixel(x, y));
        }
    }
    return pixels;
}

// With the timer stopped, only the test sets Memo2's tag.
class PicturesWindowTest : public WindowFixture {
  protected:
    // Shows the window only the first time, keeps its left and top, and changes only its width and
    // height. The ASSERTs return from this helper alone, so a caller carries on after a failed
    // resize.
    void ShowAndResizeTo(TSize size) {
        if (!form->Visible()) {
            driver::ShowWindow(*form);
        }
        const TRect place = form->BoundsRect();
        form->SetBounds({place.left, place.top, size.width, size.height});
        // The resize and any handlers it sets off run here, before the size is read back.
        driver::ProcessEvents();
        ASSERT_EQ(form->BoundsRect().width, size.width);
        ASSERT_EQ(form->BoundsRect().height, size.height);
    }
};

// PairAt takes a std::string, so the row is copied once for every column read.
int PairOf(std::string_view row, int c) {
    return PairAt(std::string(row), c);
}

TEST_F(PicturesWindowTest, PortraitIsInImage2BeforeTheWindowIsShown) {
    ASSERT_FALSE(form->Visible());
    ASSERT_TRUE(form->Image2->HasPicture());
    const velbor::Canvas& picture = form->Image2->Canvas();
    ASSERT_EQ(picture.Width(), 105);
    ASSERT_EQ(picture.Height(), 97);
    const velbor::PortraitRowSets& sets = velbor::BuiltInPortraitRows();
    // Rows 1 to 89 and columns 1 to 104 carry the picture. Red and green swap row sets by row
    // parity: row 1 takes red from sets[1][0] and green from sets[2][0], and row 2 does the
    // reverse. Blue always comes from sets[0].
    for (int r = 1; r <= 89; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const bool odd = r % 2 == 1;
        for (int c = 1; c <= 104; ++c) {
            const int red = PairOf(odd ? sets[1][i] : sets[2][i], c);
            const int green = PairOf(odd ? sets[2][i] : sets[1][i], c);
            const int blue = PairOf(sets[0][i], c);
            ASSERT_EQ(picture.Pixel(c, r), velbor::RGBColor(red, green, blue))
                << "pixel " << c << "," << r;
        }
    }
}

TEST_F(PicturesWindowTest, PortraitLeavesColumnZeroRowZeroAndTheRowsBelowWhite) {
    const velbor::Canvas& picture = form->Image2->Canvas();
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 105; ++x) {
            if (x == 0 || y == 0 || y >= 90) {
                ASSERT_EQ(picture.Pixel(x, y), kWhite) << x << "," << y;
            }
        }
    }
}

TEST_F(PicturesWindowTest, ShownWindowShowsThePortraitUnscaledAtItsTopLeft) {
    driver::ShowWindow(*form);
    const velbor::Canvas& picture = form->Image2->Canvas();
    // Its last row (96) lies under Label8, which the layout draws over it.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {52, 40}, {104, 89}, {30, 95}}) {
        EXPECT_EQ(driver::ShownPixel(*form->Image2, x, y), picture.Pixel(x, y)) << x << "," << y;
    }
}

struct TagCase {
    const char* name;
    int tag;
    bool armed;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << "tag " << c.tag;
}

// Only tag 9 arms the swap. Tags 8 and 10 are its neighbours, and 0 is the case named for the
// start.
const TagCase kTags[] = {
    {"tag_8_leaves_the_portrait", 8, false},
    {"tag_9_swaps_in_the_second_picture", 9, true},
    {"tag_10_leaves_the_portrait", 10, false},
    {"tag_0_at_start_leaves_the_portrait", 0, false},
};

class ResizeSwapTest : public PicturesWindowTest, public testing::WithParamInterface<TagCase> {};

TEST_P(ResizeSwapTest, ResizeSwapsPicturesOnlyWhenArmed) {
    const TagCase& c = GetParam();
    form->Memo2->SetTag(c.tag);
    // Taken before the window is shown, so any change that showing or resizing makes to Image2's
    // canvas fails the comparison below.
    const std::vector<TColor> portrait = CanvasPixels(*form->Image2);
    ShowAndResizeTo({760, 520});

    // When armed, Label9 shows and Image2 hides; when not armed, both stay as they were.
    EXPECT_EQ(form->Label9->Visible(), c.armed);
    EXPECT_EQ(form->Image2->Visible(), !c.armed);
    EXPECT_EQ(CanvasPixels(*form->Image2), portrait);
    ASSERT_EQ(form->Image1->HasPicture(), c.armed);
    if (!c.armed) {
        return;
    }
    const velbor::Canvas& swapped = form->Image1->Canvas();
    ASSERT_EQ(swapped.Width(), 51);
    ASSERT_EQ(swapped.Height(), 75);
    const velbor::SwapRowSets& sets = velbor::BuiltInSwapRows();
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 51; ++x) {
            TColor expected = kWhite;
            // Row 0 and column 0 stay white. Every other pixel (x, y) has no red, takes green from
            // column x of sets[1][y-1] and takes blue from column x of sets[0][y-1]. For example,
            // (1, 1) reads column 1 of the first row of each set.
            if (x > 0 && y > 0) {
                const auto i = static_cast<std::size_t>(y - 1);
                expected = velbor::RGBColor(0, PairOf(sets[1][i], x), PairOf(sets[0][i], x));
            }
            ASSERT_EQ(swapped.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

// FormCanResize is called directly with a size the window is not at, and for every tag it must
// leave the size and the resize flag alone. The two real resizes then fail in ShowAndResizeTo if
// anything holds the window at another size.
TEST_P(ResizeSwapTest, RequestedSizeIsNeverChanged) {
    form->Memo2->SetTag(GetParam().tag);
    int width = 812;
    int height = 431;
    bool resize = true;
    form->FormCanResize(*form, width, height, resize);
    EXPECT_EQ(width, 812);
    EXPECT_EQ(height, 431);
    EXPECT_TRUE(resize);
    ShowAndResizeTo({640, 400});
    ShowAndResizeTo({900, 600});
}

INSTANTIATE_TEST_SUITE_P(Tags, ResizeSwapTest, testing::ValuesIn(kTags),
                         [](const auto& info) { return std::string(info.param.name); });

// A second armed resize must leave Image1's pixels unchanged and keep the swap in place.
TEST_F(PicturesWindowTest, TwoArmedResizesLeaveTheSamePixels) {
    form->Memo2->SetTag(9);
    ShowAndResizeTo({720, 480});
    const std::vector<TColor> first = CanvasPixels(*form->Image1);
    ShowAndResizeTo({740, 470});
    EXPECT_EQ(CanvasPixels(*form->Image1), first);
    EXPECT_TRUE(form->Label9->Visible());
    EXPECT_FALSE(form->Image2->Visible());
}

TEST_F(PicturesWindowTest, MaximisingAnArmedWindowSwapsThePictures) {
    form->Memo2->SetTag(9);
    driver::ShowWindow(*form);
    driver::MaximizeWindow(*form);
    // Maximising finishes through the window system, so the test waits for the swap for up to
    // WaitUntil's default five seconds.
    EXPECT_TRUE(driver::WaitUntil([this] { return form->Label9->Visible(); }));
    EXPECT_FALSE(form->Image2->Visible());
    EXPECT_TRUE(form->Image1->HasPicture());
}

} // namespace
