#include "ui/qt/latin_keys.h"
#include "ui/qt/peer.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace qt_backend {
namespace {

class MemoWidget final : public Themed<QPlainTextEdit> {
  public:
    using Themed::Themed;

    // The box of the character at `offset` in the viewport, where it is drawn.
    QRect CharacterBox(int offset) const {
        const QTextBlock block = document()->findBlock(offset);
        const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
        if (layout == nullptr) {
            return {};
        }
        const int inBlock = offset - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid()) {
            return {};
        }
        const QPointF top = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
        const qreal left = line.cursorToX(inBlock);
        const qreal right = inBlock + 1 <= line.textStart() + line.textLength()
                                ? line.cursorToX(inBlock + 1)
                                : left;
        return QRectF(top.x() + left, top.y() + line.y(), right - left, line.height())
            .toAlignedRect();
    }

  protected:
    // Ctrl+A and Ctrl+C under a layout without Latin letters, as in the entry fields.
    void keyPressEvent(QKeyEvent* event) override {
        if (std::optional<QKeyEvent> asLatin = AsLatinLetterKey(*event)) {
            Themed::keyPressEvent(&*asLatin);
            event->setAccepted(asLatin->isAccepted());
            return;
        }
        Themed::keyPressEvent(event);
    }
    // The frame is one pixel; the ring's inner pixel goes on the text area.
    bool event(QEvent* event) override {
        const bool handled = Themed::event(event);
        if (event->type() == QEvent::Paint) {
            PaintFocusRing(*this, *this, rect(), 2);
        }
        return handled;
    }
    void paintEvent(QPaintEvent* event) override {
        Themed::paintEvent(event);
        PaintFocusRing(*this, *viewport(), viewport()->rect(), 2 - frameWidth());
    }
    void focusInEvent(QFocusEvent* event) override {
        Themed::focusInEvent(event);
        update();
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        Themed::focusOutEvent(event);
        update();
        viewport()->update();
    }
};

// Qt 6.4's text box places every paragraph's lines at the top of the box for a screen
// reader (it reads the line positions of each paragraph as if it stood first), so a review
// of the screen by position (Orca's flat review) mixes the lines of the paragraphs. This
// one gives each character the place where it is drawn.
class MemoAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
  public:
    explicit MemoAccessible(MemoWidget* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Memo().toPlainText();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.readOnly = Memo().isReadOnly();
        state.editable = !Memo().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const QTextCursor cursor = Memo().textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Memo().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            QTextCursor cursor = Memo().textCursor();
            cursor.clearSelection();
            Memo().setTextCursor(cursor);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            QTextCursor cursor = CursorAt(start);
            cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
            Memo().setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return Memo().textCursor().position(); }
    void setCursorPosition(int position) override { Memo().setTextCursor(CursorAt(position)); }
    QString text(int start, int end) const override {
        return start <= end ? Memo().toPlainText().mid(start, end - start) : QString();
    }
    int characterCount() const override { return Memo().document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        const QRect box = Memo().CharacterBox(offset);
        return box.isNull() ? box
                            : QRect(Memo().viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inViewport = Memo().viewport()->mapFromGlobal(point);
        if (!Memo().viewport()->rect().contains(inViewport)) {
            return -1;
        }
        return Memo().cursorForPosition(inViewport).position();
    }
    void scrollToSubstring(int start, int /*end*/) override {
        setCursorPosition(start);
        Memo().ensureCursorVisible();
    }
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    // A line is a line as the box shows it, without the paragraph's end, as Qt's own.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        }
        LineAt(offset, start, end);
        if (*start == 0) {
            *start = *end = -1;
            return {};
        }
        LineAt(*start - 1, start, end);
        return text(*start, *end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        }
        LineAt(offset, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        }
        const int next = LineAt(offset, start, end);
        if (next > characterCount()) {
            *start = *end = -1;
            return {};
        }
        LineAt(next, start, end);
        return text(*start, *end);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Memo().isReadOnly()) {
            return;
        }
        QTextCursor cursor = CursorAt(start);
        cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

  private:
    MemoWidget& Memo() const { return *static_cast<MemoWidget*>(widget()); }
    int Clamped(int offset) const { return qBound(0, offset, characterCount()); }
    QTextCursor CursorAt(int offset) const {
        QTextCursor cursor(Memo().document());
        cursor.setPosition(Clamped(offset));
        return cursor;
    }
    // The shown line at `offset`, [start, end); returns where the next line starts.
    int LineAt(int offset, int* start, int* end) const {
        const QTextDocument& document = *Memo().document();
        QTextBlock block = document.findBlock(Clamped(offset));
        if (!block.isValid()) {
            block = document.lastBlock();
        }
        const int inBlock = qBound(0, Clamped(offset) - block.position(), block.length() - 1);
        const QTextLayout* layout = block.layout();
        const QTextLine line =
            layout != nullptr ? layout->lineForTextPosition(inBlock) : QTextLine();
        if (!line.isValid()) {
            *start = block.position();
            *end = block.position() + block.length() - 1;
        } else {
            *start = block.position() + line.textStart();
            *end = *start + line.textLength();
        }
        const int paragraphEnd = block.position() + block.length() - 1;
        if (*end == paragraphEnd) {
            // An empty line is its paragraph's end, as GTK's are: a range of no characters
            // has no place on screen for Qt's bridge, and Orca 48's review by position took
            // it for a line above the box and began below it.
            if (*start == *end && *end < characterCount()) {
                ++*end;
            }
            return paragraphEnd + 1;
        }
        // A wrapped line ends before the blank it wraps at: Qt's bridge measures a range
        // with the character after it, which here stands on the next line, and a line two
        // lines high runs into its neighbours in a review by position.
        const int next = *end;
        if (*end > *start && document.characterAt(*end - 1).isSpace()) {
            --*end;
        }
        return next;
    }
};

QAccessibleInterface* CreateMemoAccessible(const QString& /*className*/, QObject* object) {
    if (auto* memo = dynamic_cast<MemoWidget*>(object)) {
        return new MemoAccessible(memo);
    }
    return nullptr;
}

class QtMemoPeer final : public QtWinPeer<MemoPeer, MemoWidget> {
  public:
    explicit QtMemoPeer(TMemo& memo) : QtWinPeer(memo), memo_(memo) {
        // Qt asks the factories only once the application exists, which the controls need.
        [[maybe_unused]] static const bool factoryInstalled =
            (QAccessible::installFactory(&CreateMemoAccessible), true);
        // Qt keeps the first interface made for an object; one made before is Qt's own.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&W())));
        W().setLineWrapMode(QPlainTextEdit::WidgetWidth);
        W().setTabChangesFocus(true);
        W().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        W().restyle = [this] { SetColors(memo_.Color(), memo_.Font()); };
        W().show();
    }

    std::u16string Text() const override { return FromQString(W().toPlainText()); }

    // A caret at the start stays there, so that a screen reader user who comes to the new
    // text reads it from its first line; Qt would carry it along to the end.
    void AppendText(std::u16string_view text) override {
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
        W().setVerticalScrollBarPolicy(style == TScrollStyle::Vertical ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    }

    void SetColors(TColor background, const TFont& font) override {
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

} // namespace
} // namespace qt_backend

std::unique_ptr<MemoPeer> CreatePeer(TMemo& memo) {
    return std::make_unique<qt_backend::QtMemoPeer>(memo);
}
