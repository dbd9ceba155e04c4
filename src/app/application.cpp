/*
 * Passes every event through notify so that an exception escaping a handler reaches the reporter
 * given at construction as text. By default that reporter is a critical message box over the
 * active window.
 */
#include "app/application.h"

#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& argc, char** argv, ErrorReporter report)
    : QApplication(argc, argv), report_(std::move(report)) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        report_(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report_(QStringLiteral("Unknown error"));
    }
    // Reached only after a report: the event counts as not handled.
    return false;
}

void TApplication::ShowErrorBox(const QString& message) {
    QMessageBox::critical(activeWindow(), applicationName(), message);
}
