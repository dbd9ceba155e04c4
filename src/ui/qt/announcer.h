#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

class QObject;
class QWidget;

namespace qt_backend {

// Tells a screen reader a message while the keyboard focus stays where it is. Of a quick
// run of messages (one a key while the user types) only the last is spoken, once the run
// pauses, so that the user never hears a backlog of answers to numbers already typed over.
class Announcer final {
  public:
    // The control the messages are about.
    explicit Announcer(QWidget& source);
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    ~Announcer();

    void Say(const QString& message);

  private:
    void Speak();

    QWidget& source_;
    QTimer settle_;
    QString message_;
    // The hidden object that carries the message where Qt has no announcement to send.
    QPointer<QObject> notice_;
};

} // namespace qt_backend
