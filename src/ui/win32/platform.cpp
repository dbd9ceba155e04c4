#include "ui/platform.h"
#include "ui/win32/peer.h"

#include <array>
#include <cstdint>
#include <string>

using namespace win32_backend;

namespace {

std::int64_t Seconds(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    return static_cast<std::int64_t>((ULONGLONG{file.dwHighDateTime} << 32) | file.dwLowDateTime) /
           kTicksPerSecond;
}

unsigned regionalSettingsVersion = 0;

} // namespace

// The system's clock, read twice: the zone's offset is the difference, to the minute (the
// two readings may be a second apart).
LocalDay LocalDayNow() {
    SYSTEMTIME local{};
    SYSTEMTIME utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    constexpr std::int64_t kMinute = 60;
    const std::int64_t offset = Seconds(local) - Seconds(utc);
    const std::int64_t minutes = (offset + (offset < 0 ? -kMinute / 2 : kMinute / 2)) / kMinute;
    return {local.wYear, local.wMonth, local.wDay, static_cast<long>(minutes * kMinute)};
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
    return length > 0 ? FromWide({text.data(), static_cast<std::size_t>(length - 1)})
                      : std::u16string();
}

unsigned RegionalSettingsVersion() {
    return regionalSettingsVersion;
}

void RegionalSettingsChanged() {
    ++regionalSettingsVersion;
}

std::u16string SystemShortDate() {
    return ShortDateText(LocalDayNow());
}

std::span<const std::byte> BuiltInResource(std::string_view name) {
    const HMODULE program = GetModuleHandleW(nullptr);
    const std::wstring wideName(name.begin(), name.end());
    const HRSRC found = FindResourceW(program, wideName.c_str(), RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return {};
    }
    return {static_cast<const std::byte*>(data), SizeofResource(program, found)};
}
