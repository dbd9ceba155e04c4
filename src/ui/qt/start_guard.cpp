#include "ui/qt/start_guard.h"

#include "ui/application.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qt_backend {
namespace {

// Not a directory: Qt can make nothing in it.
constexpr char kNoDirectory[] = "/dev/null";

// Below this Qt has no image format for the screen, and its first paint crashes.
constexpr int kLeastColourDepth = 15;

void Print(const QString& line) {
    std::fprintf(stderr, "velbor: %s\n", qPrintable(line));
}

// Qt takes any number; at 0 or less the window is one pixel, which no one sees.
void DropAScaleFactorBelowZero() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        return;
    }
    const QString text = qEnvironmentVariable("QT_SCALE_FACTOR");
    bool number = false;
    const double factor = text.toDouble(&number);
    if (number && !(factor > 0 && std::isfinite(factor))) {
        Print(
            QStringLiteral("QT_SCALE_FACTOR=%1 ignored: a scale factor must be above 0").arg(text));
        qunsetenv("QT_SCALE_FACTOR");
    }
}

QString XDisplay() {
    return QStringLiteral("the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
}

// Why the platform Qt was to start on failed.
QString WhyNoPlatform(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return QStringLiteral("cannot connect to an X display: no DISPLAY is set");
        }
        return QStringLiteral("cannot connect to ") + XDisplay();
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("cannot connect to the Wayland display \"%1\"")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")));
    }
    return QStringLiteral("cannot start the Qt platform \"%1\" named by QT_QPA_PLATFORM")
        .arg(platform);
}

// The platforms are those QT_QPA_PLATFORM names, or the desktop's.
QString WhyNoPlatform() {
    QStringList platforms;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            platforms << QStringLiteral("wayland");
        }
        platforms << QStringLiteral("xcb");
    } else {
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    }
    QStringList reasons;
    for (const QString& platform : platforms) {
        // Options follow the name after a colon.
        reasons << WhyNoPlatform(platform.section(u':', 0, 0));
    }
    return reasons.join(QLatin1String("; "));
}

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// A message handler is a plain function: what the guard holds lives here, from its start
// to Started, on the one thread that makes the application.
struct Held {
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> messages;
    bool temporaryHidden = false;
    std::optional<QByteArray> temporary; // TMPDIR, where it was set
};
Held held;

// Where the session names no runtime directory, Qt's start makes one in the temporary
// directory, only to look there for a sandbox's file, which such a session cannot have.
// While Qt starts, it has no temporary directory.
void HideTheTemporaryDirectory() {
    if (qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(u'/')) {
        return;
    }
    held.temporary =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    held.temporaryHidden = true;
    qputenv("TMPDIR", kNoDirectory);
}

void GiveBackTheTemporaryDirectory() {
    if (!std::exchange(held.temporaryHidden, false)) {
        return;
    }
    if (held.temporary) {
        qputenv("TMPDIR", *held.temporary);
    } else {
        qunsetenv("TMPDIR");
    }
}

void PassOn(const HeldMessage& message) {
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    held.previous(message.type, context, message.text);
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    HeldMessage message{type,
                        context.file != nullptr ? context.file : "",
                        context.line,
                        context.function != nullptr ? context.function : "",
                        context.category != nullptr ? context.category : "",
                        text};
    if (type != QtFatalMsg) {
        // Qt's complaints of the directory it was given instead of the temporary one.
        const bool aboutNoDirectory = text.startsWith(QLatin1String("QStandardPaths:")) &&
                                      text.contains(QLatin1String(kNoDirectory));
        if (!aboutNoDirectory) {
            held.messages.push_back(std::move(message));
        }
        return;
    }
    // Qt's page of hints stays for whoever asked for its plugins' story.
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
        for (const HeldMessage& earlier : held.messages) {
            PassOn(earlier);
        }
        Print(text);
    }
    if (text.contains(QLatin1String("platform plugin"))) {
        Print(WhyNoPlatform());
    } else {
        Print(text.section(u'\n', 0, 0));
    }
    // Qt would abort on return; nothing of the program has started to clean up after.
    std::_Exit(1);
}

void StopHolding() {
    if (held.previous == nullptr) {
        return;
    }
    qInstallMessageHandler(held.previous);
    for (const HeldMessage& message : held.messages) {
        PassOn(message);
    }
    held.messages.clear();
    held.previous = nullptr;
}

} // namespace

StartGuard::StartGuard() {
    DropAScaleFactorBelowZero();
    HideTheTemporaryDirectory();
    held.previous = qInstallMessageHandler(HoldWhileStarting);
}

StartGuard::~StartGuard() {
    GiveBackTheTemporaryDirectory();
    StopHolding();
}

void StartGuard::Started() {
    GiveBackTheTemporaryDirectory();
    StopHolding();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && screen->depth() < kLeastColourDepth) {
        const QString where = QGuiApplication::platformName() == QLatin1String("xcb")
                                  ? XDisplay()
                                  : QStringLiteral("the screen");
        throw StartFailure(QStringLiteral("%1 has %2-bit colour; velbor needs at least %3-bit")
                               .arg(where)
                               .arg(screen->depth())
                               .arg(kLeastColourDepth)
                               .toStdString());
    }
}

} // namespace qt_backend
