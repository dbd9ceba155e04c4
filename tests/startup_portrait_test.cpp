// The portrait painted ahead of the window, as start-up does it on a second thread, against
// the portrait painted into the built window's Image2.
#include "form_pictures.h"
#include "startup.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixed date keeps the built window independent of the real clock.
QString FixedDate() {
    return QStringLiteral("30.09.2009");
}

TEST(StartupPortrait, PaintedAheadEqualsPaintedIntoTheWindow) {
    const std::unique_ptr<TForm1> form = BuildMainWindow(FixedDate);
    // The window's Image2 must have the portrait's size, or comparing it with a portrait painted
    // ahead would prove nothing.
    ASSERT_EQ(form->Image2->size(), kStartupPortraitSize);
    const QImage ahead = PaintStartupPortraitImage(kStartupPortraitSize);
    EXPECT_EQ(ahead.format(), QImage::Format_RGB32);
    EXPECT_EQ(ahead, form->Image2->Picture());
    // Two pixels must differ, so a uniform fill that happened to match in both images cannot pass.
    EXPECT_NE(ahead.pixel(0, 0), ahead.pixel(50, 40)) << "something was painted";
}

TEST(StartupPortrait, WindowTakesAPortraitPaintedAhead) {
    QImage given(kStartupPortraitSize, QImage::Format_RGB32);
    given.fill(qRgb(12, 34, 56));
    // A given image of the right size is taken as it stands, and its single flat colour shows it
    // was not repainted.
    const std::unique_ptr<TForm1> form = BuildMainWindow(FixedDate, given);
    EXPECT_EQ(form->Image2->Picture(), given);
}

TEST(StartupPortrait, PortraitOfAnotherSizeIsPaintedAgain) {
    // This image is one pixel wider than kStartupPortraitSize, so the window must paint its own
    // portrait instead.
    QImage given(kStartupPortraitSize + QSize(1, 0), QImage::Format_RGB32);
    given.fill(qRgb(12, 34, 56));
    const std::unique_ptr<TForm1> form = BuildMainWindow(FixedDate, given);
    EXPECT_EQ(form->Image2->Picture(), PaintStartupPortraitImage(kStartupPortraitSize));
}

} // namespace
