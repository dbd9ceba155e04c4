#include "ui/qt/peer.h"

#include <QKeyEvent>
#include <QPushButton>

#include <memory>

namespace qt_backend {
namespace {

class ButtonWidget final : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // Enter and the keypad's Enter click the focused button, as Space does; no button is
    // a default one, so Enter in a field stays with the field.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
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
        QObject::connect(&W(), &QPushButton::clicked, &W(), [&button] { RaiseClick(button); });
        W().show();
    }

    std::u16string Caption() const override { return FromQString(W().text()); }

    void SetCursor(TCursor cursor) override {
        if (cursor == TCursor::HandPoint) {
            W().setCursor(Qt::PointingHandCursor);
        } else {
            W().unsetCursor();
        }
    }
};

} // namespace
} // namespace qt_backend

std::unique_ptr<ButtonPeer> CreatePeer(TButton& button, std::u16string_view caption) {
    return std::make_unique<qt_backend::QtButtonPeer>(button, caption);
}
