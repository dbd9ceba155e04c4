#include "ui/qt/native.h"
#include "ui/qt/peer.h"
#include "ui/qt/shown_state.h"
#include "ui/qt/start_guard.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <xcb/xproto.h>

#include <memory>

namespace qt_backend {
namespace {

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
        startGuard_.Started();
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.velbor"));
        TellVisibilityWithShowing();
        // Qt's own texts (the fields' menu, the calendar) in the user's language, where
        // the translations are installed; English otherwise.
        if (translator_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&translator_);
        }
    }

    void Run(TForm& mainForm) override {
        mainForm.Show();
        const QWidget* window = NativeWindow(mainForm);
        if (window == nullptr) {
            // Another backend's form: no window here to wait for.
            return;
        }
        DestroyedWindowWatch watch(*window);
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
    StartGuard startGuard_;
    QApplication application_;
    QTranslator translator_;
};

} // namespace
} // namespace qt_backend

std::unique_ptr<ApplicationPeer> CreatePeer(TApplication& /*application*/) {
    return std::make_unique<qt_backend::QtApplicationPeer>();
}
