// The window on a scaled display: places, sizes and fonts scaled by the display's factor,
// no text clipped, the pictures filling their scaled boxes, and a window larger than the
// screen fitted to it. Run once per scale: the command line names the scale the run expects
// (--scale=1.5) and whether the screen is too small for the window (--small-screen); the
// environment sets them (QT_SCALE_FACTOR and the offscreen screen's size on Qt, the DPI in
// Wine's registry and the X server's screen on Win32).
#include "factorial/factorial.h"
#include "ui/text.h"
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

double expectedScale = 1.0;
// Whether the screen is too small for the window at this scale (--small-screen).
bool smallScreen = false;

class DisplayScaleTest : public WindowFixture {
  protected:
    double Scaled(int designed) const { return designed * expectedScale; }

    // Shown within a pixel of the designed rectangle scaled, edge by edge.
    void ExpectScaled(const TRect& shown, const TRect& designed, const std::string& what) const {
        EXPECT_NEAR(shown.left, Scaled(designed.left), 1.0) << what;
        EXPECT_NEAR(shown.top, Scaled(designed.top), 1.0) << what;
        EXPECT_NEAR(shown.Right(), Scaled(designed.Right()), 1.0) << what;
        EXPECT_NEAR(shown.Bottom(), Scaled(designed.Bottom()), 1.0) << what;
    }

    // At its designed place and size, within a pixel: the screen's pixels may not turn into
    // whole designed ones.
    bool OpensAsDesigned() const {
        const TRect expected = TForm1::kOuterBounds;
        const TRect bounds = form->BoundsRect();
        return std::abs(bounds.left - expected.left) <= 1 &&
               std::abs(bounds.top - expected.top) <= 1 &&
               std::abs(bounds.Right() - expected.Right()) <= 1 &&
               std::abs(bounds.Bottom() - expected.Bottom()) <= 1;
    }
};

TEST_F(DisplayScaleTest, WindowShowsAtTheScaleAskedFor) {
    driver::ShowWindow(*form);
    EXPECT_DOUBLE_EQ(driver::DisplayScale(*form), expectedScale);
}

// The window logic sees the designed pixels at every scale; the screen shows them scaled.
TEST_F(DisplayScaleTest, ClientAreaAndEveryShownControlScale) {
    driver::ShowWindow(*form);
    ASSERT_TRUE(driver::WaitUntil([this] { return OpensAsDesigned(); }))
        << "the window opens at its designed place and size";
    const TSize client = form->ClientSize();
    const TSize shown = driver::ShownClientSize(*form);
    EXPECT_NEAR(shown.width, Scaled(client.width), 1.0);
    EXPECT_NEAR(shown.height, Scaled(client.height), 1.0);
    for (const TControl* control : form->Controls()) {
        if (control->Visible()) {
            ExpectScaled(driver::ShownPlace(*control), control->BoundsRect(), control->Name());
        }
    }
}

std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
    return text.substr(0, text.find_last_not_of(u' ') + 1);
}

TEST_F(DisplayScaleTest, NoTextIsClipped) {
    driver::ShowWindow(*form);
    Type(u"2000");
    ASSERT_EQ(form->Edit3->Text(), u"5736");
    EXPECT_EQ(form->Edit1->Text(), u"2000");
    EXPECT_EQ(form->Edit2->Text(), Utf16FromAscii(velbor::FactorialDigits(2000, form->Tables())));

    // A field's border takes about two designed pixels on each side, a button's three.
    struct Shown {
        const TControl* control;
        std::u16string text;
        int border;
    };
    std::vector<Shown> texts = {{form->Edit1, u"2000", 2}, {form->Edit3, u"5736", 2}};
    for (const TButton* button : {form->Button1, form->Button2, form->Button3, form->Button4,
                                  form->Button5, form->Button7}) {
        texts.push_back({button, button->Caption(), 3});
    }
    for (const TLabel* label :
         {form->Label1, form->Label2, form->Label3, form->Label5, form->Label8}) {
        texts.push_back({label, std::u16string(WithoutTrailingBlanks(label->Caption())), 0});
    }
    for (const Shown& shown : texts) {
        const TSize extent = driver::ShownTextExtent(*shown.control, shown.text);
        const TRect place = driver::ShownPlace(*shown.control);
        const double room = 2 * Scaled(shown.border);
        EXPECT_LE(extent.width, place.width - room) << shown.control->Name();
        EXPECT_LE(extent.height, place.height - room) << shown.control->Name();
    }
}

// Each colour channel of a canvas pixel's neighbourhood, from its least to its most.
struct Range {
    int least[3] = {255, 255, 255};
    int most[3] = {0, 0, 0};

    bool Holds(TColor colour) const {
        for (int channel = 0; channel < 3; ++channel) {
            const int value = static_cast<int>(colour >> (8 * channel) & 0xFF);
            if (value < least[channel] || value > most[channel]) {
                return false;
            }
        }
        return true;
    }
};

Range Around(const velbor::Canvas& canvas, int x, int y, int width, int height) {
    Range range;
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
            const TColor colour = canvas.Pixel(nx, ny);
            for (int channel = 0; channel < 3; ++channel) {
                const int value = static_cast<int>(colour >> (8 * channel) & 0xFF);
                range.least[channel] = std::min(range.least[channel], value);
                range.most[channel] = std::max(range.most[channel], value);
            }
        }
    }
    return range;
}

