/*
 * Keeps a process-wide pointer to the newest live application, stacked so that destroying it
 * brings back the one made before. Run and message pumping go to the toolkit peer. HandleException
 * turns the exception being handled into UTF-16 text for the reporter or the peer's error box.
 */
#include "ui/application.h"

#include "ui/peers.h"
#include "ui/text.h"

#include <exception>
#include <string>
#include <utility>

namespace {

TApplication*& CurrentApplication() {
    static TApplication* application = nullptr;
    return application;
}

} // namespace

TApplication::TApplication(ErrorReporter report)
    : report_(std::move(report)), peer_(CreatePeer(*this)),
      previous_(std::exchange(CurrentApplication(), this)) {}

TApplication::~TApplication() {
    CurrentApplication() = previous_;
}

TApplication* TApplication::Current() {
    return CurrentApplication();
}

void TApplication::Run(TForm& mainForm) {
    peer_->Run(mainForm);
}

void TApplication::ProcessMessages() {
    peer_->ProcessMessages();
}

void TApplication::HandleException() noexcept {
    std::u16string message;
    try {
        // Rethrows the active exception so it can be caught by type, so this must run inside a
        // catch block.
        throw;
    } catch (const std::exception& error) {
        message = Utf16FromUtf8(error.what());
    } catch (...) {
        message = u"Unknown error";
    }
    try {
        if (report_) {
            report_(message);
        } else {
            peer_->ShowError(message);
        }
    } catch (...) {
        // Reporting must not end the program it reports for.
    }
}
