#include "ui/qt/peer.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>

namespace qt_backend {
namespace {

class MemoWidget final : public Themed<QPlainTextEdit> {
  public:
    using Themed::Themed;

  protected:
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
        W().setLineWrapMode(QPlainTextEdit::WidgetWidth);
        W().setTabChangesFocus(true);
        W().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        W().restyle = [this] { SetColors(memo_.Color(), memo_.Font()); };
        W().show();
    }

    std::u16string Text() const override { return FromQString(W().toPlainText()); }

    void AppendText(std::u16string_view text) override {
        QTextCursor cursor(W().document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(ToQString(text));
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
