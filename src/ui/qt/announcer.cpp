#include "ui/qt/announcer.h"
#include "ui/announcement.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

namespace qt_backend {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 Qt sends the accessibility bus no announcement, and a screen reader speaks
// a text change only of the control that has the focus. What it does speak wherever the
// focus is: a notification appearing, by its name. So the message is the name of a
// notification that nothing draws, shown to the screen reader anew for each message.
class Notice final : public QObject {
  public:
    explicit Notice(QWidget& source) : QObject(&source), source_(source) {}

    QWidget& Source() const { return source_; }
    QString message;

  private:
    QWidget& source_;
};

class NoticeAccessible final : public QAccessibleInterface {
  public:
    explicit NoticeAccessible(Notice* notice) : notice_(notice) {}

    bool isValid() const override { return !notice_.isNull(); }
    QObject* object() const override { return notice_; }
    QAccessibleInterface* parent() const override {
        return notice_ ? QAccessible::queryAccessibleInterface(notice_->Source().window())
                       : nullptr;
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return notice_ && kind == QAccessible::Name ? notice_->message : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QPointer<Notice> notice_;
};

QAccessibleInterface* CreateNoticeAccessible(const QString& /*className*/, QObject* object) {
    if (auto* notice = dynamic_cast<Notice*>(object)) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}
#endif

} // namespace

Announcer::Announcer(QWidget& source) : source_(source) {
    settle_.setSingleShot(true);
    settle_.setInterval(kAnnouncementPauseMs);
    QObject::connect(&settle_, &QTimer::timeout, &settle_, [this] { Speak(); });
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt asks the factories only once the application exists, which the controls need too.
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(&CreateNoticeAccessible), true);
    notice_ = new Notice(source_);
#endif
}

Announcer::~Announcer() {
    delete notice_.data();
}

void Announcer::Say(const QString& message) {
    message_ = message;
    settle_.start();
}

void Announcer::Speak() {
    if (!QAccessible::isActive()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&source_, message_);
    QAccessible::updateAccessibility(&announcement);
#else
    auto* notice = static_cast<Notice*>(notice_.data());
    if (notice == nullptr) {
        return;
    }
    notice->message = message_;
    // The new name first, so that a screen reader that keeps the names it has read does
    // not speak the last message again.
    QAccessibleEvent renamed(notice, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace qt_backend
