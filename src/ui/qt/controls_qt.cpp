/*
 * Builds the Qt widgets behind the control layer's label, memo, button, image, date picker and
 * timer, and wraps each in a peer that a CreatePeer overload hands back as a unique_ptr. Peers
 * style their widget from the control's caption, font and colours, and forward Qt signals such as
 * clicked and timeout to the control through RaiseClick and RaiseTick. Colours are resolved
 * against the application palette by ResolveColor and fonts are built by DesignFont, so every
 * control measures and draws with the same settings. A widget with focus draws a ring with
 * PaintFocusRing after its own painting, and a Themed widget reruns its styling when the desktop
 * palette changes. NativeWidget and NativeTimer reach the Qt objects back from a control.
 */
#include "ui/qt/native.h"
#include "ui/qt/qt_peer.h"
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

// Four system colours map to roles of the theme palette, and clActiveCaption is always read from
// the Active group. Any other value is a packed RGB with red in the low byte: 0x0080FF gives red
// 255, green 128 and blue 0.
QColor ResolveColor(TColor color, const QPalette& theme) {
    switch (color) {
    case clActiveCaption:
        return theme.color(QPalette::Active, QPalette::Highlight);
    case clWindow:
        return theme.color(QPalette::Base);
    case clWindowText:
        return theme.color(QPalette::WindowText);
    case clBtnFace:
        return theme.color(QPalette::Window);
    default:
        return {static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF)};
    }
}

// Only the TFont's height is used here, as a pixel size; the second family applies when the first
// is not installed. Callers set the colour through palettes.
QFont DesignFont(const TFont& font) {
    QFont result;
    result.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    result.setPixelSize(font.height);
    return result;
}

// The window text colour stands far from every background the theme gives the controls,
// and from the fixed colours of the panel.
void PaintFocusRing(const QWidget& owner, QWidget& surface, const QRect& area, int width) {
    // An unfocused owner draws nothing, so every paint can call this. Owner and surface differ for
    // the memo, where the memo holds focus but the ring is drawn on its viewport.
    if (!owner.hasFocus()) {
        return;
    }
    QPainter painter(&surface);
    QPen pen(owner.palette().color(QPalette::WindowText));
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's edge, so an inset of half the width keeps the whole
    // stroke inside area; a width of 2 shrinks the rectangle by 1 on each side.
    const qreal inset = width / 2.0;
    painter.drawRect(QRectF(area).adjusted(inset, inset, -inset, -inset));
}

namespace {

// Calls `restyle` when the desktop's theme changes, so colours taken from it follow.
template <typename Widget> class Themed : public Widget {
  public:
    using Widget::Widget;
    std::function<void()> restyle;

  protected:
    void changeEvent(QEvent* event) override {
        Widget::changeEvent(event);
        // An empty restyle is skipped. It runs after the base handler, so the colours it sets are
        // applied last.
        if (event->type() == QEvent::ApplicationPaletteChange && restyle) {
            restyle();
        }
    }
};

class QtLabelPeer final : public QtPeer<LabelPeer, Themed<QLabel>> {
  public:
    explicit QtLabelPeer(TLabel& label) : QtPeer(label), label_(label) {
        // Without this a QLabel is transparent and the palette's Window colour, which holds the
        // control's Color, would never be painted.
        W().setAutoFillBackground(true);
        W().setAlignment(Qt::AlignLeft | Qt::AlignTop);
        W().setWordWrap(false);
        W().setTextFormat(Qt::PlainText);
        // Restyle rereads the caption, font and both colours, so a theme change also brings in any
        // system colour's new value.
        W().restyle = [this] { Restyle(); };
        W().show();
        Restyle();
    }

    // Measures with the same DesignFont the label shows, so the size matches what is drawn; an
    // advance of 40.3 becomes 41.
    TSize TextExtent(std::u16string_view text, const TFont& font) const override {
        // Rounded up from the exact advance, which a scaled screen shows in full.
        const QFontMetricsF metrics(DesignFont(font));
        return {qCeil(metrics.horizontalAdvance(ToQString(text))), qCeil(metrics.height())};
    }

    void Restyle() override {
        W().setText(ToQString(label_.Caption()));
        W().setFont(DesignFont(label_.Font()));
        const QPalette theme = QGuiApplication::palette();
        QPalette colors;
        // setColor without a colour group sets every group, so the label looks the same whether or
        // not its window is active.
        colors.setColor(QPalette::Window, ResolveColor(label_.Color(), theme));
        colors.setColor(QPalette::WindowText, ResolveColor(label_.CaptionColor(), theme));
        W().setPalette(colors);
    }

  private:
    TLabel& label_;
};

class MemoWidget final : public Themed<QPlainTextEdit> {
  public:
    using Themed::Themed;

