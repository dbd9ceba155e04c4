#pragma once

#include "ui/platform.h"

#include <functional>
#include <optional>
#include <string>

// Today's date in the user's short date format, made once a local day. The clock is read at
// every call; the text is made anew as soon as the day read is another than the one it was
// made for (midnight passed, the clock jumped, the time zone changed) or the user's regional
// settings changed. A date's text depends on nothing else, so each call gives exactly the
// text that writing the date afresh would.
class DayText {
  public:
    struct Sources {
        std::function<LocalDay()> clock;
        std::function<std::u16string(const LocalDay&)> write;
        std::function<unsigned()> settingsVersion;
    };

    explicit DayText(Sources sources);

    const std::u16string& Today();

  private:
    Sources sources_;
    std::optional<LocalDay> day_;
    unsigned settingsVersion_ = 0;
    std::u16string text_;
};
