// The image control's picture made on first use and its pixel writes, through a real
// widget on the offscreen platform.
#include "ui/controls.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Opaque white as QImage::pixel reports it, with the alpha byte. TImage::Pixel reports white
// inside its canvas as 0x00FFFFFF instead.
constexpr QRgb kWhite = 0xFFFFFFFF;

// A 3 × 2 picture with a distinct colour in every pixel, counting how often it is made.
QImage CountedPicture(int& made) {
    ++made;
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Pixel (x, y) is (10x, 20y, 30+x+y). For example, (2, 1) gives (20, 20, 33) and (0,
            // 1) gives (0, 20, 31), which the tests read back.
            picture.setPixel(x, y, qRgb(10 * x, 20 * y, 30 + x + y));
        }
    }
    return picture;
}

class DeferredPictureTest : public testing::Test {
  protected:
    void SetUp() override {
        parent.resize(40, 40);
        // The image is a Qt child of parent, so it is deleted with parent and needs no delete
        // here.
        image = new TImage(&parent);
        image->setGeometry(0, 0, 5, 4);
        // The lambda captures this so that each call adds to the fixture's counter. Registering it
        // alone must not call it.
        image->LoadPictureOnFirstUse([this] { return CountedPicture(made); });
    }

    QWidget parent;
    TImage* image = nullptr;
    int made = 0;
};

TEST_F(DeferredPictureTest, IsHeldButNotMadeUntilUsed) {
    EXPECT_TRUE(image->HasPicture());
    EXPECT_EQ(made, 0);
}

// Every way of using the canvas makes the picture first, once, and sees its pixels.
struct FirstUse {
    const char* name;
    std::function<void(TImage&)> use;
};

void PrintTo(const FirstUse& c, std::ostream* os) {
    *os << c.name;
}

const FirstUse kFirstUses[] = {
    {"Pixel", [](TImage& image) { image.Pixel(0, 0); }},
    {"Width", [](TImage& image) { image.Width(); }},
    {"Height", [](TImage& image) { image.Height(); }},
    {"Picture", [](TImage& image) { image.Picture(); }},
    {"SetPixel", [](TImage& image) { image.SetPixel(0, 0, 0x000000FFu); }},
    {"Paint", [](TImage& image) { image.grab(); }},
};

class DeferredPictureFirstUseTest : public DeferredPictureTest,
                                    public testing::WithParamInterface<FirstUse> {};

TEST_P(DeferredPictureFirstUseTest, MakesThePictureOnceAndKeepsIt) {
    // Only this first use may make the picture. The Width, Height and Pixel calls after it must
    // not make it again.
    GetParam().use(*image);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_EQ(image->Pixel(2, 1), velbor::RGBColor(20, 20, 33));
    // The control is 5 wide but the picture is 3, so x = 3 lies inside the control yet outside the
    // picture, and reads as 0xFFFFFFFF.
    EXPECT_EQ(image->Pixel(3, 0), 0xFFFFFFFFu) << "outside the picture, not the control";
    EXPECT_EQ(made, 1);
}

INSTANTIATE_TEST_SUITE_P(Uses, DeferredPictureFirstUseTest, testing::ValuesIn(kFirstUses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeferredPictureTest, PaintShowsThePicture) {
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QImage shown = image->grab().toImage();
    // The grab renders the widget, and (1, 1) must show the picture's (10, 20, 32) drawn from the
    // control's origin.
    EXPECT_EQ(shown.pixel(1, 1), qRgb(10, 20, 32));
    EXPECT_EQ(made, 1);
}

TEST_F(DeferredPictureTest, LoadingAnotherPictureDropsTheDeferredOne) {
    QImage other(2, 2, QImage::Format_RGB32);
    other.fill(qRgb(1, 2, 3));
    // Loading a picture before first use replaces the deferred maker, so made stays 0.
    image->LoadPicture(other);
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(image->Pixel(1, 1), velbor::RGBColor(1, 2, 3));
    EXPECT_EQ(made, 0);
}

TEST_F(DeferredPictureTest, WritesLandOnThePictureNotOnABlankCanvas) {
    image->SetPixel(1, 0, velbor::RGBColor(200, 100, 50));
    EXPECT_EQ(image->Pixel(1, 0), velbor::RGBColor(200, 100, 50));
    // (0, 1) still holds the made picture's (0, 20, 31), and the size stays 3 × 2. So the write
    // went onto the picture, not onto a white canvas of the control's 5 × 4 size.
    EXPECT_EQ(image->Pixel(0, 1), velbor::RGBColor(0, 20, 31));
    EXPECT_EQ(image->Picture().size(), QSize(3, 2));
}

// A copy taken of the picture keeps its pixels; the control reads its own new ones.
TEST(ImageWriteTest, WriteAfterCopyLeavesTheCopyAndReadsBack) {
    QWidget parent;
    auto* image = new TImage(&parent);
    image->setGeometry(0, 0, 4, 3);
    image->SetPixel(0, 0, velbor::RGBColor(1, 1, 1));
    // The copy is taken before the writes below and must not show them.
    const QImage copy = image->Picture();
    for (int y = 0; y < 3; ++y) {
        image->SetPixel(3, y, velbor::RGBColor(9, 8, 7));
        EXPECT_EQ(image->Pixel(3, y), velbor::RGBColor(9, 8, 7)) << "row " << y;
    }
    EXPECT_EQ(copy.pixel(3, 2), kWhite);
    EXPECT_EQ(copy.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(image->Picture().pixel(3, 2), qRgb(9, 8, 7));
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
    QWidget parent;
    auto* image = new TImage(&parent);
    image->setGeometry(0, 0, 5, 4);

    // Inside the canvas, white reads without its alpha byte. Outside, the read gives 0xFFFFFFFF,
    // and the write below changes nothing.
    EXPECT_EQ(image->Pixel(point.x, point.y), point.inside ? 0x00FFFFFFu : 0xFFFFFFFFu);
    image->SetPixel(point.x, point.y, velbor::RGBColor(1, 2, 3));
    EXPECT_EQ(image->Pixel(point.x, point.y),
              point.inside ? velbor::RGBColor(1, 2, 3) : 0xFFFFFFFFu);

    // The canvas keeps the control's size and every other pixel stays white.
    const QImage& canvas = image->Picture();
    ASSERT_EQ(canvas.size(), QSize(5, 4));
    int changed = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Counts pixels that differ from opaque white: one for a point inside, none for a
            // point outside.
            changed += canvas.pixel(x, y) != kWhite ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, point.inside ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Image, CanvasPointTest, testing::ValuesIn(kCanvasPoints),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
