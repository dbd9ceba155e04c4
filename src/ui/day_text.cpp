#include "ui/day_text.h"

#include <cassert>
#include <utility>

DayText::DayText(Sources sources) : sources_(std::move(sources)) {
    assert(sources_.clock && sources_.write && sources_.settingsVersion);
}

const std::u16string& DayText::Today() {
    const LocalDay day = sources_.clock();
    const unsigned settingsVersion = sources_.settingsVersion();
    if (day != day_ || settingsVersion != settingsVersion_) {
        text_ = sources_.write(day);
        day_ = day;
        settingsVersion_ = settingsVersion;
    }
    return text_;
}
