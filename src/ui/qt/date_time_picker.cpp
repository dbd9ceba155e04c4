#include "ui/qt/native.h"
#include "ui/qt/peer.h"

#include <QDateTimeEdit>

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
};

class QtDateTimePickerPeer final : public QtWinPeer<DateTimePickerPeer, DatePickerWidget> {
  public:
    QtDateTimePickerPeer(TDateTimePicker& picker, const TDateTime& value)
        : QtWinPeer(picker,
                    QDateTime(QDate(value.year, value.month, value.day),
                              QTime(value.hour, value.minute, value.second, value.millisecond))) {
        W().setDisplayFormat(SystemShortDateFormat());
        W().setCalendarPopup(true);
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
