/*
 * Checks the pictures window on the Qt build: Image2 holds the portrait from the built-in row sets
 * before the window shows, the icon file matches the 32-pixel window icon, and a resize swaps in
 * the second picture in Image1 only when Memo2's tag is 9. Expected pixels are decoded straight
 * from the built-in rows with PairAt, not through the painter.
 */
#include "picture_rows.h"
#include "pictures/builtin_rows.h"
#include "window_fixture.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// With the timer stopped, only the test sets Memo2's tag.
class PicturesWindowTest : public WindowFixture {
  protected:
    // Shows the form only once and waits for it to be exposed; processing events lets the resize
    // and its handlers run before the size is checked.
    void ShowAndResizeTo(const QSize& size) {
        if (!form->isVisible()) {
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        form->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->size(), size);
    }
};

int PairOf(std::string_view row, int c) {
    return PairAt(std::string(row), c);
}

TEST_F(PicturesWindowTest, PortraitIsInImage2BeforeTheWindowIsShown) {
    ASSERT_FALSE(form->isVisible());
    ASSERT_TRUE(form->Image2->HasPicture());
    const QImage picture = form->Image2->Picture();
    ASSERT_EQ(picture.size(), QSize(105, 97));
    const velbor::PortraitRowSets& sets = velbor::BuiltInPortraitRows();
    // Rows 1 to 89 and columns 1 to 104 carry the picture; pixel 105 of each row would fall at x =
    // 105, outside the 105-wide image.
    for (int r = 1; r <= 89; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const bool odd = r % 2 == 1;
        for (int c = 1; c <= 104; ++c) {
            // Odd rows take red from the second set and green from the third, even rows swap the
            // two; blue always comes from the first set.
            const int red = PairOf(odd ? sets[1][i] : sets[2][i], c);
            const int green = PairOf(odd ? sets[2][i] : sets[1][i], c);
            const int blue = PairOf(sets[0][i], c);
            ASSERT_EQ(picture.pixel(c, r), qRgb(red, green, blue)) << "pixel " << c << "," << r;
        }
    }
}

TEST_F(PicturesWindowTest, PortraitLeavesColumnZeroRowZeroAndTheRowsBelowWhite) {
    const QImage picture = form->Image2->Picture();
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 105; ++x) {
            // Rows 90 to 96 lie below the 89 painted rows and stay white, as do column 0 and row
            // 0.
            if (x == 0 || y == 0 || y >= 90) {
                ASSERT_EQ(picture.pixel(x, y), kWhite) << x << "," << y;
            }
        }
    }
}

TEST_F(PicturesWindowTest, WindowCarriesThe32PixelIcon) {
    const QIcon icon = form->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

// The Windows icon file holds the same picture as the window icon, as a 16-colour bitmap.
TEST(ProgramIcon, IcoFileIsA16ColourCopyOfTheWindowIcon) {
    QFile file(QStringLiteral(VELBOR_RESOURCES_DIR "/velbor.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An icon file starts with a 6-byte header and a 16-byte directory entry, 22 bytes, followed
    // here by a 40-byte bitmap header; the entry's bytes 6, 7, 8 and 12 hold width, height, colour
    // count and bit count.
    ASSERT_GE(bytes.size(), 22 + 40);
    EXPECT_EQ(bytes[6], 32) << "width";
    EXPECT_EQ(bytes[7], 32) << "height";
    EXPECT_EQ(bytes[8], 16) << "colours";
    EXPECT_EQ(bytes[12], 4) << "bits per pixel";

    const QImage ico(QStringLiteral(VELBOR_RESOURCES_DIR "/velbor.ico"));
    const QImage png(QStringLiteral(":/velbor.png"));
    ASSERT_EQ(ico.size(), QSize(32, 32));
    ASSERT_EQ(png.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb a = ico.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            if (qAlpha(a) != 0) {
                ASSERT_EQ(a, b) << x << "," << y;
            }
        }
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

// Only tag 9 arms the swap; 8 and 10 on either side of it and the untouched tag 0 leave the
// portrait showing.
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
    const QImage portrait = form->Image2->Picture();
    ShowAndResizeTo(QSize(760, 520));

    EXPECT_EQ(form->Label9->isVisible(), c.armed);
    EXPECT_EQ(form->Image2->isVisible(), !c.armed);
    EXPECT_EQ(form->Image2->Picture(), portrait);
    ASSERT_EQ(form->Image1->HasPicture(), c.armed);
    if (!c.armed) {
        return;
    }
    const QImage swapped = form->Image1->Picture();
    ASSERT_EQ(swapped.size(), QSize(51, 75));
    const velbor::SwapRowSets& sets = velbor::BuiltInSwapRows();
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 51; ++x) {
            QRgb expected = kWhite;
            // The swapped picture is 51 by 75 with a white row 0 and column 0; pixel (x, y) takes
            // green from the second set and blue from the first at pair x of row y, and no red.
            if (x > 0 && y > 0) {
                const auto i = static_cast<std::size_t>(y - 1);
                expected = qRgb(0, PairOf(sets[1][i], x), PairOf(sets[0][i], x));
            }
            ASSERT_EQ(swapped.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_P(ResizeSwapTest, RequestedSizeIsNeverChanged) {
    form->Memo2->SetTag(GetParam().tag);
    int width = 812;
    int height = 431;
    bool resize = true;
    // FormCanResize must pass the width and height through and allow the resize for any tag; the
    // two real resizes then assert that each size was taken.
    form->FormCanResize(width, height, resize);
    EXPECT_EQ(width, 812);
    EXPECT_EQ(height, 431);
    EXPECT_TRUE(resize);
    ShowAndResizeTo(QSize(640, 400));
    ShowAndResizeTo(QSize(900, 600));
}

INSTANTIATE_TEST_SUITE_P(Tags, ResizeSwapTest, testing::ValuesIn(kTags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PicturesWindowTest, TwoArmedResizesLeaveTheSamePixels) {
    form->Memo2->SetTag(9);
    ShowAndResizeTo(QSize(720, 480));
    const QImage first = form->Image1->Picture();
    ShowAndResizeTo(QSize(740, 470));
    EXPECT_EQ(form->Image1->Picture(), first);
    EXPECT_TRUE(form->Label9->isVisible());
    EXPECT_FALSE(form->Image2->isVisible());
}

TEST_F(PicturesWindowTest, MaximisingAnArmedWindowSwapsThePictures) {
    form->Memo2->SetTag(9);
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->Label9->isVisible());
    EXPECT_FALSE(form->Image2->isVisible());
    EXPECT_TRUE(form->Image1->HasPicture());
}

} // namespace
