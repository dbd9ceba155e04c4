#pragma once

#include "ui/platform.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

// Today's date in the user's short date format, made once a local day. The clock is read at
// every call. The local day is worked out anew when the clock leaves the local minute of the
// last reading (midnight and a zone's change of offset fall on a whole minute), goes back
// (a jump), or the regional settings change; the text is made anew only when that day, its
// time zone or the settings are others than it was made for. A date's text depends on
// nothing else, so every call gives the text that writing the date afresh would.
class DayText {
  public:
    struct Sources {
        std::function<std::int64_t()> clock;
        std::function<LocalMoment(std::int64_t seconds)> localAt;
        std::function<std::u16string(const LocalDay&)> write;
        std::function<unsigned()> settingsVersion;
    };

    explicit DayText(Sources sources);

    const std::u16string& Today();

  private:
    Sources sources_;
    // The clock's seconds over which the last reading's local day holds.
    std::int64_t readAt_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t holdsUntil_ = std::numeric_limits<std::int64_t>::min();
    unsigned settingsVersion_ = 0;
    std::optional<LocalDay> day_;
    std::u16string text_;
};