bool CoveredByAnother(const TForm& form, const TControl& control, int x, int y) {
    for (const TControl* other : form.Controls()) {
        const TRect place = other->BoundsRect();
        if (other != &control && other->Visible() && x >= place.left && x < place.Right() &&
            y >= place.top && y < place.Bottom()) {
            return true;
        }
    }
    return false;
}

// The middle of each canvas pixel's scaled box shows its colour, or a blend of it with its
// neighbours', however the filter blends; the last row and column reach the edges of the
// scaled box. A picture shown unscaled, cut or shifted shows other colours there.
TEST_F(DisplayScaleTest, PictureFillsItsScaledBox) {
    driver::ShowWindow(*form);
    const TImage& image = *form->Image2;
    const velbor::Canvas& canvas = image.Canvas();
    const int width = std::min(canvas.Width(), image.Width());
    const int height = std::min(canvas.Height(), image.Height());
    const TRect place = driver::ShownPlace(image);
    const int shownWidth = static_cast<int>(std::lround(Scaled(width)));
    const int shownHeight = static_cast<int>(std::lround(Scaled(height)));
    const driver::Screenshot shot = driver::ShownClientArea(*form);
    ASSERT_LE(place.left + shownWidth, shot.width);
    ASSERT_LE(place.top + shownHeight, shot.height);
    int checked = 0;
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (CoveredByAnother(*form, image, image.Left() + x, image.Top() + y)) {
                continue;
            }
            ++checked;
            const int shownX = place.left + (2 * x + 1) * shownWidth / (2 * width);
            const int shownY = place.top + (2 * y + 1) * shownHeight / (2 * height);
            if (!Around(canvas, x, y, width, height).Holds(shot.At(shownX, shownY)) &&
                ++wrong <= 5) {
                ADD_FAILURE() << "canvas pixel " << x << ", " << y << " shown at " << shownX << ", "
                              << shownY;
            }
        }
    }
    EXPECT_GT(checked, width * height / 2);
    EXPECT_EQ(wrong, 0);
}

// The scroll extent scales with the controls: the shown controls reach x 633 and y 401.
TEST_F(DisplayScaleTest, WindowScrollsOnlyWhenItsClientAreaIsSmallerThanTheControls) {
    driver::ShowWindow(*form);
    SetClientSize(400, 300);
    EXPECT_TRUE(driver::WindowScrollBars(*form).horizontal);
    EXPECT_TRUE(driver::WindowScrollBars(*form).vertical);

    SetClientSize(640, 410);
    EXPECT_FALSE(driver::WindowScrollBars(*form).horizontal);
    EXPECT_FALSE(driver::WindowScrollBars(*form).vertical);
}

// A resize request asks in designed pixels: for the outer size on Windows, for the client
// area on Qt, which asks once the size has changed.
TEST_F(DisplayScaleTest, ResizeRequestSeesDesignedPixels) {
    driver::ShowWindow(*form);
    const TRect start = form->BoundsRect();
    int askedWidth = 0;
    form->OnCanResize = [&](TForm&, int& width, int&, bool&) { askedWidth = width; };
    form->SetBounds({start.left, start.top, 600, 400});
    ASSERT_TRUE(
        driver::WaitUntil([this] { return std::abs(form->BoundsRect().width - 600) <= 1; }));
    const TSize client = form->ClientSize();
    EXPECT_GE(askedWidth, client.width - 1);
    EXPECT_LE(askedWidth, 601);
    EXPECT_NEAR(driver::ShownClientSize(*form).width, Scaled(client.width), 1.0);
    EXPECT_NEAR(driver::ShownClientSize(*form).height, Scaled(client.height), 1.0);
}

// However small the screen, the whole window stays on it, close box and all, as large as
// the screen lets it be; what does not fit in its client area scrolls.
TEST_F(DisplayScaleTest, WindowFitsTheScreenAndScrollsWhereItIsLarger) {
    const TRect available = driver::AvailableScreenArea(*form);
    const bool wider = Scaled(TForm1::kOuterBounds.width) > available.width;
    const bool taller = Scaled(TForm1::kOuterBounds.height) > available.height;
    ASSERT_EQ(wider || taller, smallScreen)
        << "the screen's free area is " << available.width << " x " << available.height;
    driver::ShowWindow(*form);
    const auto fits = [&] {
        const TRect shown = driver::ShownWindowPlace(*form);
        return shown.left >= available.left && shown.top >= available.top &&
               shown.Right() <= available.Right() && shown.Bottom() <= available.Bottom() &&
               (!wider || shown.width >= available.width - 1) &&
               (!taller || shown.height >= available.height - 1);
    };
    ASSERT_TRUE(driver::WaitUntil(fits)) << "the window lies on the screen, as large as it";
    const TSize content = form->ContentExtent();
    const TSize client = form->ClientSize();
    const driver::ScrollBars bars = driver::WindowScrollBars(*form);
    EXPECT_EQ(bars.horizontal || bars.vertical,
              content.width > client.width || content.height > client.height);
}

} // namespace

int main(int argc, char** argv) {
    driver::PreparePlatform();
    TApplication application;
    testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kScale = "--scale=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kScale)) {
            expectedScale = std::stod(std::string(argument.substr(kScale.size())));
        } else if (argument == "--small-screen") {
            smallScreen = true;
        }
    }
    return RUN_ALL_TESTS();
}
