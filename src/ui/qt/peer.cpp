#include "ui/qt/peer.h"

#include "ui/qt/native.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPen>

namespace qt_backend {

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

QFont DesignFont(const TFont& font) {
    // One family: with a second one named, Qt asks fontconfig at once for the fallback
    // fonts of every script the window writes in, though these fonts lack no character
    // the window shows.
    static const QString family =
        QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))
            ? QStringLiteral("Liberation Sans")
            : QStringLiteral("DejaVu Sans");
    QFont result(family);
    result.setPixelSize(font.height);
    return result;
}

// The window text colour stands far from every background the theme gives the controls,
// and from the fixed colours of the panel.
void PaintFocusRing(const QWidget& owner, QWidget& surface, const QRect& area, int width) {
    if (!owner.hasFocus()) {
        return;
    }
    QPainter painter(&surface);
    QPen pen(owner.palette().color(QPalette::WindowText));
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = width / 2.0;
    painter.drawRect(QRectF(area).adjusted(inset, inset, -inset, -inset));
}

} // namespace qt_backend

QWidget* NativeWindow(const TControl& control) {
    const auto* peer = dynamic_cast<const qt_backend::WidgetPeer*>(&control.Peer());
    return peer != nullptr ? peer->Widget() : nullptr;
}
