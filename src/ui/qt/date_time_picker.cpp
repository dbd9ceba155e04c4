#include "ui/qt/native.h"
#include "ui/qt/peer.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <memory>

namespace qt_backend {
namespace {

class DatePickerWidget final : public QDateTimeEdit {
  public:
    using QDateTimeEdit::QDateTimeEdit;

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

// A screen reader hears a change of the date as a change of the control's value, and
// speaks it only when that value differs from the one it last spoke. Qt's accessible
// value of a spin box is its "value" property, which a date edit does not have, so every
// date would be the same value and only the first change be heard.
void KeepAccessibleValue(QDateTimeEdit& edit) {
    const auto keep = [&edit](QDate date) { edit.setProperty("value", date.toJulianDay()); };
    keep(edit.date());
    QObject::connect(&edit, &QDateTimeEdit::dateChanged, &edit, keep);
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
        KeepAccessibleValue(W());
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
