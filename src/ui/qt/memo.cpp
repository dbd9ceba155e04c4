#include "ui/qt/accessible_text.h"
#include "ui/qt/latin_keys.h"
#include "ui/qt/peer.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace qt_backend {
namespace {

// Qt 6.4's text box places every paragraph's lines at the top of the box for a screen
// reader (it reads the line positions of each paragraph as if it stood first), so a review
// of the screen by position (Orca's flat review) mixes the lines of the paragraphs; this one
// tells where each character is drawn.
class MemoWidget final : public Themed<QPlainTextEdit>, public DrawnCharacters {
  public:
    using Themed::Themed;

    QRect CharacterBox(int offset) const override {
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

class QtMemoPeer final : public QtWinPeer<MemoPeer, MemoWidget> {
  public:
    explicit QtMemoPeer(TMemo& memo) : QtWinPeer(memo), memo_(memo) {
        MakeTextAccessible(W());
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
