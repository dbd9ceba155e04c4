#include "ui/qt/shown_state.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace qt_backend {
namespace {

QAccessible::UpdateHandler previousHandler = nullptr;

// On the connection Qt's accessibility bridge opened (by the name it gives it), so that the
// event comes from the application that owns the object.
void SendVisible(QAccessibleInterface& object) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        return;
    }
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(&object));
    QDBusMessage message = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    const int visible = object.state().invisible ? 0 : 1;
    message << QStringLiteral("visible") << visible << 0 << QVariant::fromValue(QDBusVariant(0))
            << QVariantMap();
    bus.send(message);
}

void PassOn(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
    } else {
        // Back to the way Qt would take without a handler, for this one event.
        const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(self);
    }
    if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide) {
        if (QAccessibleInterface* object = event->accessibleInterface();
            object != nullptr && object->isValid() && object->role() != QAccessible::Application) {
            SendVisible(*object);
        }
    }
}

} // namespace

void TellVisibilityWithShowing() {
    [[maybe_unused]] static const bool installed =
        (previousHandler = QAccessible::installUpdateHandler(&PassOn), true);
}

} // namespace qt_backend
