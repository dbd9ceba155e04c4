/*
 * Converts between the system's clock and calendar types and the control layer's. FILETIME's 100
 * ns ticks since 1601 become whole seconds since 1970, and back again. The same calls also answer
 * a local moment, a locale's short date, a counter of regional-settings changes and the program's
 * embedded data resources.
 */
#include "ui/platform.h"
#include "ui/win32/peer.h"

#include <array>
#include <cstdint>
#include <string>

using namespace win32_backend;

namespace {

// FILETIME counts 100 ns from 1601.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

// Whole seconds since 1601 for a calendar time; any fraction of a second is dropped.
std::int64_t Seconds(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return static_cast<std::int64_t>((ULONGLONG{file.dwHighDateTime} << 32) | file.dwLowDateTime) /
           kTicksPerSecond;
}

// RegionalSettingsChanged raises it and RegionalSettingsVersion reads it. A reader that compares
// it with a value it kept earlier can tell that the settings changed since then.
unsigned regionalSettingsVersion = 0;

} // namespace

std::int64_t ClockSeconds() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return static_cast<std::int64_t>((ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime) /
               kTicksPerSecond -
           kSecondsFrom1601To1970;
}

LocalMoment LocalMomentAt(std::int64_t seconds) {
    const auto ticks = static_cast<ULONGLONG>((seconds + kSecondsFrom1601To1970) * kTicksPerSecond);
    const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&file, &utc);
    // A null zone takes the time zone now in effect, with its daylight rules.
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    // The fourth value is the zone's offset: local seconds since 1601 less UTC seconds since 1601.
    // At UTC+2 it is 7,200.
    return {{local.wYear, local.wMonth, local.wDay,
             static_cast<long>(Seconds(local) - seconds - kSecondsFrom1601To1970)},
            local.wSecond};
}

std::u16string ShortDateText(const LocalDay& day) {
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(day.year);
    date.wMonth = static_cast<WORD>(day.month);
    date.wDay = static_cast<WORD>(day.day);
    // The weekday, for formats that name it.
    FILETIME file{};
    SystemTimeToFileTime(&date, &file);
    FileTimeToSystemTime(&file, &date);
    std::array<wchar_t, 128> text{};
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr,
                                       text.data(), static_cast<int>(text.size()), nullptr);
    // The returned length counts the terminating null, which the copy leaves out; 0 means the call
    // failed.
    return length > 0 ? FromWide({text.data(), static_cast<std::size_t>(length - 1)})
                      : std::u16string();
}

unsigned RegionalSettingsVersion() {
    return regionalSettingsVersion;
}

void win32_backend::RegionalSettingsChanged() {
    ++regionalSettingsVersion;
}

std::u16string SystemShortDate() {
    return ShortDateText(LocalMomentAt(ClockSeconds()).day);
}

std::span<const std::byte> BuiltInResource(std::string_view name) {
    const HMODULE program = GetModuleHandleW(nullptr);
    const std::wstring wideName(name.begin(), name.end());
    const HRSRC found = FindResourceW(program, wideName.c_str(), RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    // A missing resource, or a load or lock that fails, gives an empty span.
    if (data == nullptr) {
        return {};
    }
    return {static_cast<const std::byte*>(data), SizeofResource(program, found)};
}
