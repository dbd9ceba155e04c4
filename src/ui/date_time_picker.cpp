/*
 * Creates its peer with the start value, attaches it at the given bounds and reads the date back
 * from that peer on every request.
 */
#include "ui/date_time_picker.h"

#include "ui/peers.h"

#include <utility>

TDateTimePicker::TDateTimePicker(TForm& owner, std::string name, const TRect& bounds,
                                 const TDateTime& value)
    : TWinControl(owner, std::move(name)) {
    Attach(CreatePeer(*this, value), bounds);
}

DateTimePickerPeer& TDateTimePicker::Native() const {
    // The cast holds because the constructor attached a peer that CreatePeer made for this
    // control.
    return static_cast<DateTimePickerPeer&>(Peer());
}

TDateTime TDateTimePicker::DateTime() const {
    return Native().DateTime();
}
