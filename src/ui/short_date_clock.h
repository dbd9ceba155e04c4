#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Today's date as short-format text, for a caller that asks a thousand times a second.
// Within one second of UTC time the local date cannot move (midnight and clock changes both
// start a new second), so the text is made once per second; a change of the time zone rules
// shows within a second.
class ShortDateClock {
  public:
    using SecondsSource = std::function<std::int64_t()>;
    using TextSource = std::function<QString()>;

    ShortDateClock();
    ShortDateClock(SecondsSource utcSeconds, TextSource dateText);

    QString operator()();

  private:
    SecondsSource utcSeconds_;
    TextSource dateText_;
    std::int64_t second_ = 0;
    bool made_ = false;
    QString text_;
};
