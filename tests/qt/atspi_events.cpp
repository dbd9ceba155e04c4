// Listens on the accessibility bus as a screen reader does, and prints what the programs
// on it report, one line an event, until it is ended:
//   <event> <detail> <number> <name of the object>|<text the event carries>
// The first line, "listening", comes once the registry has taken the listener.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Turns each accessibility event signal it is handed into one printed line, asking the sending
// program for the object's name.
class Listener : public QObject {
    Q_OBJECT

  public:
    explicit Listener(const QDBusConnection& bus) : bus_(bus) {}

  public slots:
    void Report(const QDBusMessage& event) {
        const QList<QVariant> arguments = event.arguments();
        // An event carries its detail string first, its first number second and its data as a
        // variant fourth; a missing argument yields an empty value, and data that is not a string
        // prints as nothing.
        const QVariant data = arguments.value(3).value<QDBusVariant>().variant();
        const QString text = data.typeId() == QMetaType::QString ? data.toString() : QString();
        const QString line = event.member() + u' ' + arguments.value(0).toString() + u' ' +
                             QString::number(arguments.value(1).toInt()) + u' ' +
                             NameOf(event.service(), event.path()) + u'|' + text;
        std::printf("%s\n", line.toUtf8().constData());
        // Flushed at once so a reader on a pipe sees each event as it comes.
        std::fflush(stdout);
    }

  private:
    QString NameOf(const QString& program, const QString& object) const {
        QDBusMessage get = QDBusMessage::createMethodCall(
            program, object, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
        // A blocking property call, waiting at most 2000 ms, made while the event is reported; on
        // an error or timeout the reply has no arguments and the name comes out empty.
        const QDBusMessage reply = bus_.call(get, QDBus::Block, 2000);
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    QDBusConnection bus_;
};

} // namespace

// Exits with 2 on wrong usage, and with 1 when the bus cannot be reached or the registry refuses.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <accessibility bus address>\n", argv[0]);
        return 2;
    }
    const QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "cannot connect to %s\n", argv[1]);
        return 1;
    }
    Listener listener(bus);
    // Each of these four object event signals, from any sender and path, goes to Report.
    for (const char* event : {"StateChanged", "TextChanged", "PropertyChange", "Announcement"}) {
        QDBusConnection(bus).connect(
            QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
            QString::fromLatin1(event), &listener, SLOT(Report(QDBusMessage)));
    }
    QDBusMessage subscribe = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    // Registers for every object event with the registry; the slots are connected before this
    // call.
    subscribe << QStringLiteral("object:") << QStringList() << QString();
    const QDBusMessage reply = QDBusConnection(bus).call(subscribe);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "the registry refused: %s\n",
                     reply.errorMessage().toUtf8().constData());
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "atspi_events.moc"
