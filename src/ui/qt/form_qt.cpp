#include "ui/placement.h"
#include "ui/platform.h"
#include "ui/qt/native.h"
#include "ui/qt/peer.h"
#include "ui/qt/short_date_pattern.h"
#include "ui/text.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QResource>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QTranslator>

#include <xcb/xproto.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>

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
            const QWidget* widget = NativeWidget(*control);
            if (widget == focus || widget->isAncestorOf(focus)) {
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
            NativeWidget(*control)->raise();
        }
    }

    void SetTabOrder(const std::vector<TWinControl*>& order) override {
        for (std::size_t i = 1; i < order.size(); ++i) {
            QWidget::setTabOrder(NativeWidget(*order[i - 1]), NativeWidget(*order[i]));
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

// Another client may destroy the window (xdotool windowclose); Qt would go on without it.
class DestroyedWindowWatch final : public QAbstractNativeEventFilter {
  public:
    explicit DestroyedWindowWatch(const QWidget& window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
            static_cast<const xcb_destroy_notify_event_t*>(message)->window ==
                window_.internalWinId()) {
            QCoreApplication::quit();
        }
        return false;
    }

  private:
    const QWidget& window_;
};

class QtApplicationPeer final : public ApplicationPeer {
  public:
    QtApplicationPeer() : application_(argc_, argv_) {
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.velbor"));
        // Qt's own texts (the fields' menu, the calendar) in the user's language, where
        // the translations are installed; English otherwise.
        if (translator_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&translator_);
        }
    }

    void Run(TForm& mainForm) override {
        mainForm.Show();
        const QWidget& window = *NativeWindow(mainForm);
        DestroyedWindowWatch watch(window);
        application_.installNativeEventFilter(&watch);
        QApplication::exec();
        application_.removeNativeEventFilter(&watch);
    }

    void ProcessMessages() override { QCoreApplication::processEvents(); }

    void ShowError(std::u16string_view message) override {
        QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                              ToQString(message));
    }

  private:
    // The program takes no command line; Qt gets only the program name.
    int argc_ = 1;
    char name_[7] = "velbor";
    char* argv_[2] = {name_, nullptr};
    QApplication application_;
    QTranslator translator_;
};

} // namespace

QWidget* ClientArea(const TForm& form) {
    return static_cast<const QtFormPeer&>(form.Peer()).Client();
}

} // namespace qt_backend

using namespace qt_backend;

std::unique_ptr<FormPeer> CreatePeer(TForm& form, std::u16string_view caption,
                                     const TRect& outerBounds) {
    return std::make_unique<QtFormPeer>(form, caption, outerBounds);
}

std::unique_ptr<ApplicationPeer> CreatePeer(TApplication& /*application*/) {
    return std::make_unique<QtApplicationPeer>();
}

QWidget* NativeWindow(const TForm& form) {
    return &static_cast<const QtFormPeer&>(form.Peer()).Window();
}

namespace {

// Whether Qt has regional data for the locale named for the user's dates, found as the C
// library finds it.
bool QtKnowsTheUsersTimeLocale() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) {
            return QLocale(QString::fromLocal8Bit(name)).language() != QLocale::C;
        }
    }
    return false;
}

// Where the C library has no locale for the user's settings.
QString FallBackShortDateFormat() {
    if (QtKnowsTheUsersTimeLocale()) {
        return QLocale::system().dateFormat(QLocale::ShortFormat);
    }
    return QString::fromStdString(*velbor::QtDateFormatFromPattern(velbor::kNoRegionPattern));
}

} // namespace

// The C library's pattern where it has one for the user's settings, as the rest of the
// desktop shows dates; Qt's own tables otherwise; where neither knows a region, the
// program's own.
QString SystemShortDateFormat() {
    if (const std::optional<std::string> format = velbor::SystemShortDateQtFormat()) {
        return QString::fromStdString(*format);
    }
    return FallBackShortDateFormat();
}

// The clock read and the text made afresh at every call. localtime_r, unlike Qt's date,
// does not look at the time zone file again each time: a thousand calls a second would
// cost a thousand file system look-ups. The user's locale is opened once: the environment
// that names it is the process's own and stays as it was at start.
std::u16string SystemShortDate() {
    static const velbor::SystemShortDateWriter writer;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (const std::optional<std::string> text = writer.Write(local)) {
        return Utf16FromUtf8(*text);
    }
    static const QString format = FallBackShortDateFormat();
    const QDate today(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return FromQString(QLocale::system().toString(today, format));
}

std::span<const std::byte> BuiltInResource(std::string_view name) {
    const QResource resource(QStringLiteral(":/builtin/") +
                             QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return {reinterpret_cast<const std::byte*>(resource.data()),
            static_cast<std::size_t>(resource.size())};
}
