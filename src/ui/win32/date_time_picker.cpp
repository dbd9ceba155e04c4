/*
 * Wraps the system's date and time picker control as the peer of a TDateTimePicker. The
 * constructor creates the window in short-date format, sets its value from the given TDateTime one
 * field at a time, and gives it the font of the owner's form. DateTime reads the control's value
 * back field by field into a TDateTime. CreatePeer is the factory that hands out this peer.
 */
#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <commctrl.h>

#include <memory>

namespace win32_backend {
namespace {

// Runs UseCommonControls before returning the class name, which the base's initializer passes on
// when it creates the window.
const wchar_t* DatePickerClass() {
    UseCommonControls();
    return DATETIMEPICK_CLASSW;
}

class Win32DateTimePickerPeer final : public WindowPeer<DateTimePickerPeer> {
  public:
    Win32DateTimePickerPeer(TDateTimePicker& picker, const TDateTime& value)
        : WindowPeer(picker, DatePickerClass(), DTS_SHORTDATEFORMAT | WS_TABSTOP | WS_VISIBLE, 0,
                     u"") {
        SYSTEMTIME time{};
        time.wYear = static_cast<WORD>(value.year);
        time.wMonth = static_cast<WORD>(value.month);
        time.wDay = static_cast<WORD>(value.day);
        time.wHour = static_cast<WORD>(value.hour);
        time.wMinute = static_cast<WORD>(value.minute);
        time.wSecond = static_cast<WORD>(value.second);
        time.wMilliseconds = static_cast<WORD>(value.millisecond);
        // GDT_VALID makes the control show the given time rather than a "no date" state.
        DateTime_SetSystemtime(Handle(), GDT_VALID, &time);
        UseFont(Form().Font(picker.Owner().Font()));
    }

    void UseFont(HFONT font) override {
        ChildWindow::UseFont(font);
        // The drop-down month calendar keeps a font of its own, so it gets the same one; FALSE
        // asks for no immediate redraw.
        DateTime_SetMonthCalFont(Handle(), font, FALSE);
    }

    TDateTime DateTime() const override {
        SYSTEMTIME time{};
        DateTime_GetSystemtime(Handle(), &time);
        return {time.wYear,   time.wMonth,  time.wDay,         time.wHour,
                time.wMinute, time.wSecond, time.wMilliseconds};
    }
};

} // namespace
} // namespace win32_backend

using namespace win32_backend;

std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value) {
    return std::make_unique<Win32DateTimePickerPeer>(picker, value);
}
