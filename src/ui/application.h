#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

class ApplicationPeer;
class TForm;

// The toolkit cannot show the program's window where it was started (no display, or one it
// cannot paint on); what() says why, in one line. Thrown by TApplication's constructor.
class StartFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Brings the toolkit up and runs its message loop. An exception that escapes an event
// handler is reported and the loop goes on.
class TApplication {
  public:
    using ErrorReporter = std::function<void(std::u16string_view message)>;

    explicit TApplication(ErrorReporter report = {});
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    void Initialize() {}
    // Shows the window and dispatches messages until it is closed or destroyed.
    void Run(TForm& mainForm);
    // Handles what is waiting, without blocking.
    void ProcessMessages();
    // The exception being handled, reported.
    void HandleException() noexcept;

    // The application of the running program: the one made last of those still alive.
    static TApplication* Current();

    ApplicationPeer& Peer() const { return *peer_; }

  private:
    ErrorReporter report_;
    std::unique_ptr<ApplicationPeer> peer_;
    TApplication* previous_;
};

// Runs the handler of an event that the toolkit raised into the control layer. This is the
// one place where what a handler throws is caught: it is reported through the
// application's error box and goes no further, neither through the toolkit's own code nor
// back to the control. Without an application there is no error box, and the program ends.
template <typename Handler> void RunEventHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        if (TApplication* application = TApplication::Current()) {
            application->HandleException();
        } else {
            std::terminate();
        }
    }
}
