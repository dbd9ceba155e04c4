#pragma once

#include "ui/control.h"

#include <string>

class DateTimePickerPeer;

// Shows the date only, in the user's short date format, with a calendar to drop down.
class TDateTimePicker : public TWinControl {
  public:
    TDateTimePicker(TForm& owner, std::string name, const TRect& bounds, const TDateTime& value);

    TDateTime DateTime() const;

  private:
    DateTimePickerPeer& Native() const;
};
