#pragma once

#include <QApplication>

#include <functional>

// An exception that escapes an event handler is reported in an error box and the event
// loop goes on, instead of the process ending.
class TApplication : public QApplication {
  public:
    using ErrorReporter = std::function<void(const QString& message)>;

    TApplication(int& argc, char** argv, ErrorReporter report = ShowErrorBox);

    bool notify(QObject* receiver, QEvent* event) override;

    static void ShowErrorBox(const QString& message);

  private:
    ErrorReporter report_;
};
