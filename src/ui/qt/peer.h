#pragma once

#include "ui/controls.h"
#include "ui/peers.h"

#include <QAccessible>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

// Shared by the Qt peers; not part of the control layer's interface.
namespace qt_backend {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A fixed colour as it stands; a desktop colour from the current theme.
QColor ResolveColor(TColor color, const QPalette& theme);

// A sans font with Cyrillic that the README's commands install, close to the designed small
// bitmap sans; the pixel height is the designed character height.
QFont DesignFont(const TFont& font);

// The widget of a control, for the form and for tests.
class WidgetPeer {
  public:
    virtual ~WidgetPeer() = default;
    virtual QWidget* Widget() const = 0;
};

// The client area of a form's window, where its controls live.
QWidget* ClientArea(const TForm& form);

// What every control does the same way with its widget. The widget is a child of the
// form's client area, which would delete it too; the peer deletes it first.
template <typename Base, typename Native> class QtPeer : public Base, public WidgetPeer {
  public:
    template <typename... Args>
    explicit QtPeer(const TControl& control, Args&&... args)
        : widget_(new Native(std::forward<Args>(args)..., ClientArea(control.Owner()))) {
        widget_->setObjectName(QString::fromStdString(control.Name()));
    }
    ~QtPeer() override { delete widget_.data(); }

    QWidget* Widget() const override { return widget_; }
    Native& W() const { return *widget_; }

    TRect Bounds() const override {
        const QRect r = widget_->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    void SetBounds(const TRect& b) override {
        widget_->setGeometry(b.left, b.top, b.width, b.height);
    }
    bool Visible() const override { return !widget_->isHidden(); }
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    void SetAccessibleName(std::u16string_view name, std::u16string_view description) override {
        widget_->setAccessibleName(ToQString(name));
        widget_->setAccessibleDescription(ToQString(description));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announcements came with Qt 6.8. Before, Qt tells the desktop's accessibility bus of
    // no live region (it gives no object attributes) and passes on no alert, and a screen
    // reader speaks a field's text event only where the field has the focus.
    void SetPoliteLiveRegion() override {
        if constexpr (std::is_base_of_v<QLineEdit, Native>) {
            QLineEdit* field = widget_;
            QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
                QAccessibleAnnouncementEvent announcement(field, field->accessibleName() +
                                                                     QStringLiteral(": ") + text);
                QAccessible::updateAccessibility(&announcement);
            });
        }
    }
#endif

  private:
    QPointer<Native> widget_;
};

template <typename Base, typename Native> class QtWinPeer : public QtPeer<Base, Native> {
  public:
    using QtPeer<Base, Native>::QtPeer;

    void SetFocus() override { this->W().setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return this->W().hasFocus(); }
};

// Calls `restyle` when the desktop's theme changes, so colours taken from it follow.
template <typename Widget> class Themed : public Widget {
  public:
    using Widget::Widget;
    std::function<void()> restyle;

  protected:
    void changeEvent(QEvent* event) override {
        Widget::changeEvent(event);
        if (event->type() == QEvent::ApplicationPaletteChange && restyle) {
            restyle();
        }
    }
};

// A frame of the theme's window text colour, `width` pixels wide just inside `area` of
// `surface`, while `owner` has the keyboard focus: the style's own focus frame differs too
// little from the unfocused control to be seen.
void PaintFocusRing(const QWidget& owner, QWidget& surface, const QRect& area, int width = 2);

} // namespace qt_backend
