#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The user's short date as the C library's LC_TIME gives it (`date +%x`): the text itself,
// and its pattern turned into a Qt date format. Plain C++ over the C library's locale
// functions, with no Qt in it. All texts here are UTF-8; a Qt caller takes them with
// QString::fromStdString. Where the C library has no locale for the user's settings, each
// function gives std::nullopt: the caller asks Qt for the short format of the user's
// language, or, where Qt knows none either, takes kNoRegionPattern.

namespace velbor {

// The short date where the user's settings name no region: nothing set, C or POSIX
// (C.UTF-8 included), or a locale that neither the C library nor Qt knows. The C library
// would write "12/15/26" there and Qt "15 Dec 2026"; under either the price stays 200 and
// the note never shows, whatever the date, as the date rule reads fixed places of a
// dd.MM.yyyy text. Day first with dots and a four-digit year reads as one date only, is
// how the window's own language writes dates, and lets the rule follow the calendar.
inline constexpr std::string_view kNoRegionPattern = "%d.%m.%Y";

// Converts a strftime / nl_langinfo(D_FMT) date pattern into the format syntax of
// QLocale::toString(QDate, QString) and QDateTimeEdit::setDisplayFormat:
//
//   %d -> dd    %m -> MM    %Y -> yyyy    %y -> yy    %D -> MM/dd/yy    %F -> yyyy-MM-dd
//   %-d %_d -> d    %-m %_m -> M    %0d -> dd    %0m -> MM    %% %n %t -> the character
//   %e %-e %_e -> d    %0e -> dd
//   %b %h -> MMM    %B -> MMMM    %a -> ddd    %A -> dddd
//
// %e pads the day with a blank (" 5"), which Qt cannot; d keeps the same digits and drops
// only the aligning blank, which a date field has no use for.
//
// Names come from the QLocale that formats the date, not from the C library: the caller
// formats with QLocale::system() (QDate::toString would give English names), and Qt's
// abbreviations may differ from the C library's by a dot or letter case ("Dez." for
// "Dez"). Literal text holding letters or anything outside ASCII is quoted; a single quote
// is doubled.
//
// std::nullopt where Qt cannot follow the pattern: %E and %O (era years and alternative
// digits; every C library locale that uses them in its date pattern has eras or a digit
// table of its own), field widths, the case flags ^ and #, a padding flag on anything but
// a day or month number, time, week and other directives, a lone % at the end, two
// directives that would run together into one Qt field (%d%a would read "ddddd"), a
// pattern without any date field, and text that is not UTF-8.
std::optional<std::string> QtDateFormatFromPattern(std::string_view pattern);

// The user's LC_TIME short date pattern (D_FMT), read from a locale object of its own,
// so the process's global locale is neither read nor changed. The C library resolves
// LC_ALL, then LC_TIME, then LANG. Where that resolves to C or POSIX (nothing set,
// LANG=C.UTF-8, ...), which is no regional choice, kNoRegionPattern.
//
// std::nullopt when:
// - that locale is not installed in the C library: it would answer for the C locale,
//   which must not replace Qt's data for the language the user asked for;
// - the locale's time data is not UTF-8 and the pattern is not plain ASCII;
// - the C library is not glibc (the resolved name and the time data's codeset are glibc
//   items).
//
// Safe from any thread, as long as no thread changes the environment meanwhile: the C
// library reads LC_ALL, LC_TIME and LANG on every call. It keeps the locales it has
// loaded, so a call is cheap, but a window should read the format once, so that the date
// text and the date picker cannot disagree.
std::optional<std::string> SystemShortDatePattern();

// QtDateFormatFromPattern of SystemShortDatePattern: the Qt format of the user's system
// short date, or std::nullopt where the C library has no locale for the user's settings or
// Qt cannot follow its pattern.
std::optional<std::string> SystemShortDateQtFormat();

// Writes dates as the C library writes the user's short date (strftime's %x; under C or
// POSIX, kNoRegionPattern), in the locale that the environment names when the writer is
// made. That environment does not change while a program runs, so a program keeps one
// writer; each date is still written afresh. The C library writes the date itself, so the
// text is the one `date +%x` prints also where Qt cannot follow the pattern (th_TH's
// Buddhist era year, fa_IR's Persian digits): SystemShortDateQtFormat gives std::nullopt
// there, and a date picker takes Qt's own short format for the language. Write gives
// std::nullopt only where SystemShortDatePattern does.
class SystemShortDateWriter {
  public:
    SystemShortDateWriter();
    SystemShortDateWriter(const SystemShortDateWriter&) = delete;
    SystemShortDateWriter& operator=(const SystemShortDateWriter&) = delete;
    ~SystemShortDateWriter();

    std::optional<std::string> Write(const std::tm& date) const;

  private:
    struct UserLocale;
    std::unique_ptr<UserLocale> user_;
};

// SystemShortDateWriter().Write(date), with the environment as it is now.
std::optional<std::string> SystemShortDateText(const std::tm& date);

} // namespace velbor
