/*
 * Serves today's date text from a cache: each call reads the clock and the settings version,
 * converts the time to a local day only outside the held window, and rewrites the text only for a
 * new day or settings.
 */
#include "ui/day_text.h"

#include <algorithm>
#include <cassert>
#include <utility>

DayText::DayText(Sources sources) : sources_(std::move(sources)) {
    assert(sources_.clock && sources_.localAt && sources_.write && sources_.settingsVersion);
}

const std::u16string& DayText::Today() {
    const std::int64_t now = sources_.clock();
    const unsigned settingsVersion = sources_.settingsVersion();
    const bool settingsChanged = settingsVersion != settingsVersion_;
    // Requiring now >= readAt_ turns a clock that went back into a fresh reading; the first call
    // always reads, as readAt_ starts at the largest value.
    if (now >= readAt_ && now < holdsUntil_ && !settingsChanged) {
        return text_;
    }
    const LocalMoment moment = sources_.localAt(now);
    readAt_ = now;
    // A leap second (60) ends its minute too.
    holdsUntil_ = now + std::max(1, 60 - moment.second);
    if (moment.day != day_ || settingsChanged) {
        text_ = sources_.write(moment.day);
        day_ = moment.day;
        settingsVersion_ = settingsVersion;
    }
    return text_;
}
