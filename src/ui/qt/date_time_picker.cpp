#include "ui/qt/accessible_text.h"
#include "ui/qt/native.h"
#include "ui/qt/peer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <memory>

namespace qt_backend {
namespace {

class DatePickerWidget final : public QDateTimeEdit {
  public:
    using QDateTimeEdit::QDateTimeEdit;

    QLineEdit* Line() const { return lineEdit(); }

  protected:
    // Tab leaves the control instead of stepping through the date's sections.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void paintEvent(QPaintEvent* event) override {
        QDateTimeEdit::paintEvent(event);
        PaintFocusRing(*this, *this, rect());
    }
    void focusInEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusOutEvent(event);
        update();
    }
    // F4 and Alt+Down drop the calendar down, as they do a drop-down list. Qt opens it on a
    // press of the arrow only, so the key presses the arrow.
    void keyPressEvent(QKeyEvent* event) override {
        const bool alt = event->modifiers() == Qt::AltModifier;
        const bool plain = event->modifiers() == Qt::NoModifier;
        if (calendarPopup() &&
            ((event->key() == Qt::Key_F4 && plain) || (event->key() == Qt::Key_Down && alt))) {
            PressArrow();
            return;
        }
        QDateTimeEdit::keyPressEvent(event);
    }

  private:
    void PressArrow() {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                .center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
        QMouseEvent release(QEvent::MouseButtonRelease, arrow, mapToGlobal(arrow), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
    }
};

// What a screen reader reads of the picker. Qt's own interface for it has one value for
// every date (a spin box's "value" property, which a date edit lacks), so a screen reader,
// which speaks a change only of a value unlike the last, heard only the first; and it
// does not call the picker editable, so Orca 48 reads its text from a cache it keeps for
// up to two seconds and told the date before the change. This one gives each date its
// own value (its day number), calls the picker editable, as it takes typed digits, and
// reads the text from the picker's line, through that field's own interface.
class DatePickerAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit DatePickerAccessible(DatePickerWidget* picker)
        : QAccessibleWidget(picker, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (type == QAccessible::TextInterface) {
            QAccessibleInterface* line = QAccessible::queryAccessibleInterface(Picker().Line());
            return line != nullptr ? line->textInterface() : nullptr;
        }
        return QAccessibleWidget::interface_cast(type);
    }
    // The line is the picker's own text, not a control of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Picker().text() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Picker().isReadOnly();
        return state;
    }

    QVariant currentValue() const override { return Picker().date().toJulianDay(); }
    void setCurrentValue(const QVariant& value) override {
        Picker().setDate(QDate::fromJulianDay(value.toLongLong()));
    }
    QVariant maximumValue() const override { return Picker().maximumDate().toJulianDay(); }
    QVariant minimumValue() const override { return Picker().minimumDate().toJulianDay(); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    DatePickerWidget& Picker() const { return *static_cast<DatePickerWidget*>(widget()); }
};

QAccessibleInterface* CreateDatePickerAccessible(const QString& /*className*/, QObject* object) {
    if (auto* picker = dynamic_cast<DatePickerWidget*>(object)) {
        return new DatePickerAccessible(picker);
    }
    return nullptr;
}

void MakeDatePickerAccessible(DatePickerWidget& picker) {
    // Qt asks the factories only once the application exists, which the controls need too.
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(&CreateDatePickerAccessible), true);
    MakeTextAccessible(*picker.Line());
    // Qt keeps the first interface made for an object; one made before is Qt's own.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&picker)));
}

class QtDateTimePickerPeer final : public QtWinPeer<DateTimePickerPeer, DatePickerWidget> {
  public:
    QtDateTimePickerPeer(TDateTimePicker& picker, const TDateTime& value)
        : QtWinPeer(picker,
                    QDateTime(QDate(value.year, value.month, value.day),
                              QTime(value.hour, value.minute, value.second, value.millisecond))) {
        W().setDisplayFormat(SystemShortDateFormat());
        W().setCalendarPopup(true);
        // Up on the last day of the month goes on to the first, as in the system's own
        // date picker, instead of doing nothing.
        W().setWrapping(true);
        MakeDatePickerAccessible(W());
        W().show();
    }

    TDateTime DateTime() const override {
        const QDateTime value = W().dateTime();
        const QDate date = value.date();
        const QTime time = value.time();
        return {date.year(),   date.month(),  date.day(), time.hour(),
                time.minute(), time.second(), time.msec()};
    }
};

} // namespace
} // namespace qt_backend

std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value) {
    return std::make_unique<qt_backend::QtDateTimePickerPeer>(picker, value);
}
