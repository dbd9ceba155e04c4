#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the program asks of the system it runs on; the backend provides it.

// A local calendar day, and the time zone it was read in.
struct LocalDay {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    // Of the time zone in force, summer time included.
    long utcOffsetSeconds = 0;

    bool operator==(const LocalDay&) const = default;
};

struct LocalMoment {
    LocalDay day;
    int second = 0; // of the local minute, 0 to 60
};

// The clock, in whole seconds since 1970 (UTC).
std::int64_t ClockSeconds();
// The local time at `seconds` of the clock, in the time zone in force.
LocalMoment LocalMomentAt(std::int64_t seconds);
// The date of `day` as text in the user's short date format.
std::u16string ShortDateText(const LocalDay& day);
// Changes whenever the user's regional settings or the time zone change while the program
// runs, where the system tells.
unsigned RegionalSettingsVersion();

// Today's local date as text in the user's short date format, written afresh.
std::u16string SystemShortDate();

// Data built into the program under `name`, read in place; empty when there is none.
std::span<const std::byte> BuiltInResource(std::string_view name);
