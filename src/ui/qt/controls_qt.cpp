#include "ui/qt/native.h"
#include "ui/qt/peer.h"
#include "ui/scaled_pixels.h"

#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <functional>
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

class DatePickerWidget final : public QDateTimeEdit {
  public:
    using QDateTimeEdit::QDateTimeEdit;

  protected:
    // Tab leaves the control instead of stepping through the date's sections.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void paintEvent(QPaintEvent* event) override {
        QDateTimeEdit::paintEvent(event);
        PaintFocusRing(*this, *this, rect());
    }
    void focusInEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusOutEvent(event);
        update();
    }
};

class QtDateTimePickerPeer final : public QtWinPeer<DateTimePickerPeer, DatePickerWidget> {
  public:
    QtDateTimePickerPeer(TDateTimePicker& picker, const TDateTime& value)
        : QtWinPeer(picker,
                    QDateTime(QDate(value.year, value.month, value.day),
                              QTime(value.hour, value.minute, value.second, value.millisecond))) {
        W().setDisplayFormat(SystemShortDateFormat());
        W().setCalendarPopup(true);
        W().show();
    }

    TDateTime DateTime() const override {
        const QDateTime value = W().dateTime();
        const QDate date = value.date();
        const QTime time = value.time();
        return {date.year(),   date.month(),  date.day(), time.hour(),
                time.minute(), time.second(), time.msec()};
    }
};

class QtTimerPeer final : public TimerPeer {
  public:
    explicit QtTimerPeer(TTimer& timer) {
        timer_.setObjectName(QString::fromStdString(timer.Name()));
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [&timer] { RaiseTick(timer); });
    }

    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    QTimer& Native() { return timer_; }

  private:
    QTimer timer_;
};

} // namespace
} // namespace qt_backend

using namespace qt_backend;

std::unique_ptr<ImagePeer> CreatePeer(TImage& image) {
    return std::make_unique<QtImagePeer>(image);
}

std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value) {
    return std::make_unique<QtDateTimePickerPeer>(picker, value);
}

std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer) {
    return std::make_unique<QtTimerPeer>(timer);
}

QTimer* NativeTimer(const TTimer& timer) {
    return &dynamic_cast<QtTimerPeer&>(timer.Peer()).Native();
}
