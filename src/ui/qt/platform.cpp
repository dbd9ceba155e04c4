#include "ui/platform.h"
#include "clib/short_date_pattern.h"
#include "ui/qt/native.h"
#include "ui/qt/peer.h"
#include "ui/text.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QResource>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

// Whether Qt has regional data for the locale named for the user's dates, found as the C
// library finds it.
bool QtKnowsTheUsersTimeLocale() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) {
            return QLocale(QString::fromLocal8Bit(name)).language() != QLocale::C;
        }
    }
    return false;
}

// Where the C library has no locale for the user's settings, or one Qt cannot follow.
QString FallBackShortDateFormat() {
    if (QtKnowsTheUsersTimeLocale()) {
        return QLocale::system().dateFormat(QLocale::ShortFormat);
    }
    return QString::fromStdString(*velbor::QtDateFormatFromPattern(velbor::kNoRegionPattern));
}

} // namespace

// The C library's pattern where it has one for the user's settings and Qt can follow it, as
// the rest of the desktop shows dates; Qt's own tables otherwise (th_TH's era year, fa_IR's
// Persian digits); where neither knows a region, the program's own.
QString SystemShortDateFormat() {
    if (const std::optional<std::string> format = velbor::SystemShortDateQtFormat()) {
        return QString::fromStdString(*format);
    }
    return FallBackShortDateFormat();
}

std::int64_t ClockSeconds() {
    return std::time(nullptr);
}

// localtime_r, unlike Qt's date, does not look at the time zone file again each time: a
// thousand calls a second would cost a thousand file system look-ups.
LocalMoment LocalMomentAt(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_gmtoff}, local.tm_sec};
}

// Written by the C library wherever it has the user's locale, whatever its pattern. The
// user's locale is opened once: the environment that names it is the process's own and
// stays as it was at start. A short date pattern holds date fields only (the writer takes
// no other), so the day, its weekday and its day of the year are all it reads.
std::u16string ShortDateText(const LocalDay& day) {
    static const velbor::SystemShortDateWriter writer;
    std::tm date{};
    date.tm_year = day.year - 1900;
    date.tm_mon = day.month - 1;
    date.tm_mday = day.day;
    date.tm_hour = 12;
    timegm(&date);
    if (const std::optional<std::string> text = writer.Write(date)) {
        return Utf16FromUtf8(*text);
    }
    static const QString format = FallBackShortDateFormat();
    const QDate today(day.year, day.month, day.day);
    return qt_backend::FromQString(QLocale::system().toString(today, format));
}

// As the locale's environment, Qt's system locale stays as it was at start; the C library
// reads the time zone once.
unsigned RegionalSettingsVersion() {
    return 0;
}

std::u16string SystemShortDate() {
    return ShortDateText(LocalMomentAt(ClockSeconds()).day);
}

std::span<const std::byte> BuiltInResource(std::string_view name) {
    const QResource resource(QStringLiteral(":/builtin/") +
                             QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return {reinterpret_cast<const std::byte*>(resource.data()),
            static_cast<std::size_t>(resource.size())};
}
