#include "ui/qt/field_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

namespace qt_backend {
namespace {

const char* const kFieldProperty = "velborField";

class FieldAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit FieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Field().text();
        }
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value && !Field().isReadOnly()) {
            Field().setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Field().hasSelectedText()) {
            *start = Field().selectionStart();
            *end = Field().selectionEnd();
        }
    }
    int selectionCount() const override { return Field().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Field().deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Field().setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Field().cursorPosition(); }
    void setCursorPosition(int position) override { Field().setCursorPosition(position); }
    QString text(int start, int end) const override {
        return start <= end ? Field().text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Field().text().size()); }
    QRect characterRect(int offset) const override {
        // Where the character stands when the text is not scrolled; near enough for a
        // screen reader's review, which is what asks.
        const QFontMetrics metrics(Field().font());
        const QString text = Field().text();
        const QRect contents = Field().contentsRect();
        const int x = contents.x() + metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, contents.y(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          contents.height());
        return QRect(Field().mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field().cursorPositionAt(Field().mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int /*end*/) override { Field().setCursorPosition(start); }
    // The whole text is one run without attributes. Qt's field gives each offset an empty
    // run, from which a screen reader that splits a line by its runs loses the last
    // character.
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    // A single-line field is one line, one paragraph: all of it, wherever the caret is.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if (IsWholeLine(boundary)) {
            *start = *end = -1;
            return {};
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (IsWholeLine(boundary)) {
            *start = 0;
            *end = characterCount();
            return Field().text();
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (IsWholeLine(boundary)) {
            *start = *end = -1;
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }

  private:
    static bool IsWholeLine(QAccessible::TextBoundaryType boundary) {
        return boundary == QAccessible::LineBoundary ||
               boundary == QAccessible::ParagraphBoundary || boundary == QAccessible::NoBoundary;
    }
    QLineEdit& Field() const { return *static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* CreateFieldAccessible(const QString& /*className*/, QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    if (field != nullptr && field->property(kFieldProperty).toBool()) {
        return new FieldAccessible(field);
    }
    return nullptr;
}

// The field that is taking the focus, whose selection Tab makes is said by the focus.
QPointer<QObject> gettingFocus;
QAccessible::UpdateHandler qtHandler = nullptr;

void PassOn(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextSelectionChanged && event->object() != nullptr &&
        event->object() == gettingFocus) {
        return;
    }
    if (event->type() == QAccessible::Focus) {
        gettingFocus = nullptr;
    }
    // Back to the way Qt would take without this handler, for this one event.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(qtHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

class FocusWatch final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The reasons a field selects all its text for.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason) {
                gettingFocus = watched;
            }
        } else if (event->type() == QEvent::FocusOut) {
            gettingFocus = nullptr;
        }
        return false;
    }
};

} // namespace

void MakeFieldAccessible(QLineEdit& field) {
    // Qt asks the factories only once the application exists, which the controls need too.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&CreateFieldAccessible);
        qtHandler = QAccessible::installUpdateHandler(&PassOn);
        return true;
    }();
    field.setProperty(kFieldProperty, true);
    // Qt keeps the first interface made for an object; one made before is Qt's own.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&field)));
    field.installEventFilter(new FocusWatch(&field));
}

} // namespace qt_backend
