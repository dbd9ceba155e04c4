#include "ui/controls.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    FitCaption();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitCaption();
    }
}

// The designed sizes suit the designed font; with a stand-in font a caption may need a
// few pixels more, and the label grows rather than cut it. Trailing blanks show nothing
// and need no room.
void TLabel::FitCaption() {
    const QString caption = text();
    qsizetype visible = caption.size();
    while (visible > 0 && caption[visible - 1] == QChar(u' ')) {
        --visible;
    }
    const QFontMetrics metrics(font());
    resize(std::max(width(), metrics.horizontalAdvance(caption.left(visible))),
           std::max(height(), metrics.height()));
}

void TLabel::SetColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's default of 32767 characters would cut long input short.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
}

void TEdit::SetText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    // A text set by the program is shown from its start, as edit fields do; Qt would
    // scroll to its end, hiding the leading digits of a long result.
    setCursorPosition(0);
}

// Undo twice gets back the text undone, as the single-step undo of an edit field does.
void TEdit::UndoLastEdit() {
    if (undoText_.isNull()) {
        return;
    }
    const QString current = text();
    SetText(undoText_);
    undoText_ = current;
}

template <typename Edit> void TEdit::UserEdit(Edit edit) {
    const QString before = text();
    edit();
    if (text() != before) {
        undoText_ = before;
    }
    ForgetEditHistory();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Undo) {
        UndoLastEdit();
        event->accept();
        return;
    }
    UserEdit([this, event] { QLineEdit::keyPressEvent(event); });
}

namespace {

// The standard menu's Undo entry, known by the shortcut its text shows.
QAction* UndoAction(const QMenu& menu) {
    const QString shortcut =
        QChar(u'\t') + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith(shortcut)) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// Qt's menu would offer Undo from the history this field does not keep.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* undo = UndoAction(*menu)) {
        undo->disconnect();
        undo->setEnabled(!undoText_.isNull());
        connect(undo, &QAction::triggered, this, &TEdit::UndoLastEdit);
    }
    UserEdit([&menu, event] { menu->exec(event->globalPos()); });
    event->accept();
}

// Setting the same text empties Qt's undo history; the selection is put back after it.
void TEdit::ForgetEditHistory() {
    if (!isUndoAvailable() && !isRedoAvailable()) {
        return;
    }
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    {
        const QSignalBlocker blocker(this);
        setText(text());
    }
    if (length > 0) {
        // A selection made leftwards keeps its cursor at the start.
        if (cursor == start) {
            setSelection(start + length, -length);
        } else {
            setSelection(start, length);
        }
    } else {
        setCursorPosition(cursor);
    }
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetScrollBars(ScrollStyle::None);
}

void TMemo::Lines_Add(const QString& line) {
    // Each line ends with a line break, so an empty line added first still counts and
    // text typed by the user without a final break keeps a line of its own.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QString text = toPlainText();
    QString insert;
    if (!text.isEmpty() && !text.endsWith(QChar(u'\n'))) {
        insert += QChar(u'\n');
    }
    insert += line;
    insert += QChar(u'\n');
    cursor.insertText(insert);
}

void TMemo::Lines_Clear() {
    clear();
}

QStringList TMemo::Lines() const {
    QStringList lines = toPlainText().split(QChar(u'\n'));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void TMemo::SetScrollBars(ScrollStyle style) {
    scrollBars_ = style;
    setVerticalScrollBarPolicy(style == ScrollStyle::Vertical ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetColors(const QColor& background, const QColor& text) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, background);
    colors.setColor(QPalette::Text, text);
    setPalette(colors);
}

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::LoadPicture(const QImage& picture) {
    pendingPicture_ = nullptr;
    canvas_ = picture.convertToFormat(QImage::Format_RGB32);
    CachePixels();
    update();
}

void TImage::LoadPictureOnFirstUse(PictureSource source) {
    canvas_ = QImage();
    pixels_ = nullptr;
    pendingPicture_ = std::move(source);
    update();
}

const QImage& TImage::Picture() const {
    return CanvasImage();
}

QImage& TImage::CanvasImage() const {
    if (pendingPicture_) {
        const PictureSource source = std::exchange(pendingPicture_, nullptr);
        canvas_ = source().convertToFormat(QImage::Format_RGB32);
        CachePixels();
    }
    if (canvas_.isNull()) {
        canvas_ = QImage(width(), height(), QImage::Format_RGB32);
        canvas_.fill(Qt::white);
        CachePixels();
    }
    return canvas_;
}

void TImage::CachePixels() const {
    pixels_ = reinterpret_cast<const QRgb*>(canvas_.constBits());
    pixelsPerLine_ = canvas_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    canvasWidth_ = canvas_.width();
    canvasHeight_ = canvas_.height();
}

int TImage::Width() const {
    return CanvasImage().width();
}
int TImage::Height() const {
    return CanvasImage().height();
}

velbor::TColor TImage::Pixel(int x, int y) const {
    if (pixels_ == nullptr) {
        CanvasImage();
    }
    if (x < 0 || y < 0 || x >= canvasWidth_ || y >= canvasHeight_) {
        return 0xFFFFFFFFu;
    }
    const QRgb rgb = pixels_[y * pixelsPerLine_ + x];
    return velbor::RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TImage::SetPixel(int x, int y, velbor::TColor color) {
    // As in Pixel: the cached size and pointer stand for the canvas once it exists.
    if (pixels_ == nullptr) {
        CanvasImage();
    }
    if (x < 0 || y < 0 || x >= canvasWidth_ || y >= canvasHeight_) {
        return;
    }
    uchar* const line = canvas_.scanLine(y);
    reinterpret_cast<QRgb*>(line)[x] =
        qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    // Writing detaches an image shared with a copy of Picture(), which moves the pixels.
    if (line != reinterpret_cast<const uchar*>(pixels_ + y * pixelsPerLine_)) {
        CachePixels();
    }
    // Qt ignores updates of a hidden control anyway; asking costs a call per pixel.
    if (isVisible()) {
        update(x, y, 1, 1);
    }
}

void TImage::paintEvent(QPaintEvent*) {
    if (!HasPicture()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, CanvasImage());
}

TTimer::TTimer(int intervalMs, QObject* parent) : QTimer(parent) {
    setTimerType(Qt::PreciseTimer);
    setInterval(intervalMs);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled) {
        start();
    } else {
        stop();
    }
}

TDateTimePicker::TDateTimePicker(const QDateTime& value, QWidget* parent)
    : QDateTimeEdit(value, parent) {
    setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    setCalendarPopup(true);
}
