/*
 * Builds the Qt peer of a label: a QLabel in the form's client area, set once to fill its
 * background and show top-left plain text without wrapping. Restyle copies the label's caption,
 * font and colours onto it, both at construction and through the Themed hook whenever the
 * application palette changes, so theme colours follow the desktop.
 */
#include "ui/qt/peer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QtMath>

#include <memory>

namespace qt_backend {
namespace {

class QtLabelPeer final : public QtPeer<LabelPeer, Themed<QLabel>> {
  public:
    explicit QtLabelPeer(TLabel& label) : QtPeer(label), label_(label) {
        W().setAutoFillBackground(true);
        W().setAlignment(Qt::AlignLeft | Qt::AlignTop);
        W().setWordWrap(false);
        W().setTextFormat(Qt::PlainText);
        // The capture of this holds because the peer deletes its widget in its own destructor.
        W().restyle = [this] { Restyle(); };
        W().show();
        Restyle();
    }

    TSize TextExtent(std::u16string_view text, const TFont& font) const override {
        // Rounded up from the exact advance, which a scaled screen shows in full.
        const QFontMetricsF metrics(DesignFont(font));
        // An advance of 40.3 pixels gives a width of 41.
        return {qCeil(metrics.horizontalAdvance(ToQString(text))), qCeil(metrics.height())};
    }

    void Restyle() override {
        W().setText(ToQString(label_.Caption()));
        W().setFont(DesignFont(label_.Font()));
        const QPalette theme = QGuiApplication::palette();
        // Only the background and text roles are set.
        QPalette colors;
        colors.setColor(QPalette::Window, ResolveColor(label_.Color(), theme));
        colors.setColor(QPalette::WindowText, ResolveColor(label_.CaptionColor(), theme));
        W().setPalette(colors);
    }

  private:
    TLabel& label_;
};

} // namespace
} // namespace qt_backend

std::unique_ptr<LabelPeer> CreatePeer(TLabel& label) {
    return std::make_unique<qt_backend::QtLabelPeer>(label);
}
