#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// What the program asks of the system it runs on; the backend provides it.

// The local day the clock is in, and the time zone it was read in.
struct LocalDay {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    // Of the time zone in force, summer time included.
    long utcOffsetSeconds = 0;

    bool operator==(const LocalDay&) const = default;
};

// The clock read now.
LocalDay LocalDayNow();
// The date of `day` as text in the user's short date format.
std::u16string ShortDateText(const LocalDay& day);
// Changes whenever the user's regional settings change while the program runs.
unsigned RegionalSettingsVersion();

// Today's local date as text in the user's short date format, written afresh.
std::u16string SystemShortDate();

// Data built into the program under `name`, read in place; empty when there is none.
std::span<const std::byte> BuiltInResource(std::string_view name);
