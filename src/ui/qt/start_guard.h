#pragma once

namespace qt_backend {

// Qt's start, where the environment would have it end in a crash or a window no one sees.
// Made just before the application object, it first sets right what Qt would misread: a
// scale factor of 0 or less is dropped with a warning, and where the session names no
// runtime directory Qt is kept from making one in the temporary directory at every start.
// Then, until Started, it holds Qt's messages: where Qt reaches no display it ends the
// process after a page of hints, and this ends it instead with one line that names the
// display, and exit code 1.
class StartGuard {
  public:
    StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
    ~StartGuard();

    // The application object exists: Qt's messages go out again, those held first. Throws
    // StartFailure (ui/application.h) where Qt cannot paint on the screen.
    void Started();
};

} // namespace qt_backend
