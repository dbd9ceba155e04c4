#include "ui/qt/peer.h"
#include "ui/scaled_pixels.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qt_backend {
namespace {

class ImageWidget final : public QWidget {
  public:
    ImageWidget(const TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

    bool HasPicture() const { return image_.HasPicture(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!image_.HasPicture()) {
            return;
        }
        const PixelRows& rows = image_.Pixels();
        QPainter painter(this);
        const qreal scale = devicePixelRatioF();
        if (scale == 1.0) {
            const QImage view(reinterpret_cast<const uchar*>(rows.top), rows.width, rows.height,
                              rows.stride, QImage::Format_RGB32);
            painter.drawImage(0, 0, view);
            return;
        }
        // On a scaled screen the canvas's pixels, as far as the control reaches, fill their
        // box in the screen's pixels, filtered as the Win32 build does.
        const PixelRows visible{rows.top, std::min(rows.width, width()),
                                std::min(rows.height, height()), rows.stride};
        const int shownWidth = qRound(visible.width * scale);
        const int shownHeight = qRound(visible.height * scale);
        if (scaled_.empty() || scaledSize_ != QSize(shownWidth, shownHeight)) {
            scaled_ = ScalePixels(visible, shownWidth, shownHeight);
            scaledSize_ = QSize(shownWidth, shownHeight);
        }
        QImage shown(reinterpret_cast<const uchar*>(scaled_.data()), shownWidth, shownHeight,
                     QImage::Format_RGB32);
        shown.setDevicePixelRatio(scale);
        painter.drawImage(0, 0, shown);
    }

  private:
    friend class QtImagePeer;
    const TImage& image_;
    std::vector<std::uint32_t> scaled_;
    QSize scaledSize_;
};

// A plain widget is a filler to a screen reader; an image control is an image, and one
// without a picture yet draws nothing, so it shows nothing.
class ImageAccessible final : public QAccessibleWidget {
  public:
    explicit ImageAccessible(ImageWidget* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!static_cast<const ImageWidget*>(widget())->HasPicture()) {
            state.invisible = true;
        }
        return state;
    }
};

QAccessibleInterface* CreateImageAccessible(const QString& /*className*/, QObject* object) {
    if (auto* image = dynamic_cast<ImageWidget*>(object)) {
        return new ImageAccessible(image);
    }
    return nullptr;
}

class QtImagePeer final : public QtPeer<ImagePeer, ImageWidget> {
  public:
    explicit QtImagePeer(TImage& image) : QtPeer(image, image) {
        [[maybe_unused]] static const bool factoryInstalled =
            (QAccessible::installFactory(&CreateImageAccessible), true);
        W().show();
    }

    // Qt ignores updates of a hidden control anyway; asking costs a call per pixel.
    void Invalidate(const TRect& area) override {
        if (!pictureReported_) {
            // The first drawing brings the picture that was not there to see.
            pictureReported_ = true;
            if (W().isVisible()) {
                QAccessibleEvent shown(&W(), QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
            }
        }
        W().scaled_.clear();
        if (W().isVisible()) {
            W().update(area.left, area.top, area.width, area.height);
        }
    }

  private:
    bool pictureReported_ = false;
};

} // namespace
} // namespace qt_backend

std::unique_ptr<ImagePeer> CreatePeer(TImage& image) {
    return std::make_unique<qt_backend::QtImagePeer>(image);
}