  protected:
    // The frame is one pixel; the ring's inner pixel goes on the text area.
    bool event(QEvent* event) override {
        const bool handled = Themed::event(event);
        if (event->type() == QEvent::Paint) {
            // A paint of the memo itself draws its frame; of the ring's two pixels, the outer one
            // lies on that frame.
            PaintFocusRing(*this, *this, rect(), 2);
        }
        return handled;
    }
    void paintEvent(QPaintEvent* event) override {
        Themed::paintEvent(event);
        // With a one-pixel frame the width here is 2 - 1 = 1, the inner pixel that the viewport
        // would otherwise paint over.
        PaintFocusRing(*this, *viewport(), viewport()->rect(), 2 - frameWidth());
    }
    void focusInEvent(QFocusEvent* event) override {
        Themed::focusInEvent(event);
        // The ring is split between the frame and the viewport, so both are repainted; updating
        // only one would leave half a ring behind.
        update();
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        Themed::focusOutEvent(event);
        update();
        viewport()->update();
    }
};

class QtMemoPeer final : public QtWinPeer<MemoPeer, MemoWidget> {
  public:
    explicit QtMemoPeer(TMemo& memo) : QtWinPeer(memo), memo_(memo) {
        W().setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves focus to the next control instead of typing a tab into the text.
        W().setTabChangesFocus(true);
        W().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // On a theme change the memo's own colour and font are reapplied, so system colours follow
        // the new palette.
        W().restyle = [this] { SetColors(memo_.Color(), memo_.Font()); };
        W().show();
    }

    std::u16string Text() const override { return FromQString(W().toPlainText()); }

    // A caret at the start stays there, so that a screen reader user who comes to the new
    // text reads it from its first line; Qt would carry it along to the end.
    void AppendText(std::u16string_view text) override {
        // An empty memo also has its caret at 0, so the first text appended to it keeps the caret
        // at its start.
        const bool caretAtStart = W().textCursor().position() == 0;
        QTextCursor cursor(W().document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(ToQString(text));
        if (caretAtStart) {
            W().moveCursor(QTextCursor::Start);
        }
    }

    void Clear() override { W().clear(); }

    void SetScrollBars(TScrollStyle style) override {
        // Only TScrollStyle::Vertical turns the bar on. No horizontal bar is ever shown, because
        // lines wrap at the widget's width.
        W().setVerticalScrollBarPolicy(style == TScrollStyle::Vertical ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    }

    void SetColors(TColor background, const TFont& font) override {
        // Both colours are resolved against the palette in use now; restyle calls this again when
        // that palette changes.
        const QPalette theme = QGuiApplication::palette();
        QPalette colors;
        colors.setColor(QPalette::Base, ResolveColor(background, theme));
        colors.setColor(QPalette::Text, ResolveColor(font.color, theme));
        W().setPalette(colors);
        W().setFont(DesignFont(font));
    }

  private:
    TMemo& memo_;
};

class ButtonWidget final : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // Enter and the keypad's Enter click the focused button, as Space does; no button is
    // a default one, so Enter in a field stays with the field.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // click() emits clicked, and the peer's connection turns that into RaiseClick.
            click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        PaintFocusRing(*this, *this, rect());
    }
};

class QtButtonPeer final : public QtWinPeer<ButtonPeer, ButtonWidget> {
  public:
    QtButtonPeer(TButton& button, std::u16string_view caption)
        : QtWinPeer(button, ToQString(caption)) {
        // The widget is the connection's context, so the connection ends when the widget is
        // destroyed.
        QObject::connect(&W(), &QPushButton::clicked, &W(), [&button] { RaiseClick(button); });
        W().show();
    }

    std::u16string Caption() const override { return FromQString(W().text()); }

    // Any cursor other than HandPoint falls back to the cursor inherited from the parent.
    void SetCursor(TCursor cursor) override {
        if (cursor == TCursor::HandPoint) {
            W().setCursor(Qt::PointingHandCursor);
        } else {
            W().unsetCursor();
        }
    }
};

// Draws the TImage's pixel rows. scaled_ caches a resampled copy for screens with a device pixel
// ratio other than 1, and QtImagePeer clears it on each Invalidate.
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
        // At ratio 1 the QImage wraps the rows in place, with their stride, and the painter clips
        // whatever lies beyond the widget.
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
        // For example, a visible 100x50 area at a ratio of 1.5 is resampled to 150x75 device
        // pixels.
        const int shownWidth = qRound(visible.width * scale);
        const int shownHeight = qRound(visible.height * scale);
        // The copy is rebuilt after Invalidate empties it, or when the target size changes after a
        // resize or a move to a screen with another ratio.
        if (scaled_.empty() || scaledSize_ != QSize(shownWidth, shownHeight)) {
            scaled_ = ScalePixels(visible, shownWidth, shownHeight);
            scaledSize_ = QSize(shownWidth, shownHeight);
        }
        QImage shown(reinterpret_cast<const uchar*>(scaled_.data()), shownWidth, shownHeight,
                     QImage::Format_RGB32);
        // With this ratio the 150x75 image covers the same 100x50 logical area as the unscaled
        // path.
        shown.setDevicePixelRatio(scale);
        painter.drawImage(0, 0, shown);
    }

  private:
    // Lets QtImagePeer empty scaled_ when the picture changes.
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
        // The cast holds because CreateImageAccessible makes this interface only for an
        // ImageWidget.
        if (!static_cast<const ImageWidget*>(widget())->HasPicture()) {
            state.invisible = true;
        }
        return state;
    }
};

