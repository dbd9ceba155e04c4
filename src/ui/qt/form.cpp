#include "ui/placement.h"
#include "ui/qt/native.h"
#include "ui/qt/peer.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

namespace qt_backend {
namespace {

class QtFormPeer;

class FormWindow final : public QMainWindow {
  public:
    explicit FormWindow(QtFormPeer& peer) : peer_(peer) {}

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QtFormPeer& peer_;
};

// Naming the format spares the reader loading every image format plugin to probe the file.
QIcon ProgramIcon() {
    QImageReader reader(QStringLiteral(":/velbor.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

class QtFormPeer final : public FormPeer {
  public:
    QtFormPeer(TForm& form, std::u16string_view caption, const TRect& outer)
        : form_(form), designed_(outer), window_(std::make_unique<FormWindow>(*this)) {
        window_->setObjectName(QString::fromStdString(form.Name()));
        window_->setWindowTitle(ToQString(caption));
        window_->setWindowIcon(ProgramIcon());
        window_->setFont(DesignFont(form.Font()));
        scroller_ = new QScrollArea(window_.get());
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setWidgetResizable(true);
        client_ = new QWidget;
        scroller_->setWidget(client_);
        window_->setCentralWidget(scroller_);
        // The frame is not known until the window is shown; until then the size is the
        // client area's.
        window_->move(outer.left, outer.top);
        window_->resize(outer.width, outer.height);
    }

    QWidget* Client() const { return client_; }
    QMainWindow& Window() const { return *window_; }

    std::u16string Caption() const override { return FromQString(window_->windowTitle()); }

    TRect Bounds() const override {
        const QRect r = window_->frameGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }

    void SetBounds(const TRect& bounds) override {
        const QSize frame = window_->frameGeometry().size() - window_->size();
        window_->move(bounds.left, bounds.top);
        window_->resize(bounds.width - frame.width(), bounds.height - frame.height());
    }

    TSize ClientSize() const override { return {window_->width(), window_->height()}; }

    void Show() override {
        if (!window_->isVisible()) {
            PlaceOnItsScreen();
        }
        window_->show();
    }

    void Close() override { window_->close(); }
    bool Visible() const override { return window_->isVisible(); }

    TWinControl* ActiveControl() const override {
        const QWidget* focus = window_->focusWidget();
        if (focus == nullptr) {
            return nullptr;
        }
        for (TControl* control : form_.Controls()) {
            const QWidget* widget = NativeWindow(*control);
            if (widget != nullptr && (widget == focus || widget->isAncestorOf(focus))) {
                return dynamic_cast<TWinControl*>(control);
            }
        }
        return nullptr;
    }

    void SetScrollExtent(const TSize& extent) override {
        client_->setMinimumSize(extent.width, extent.height);
    }

    void SetStacking(const std::vector<TControl*>& bottomToTop) override {
        for (const TControl* control : bottomToTop) {
            if (QWidget* widget = NativeWindow(*control)) {
                widget->raise();
            }
        }
    }

    void SetTabOrder(const std::vector<TWinControl*>& order) override {
        // A control without a widget is passed over; its neighbours are chained.
        QWidget* previous = nullptr;
        for (const TWinControl* control : order) {
            QWidget* widget = NativeWindow(*control);
            if (widget == nullptr) {
                continue;
            }
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }

    void Resized(const QResizeEvent& event) {
        FitOuterSize();
        // Taking the designed size belongs to building the window, not to a resize request,
        // even where the window manager adjusts the size asked for.
        if (std::exchange(fitting_, false)) {
            return;
        }
        int width = event.size().width();
        int height = event.size().height();
        bool resize = true;
        RaiseCanResize(form_, width, height, resize);
    }

    void Moved() { FitOuterSize(); }

    void Shown() {
        if (std::exchange(shownOnce_, true)) {
            return;
        }
        QTimer::singleShot(0, window_.get(), [this] { FitOuterSize(); });
    }

  private:
    // The designed place holds wherever the window fits on the screen it falls on; a window
    // larger than the screen's free area is fitted to it, its client area scrolling.
    void PlaceOnItsScreen() {
        const QScreen* screen = QGuiApplication::screenAt(QPoint(designed_.left, designed_.top));
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return;
        }
        const QRect free = screen->availableGeometry();
        designed_ = PlaceOnScreen(designed_, {free.x(), free.y(), free.width(), free.height()});
        window_->move(designed_.left, designed_.top);
        window_->resize(designed_.width, designed_.height);
    }

    // The designed size includes the frame, which is known only once the window manager
    // has framed the shown window; until then Qt sizes the client area alone.
    void FitOuterSize() {
        if (!shownOnce_ || fitted_ || window_->windowState() != Qt::WindowNoState) {
            return;
        }
        // A frame may be a caption bar alone, with no side borders.
        const QSize frame = window_->frameGeometry().size() - window_->size();
        if (frame.isNull()) {
            return;
        }
        fitted_ = true;
        fitting_ = true;
        window_->resize(designed_.width - frame.width(), designed_.height - frame.height());
    }

    TForm& form_;
    TRect designed_;
    std::unique_ptr<FormWindow> window_;
    QScrollArea* scroller_ = nullptr;
    QWidget* client_ = nullptr;
    bool shownOnce_ = false;
    bool fitted_ = false;
    bool fitting_ = false;
};

void FormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    peer_.Resized(*event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    peer_.Moved();
}

void FormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    peer_.Shown();
}

} // namespace

QWidget* ClientArea(const TForm& form) {
    return static_cast<const QtFormPeer&>(form.Peer()).Client();
}

} // namespace qt_backend

std::unique_ptr<FormPeer> CreatePeer(TForm& form, std::u16string_view caption,
                                     const TRect& outerBounds) {
    return std::make_unique<qt_backend::QtFormPeer>(form, caption, outerBounds);
}

QWidget* NativeWindow(const TForm& form) {
    const auto* peer = dynamic_cast<const qt_backend::QtFormPeer*>(&form.Peer());
    return peer != nullptr ? &peer->Window() : nullptr;
}