QAccessibleInterface* CreateImageAccessible(const QString& /*className*/, QObject* object) {
    // Returning null for any other object leaves it to the other factories or to Qt's default
    // interface.
    if (auto* image = dynamic_cast<ImageWidget*>(object)) {
        return new ImageAccessible(image);
    }
    return nullptr;
}

class QtImagePeer final : public QtPeer<ImagePeer, ImageWidget> {
  public:
    explicit QtImagePeer(TImage& image) : QtPeer(image, image) {
        // A function-local static runs its initializer once per process, so the factory is
        // installed once however many images are created; the comma expression gives it a bool to
        // hold.
        [[maybe_unused]] static const bool factoryInstalled =
            (QAccessible::installFactory(&CreateImageAccessible), true);
        W().show();
    }

    // Qt ignores updates of a hidden control anyway; asking costs a call per pixel.
    void Invalidate(const TRect& area) override {
        // The ObjectShow event goes out at most once per peer, on the first Invalidate. If the
        // widget is hidden at that moment, no event is sent later.
        if (!pictureReported_) {
            // The first drawing brings the picture that was not there to see.
            pictureReported_ = true;
            if (W().isVisible()) {
                QAccessibleEvent shown(&W(), QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
            }
        }
        // The cache is dropped even while the widget is hidden, so the next paint rescales from
        // the new pixels.
        W().scaled_.clear();
        if (W().isVisible()) {
            // Only the changed area is repainted, but on a scaled screen paintEvent still rebuilds
            // the whole scaled copy.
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
    // PaintFocusRing draws only while the widget has focus, so each change of focus repaints to
    // add or remove the ring.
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
        // The system's short date format sets which sections are shown, and the popup offers a
        // month calendar.
        W().setDisplayFormat(SystemShortDateFormat());
        W().setCalendarPopup(true);
        W().show();
    }

    TDateTime DateTime() const override {
        const QDateTime value = W().dateTime();
        const QDate date = value.date();
        const QTime time = value.time();
        // Fields are copied one to one, so months run 1 to 12 as in QDate.
        return {date.year(),   date.month(),  date.day(), time.hour(),
                time.minute(), time.second(), time.msec()};
    }
};

class QtTimerPeer final : public TimerPeer {
  public:
    explicit QtTimerPeer(TTimer& timer) {
        timer_.setObjectName(QString::fromStdString(timer.Name()));
        // A precise timer keeps millisecond accuracy, which Qt's coarse default does not promise.
        timer_.setTimerType(Qt::PreciseTimer);
        // timer_ is the connection's context, so ticks stop when the peer, and its timer_, is
        // destroyed.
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

// The overload is chosen by the control's type; the caller owns the new peer.
std::unique_ptr<LabelPeer> CreatePeer(TLabel& label) {
    return std::make_unique<QtLabelPeer>(label);
}

std::unique_ptr<MemoPeer> CreatePeer(TMemo& memo) {
    return std::make_unique<QtMemoPeer>(memo);
}

std::unique_ptr<ButtonPeer> CreatePeer(TButton& button, std::u16string_view caption) {
    return std::make_unique<QtButtonPeer>(button, caption);
}

std::unique_ptr<ImagePeer> CreatePeer(TImage& image) {
    return std::make_unique<QtImagePeer>(image);
}

std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value) {
    return std::make_unique<QtDateTimePickerPeer>(picker, value);
}

std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer) {
    return std::make_unique<QtTimerPeer>(timer);
}

QWidget* NativeWidget(const TControl& control) {
    // A cast to a reference throws std::bad_cast if the control's peer is not a WidgetPeer.
    return dynamic_cast<const WidgetPeer&>(control.Peer()).Widget();
}

QTimer* NativeTimer(const TTimer& timer) {
    // Throws std::bad_cast if the timer's peer is not a QtTimerPeer.
    return &dynamic_cast<QtTimerPeer&>(timer.Peer()).Native();
}
