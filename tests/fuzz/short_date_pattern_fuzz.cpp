// Turns arbitrary strftime patterns into Qt date formats and, wherever a format comes out,
// reads it back with a model of Qt's date format syntax: the date that format writes must be
// the one the C library writes for the pattern in its C locale, whose names are Qt's
// English ones. Blank padding (%e, %_d), which Qt cannot write, is compared without blanks.
#include "clib/short_date_pattern.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view pattern, std::string_view format) {
    std::fprintf(stderr, "%s (pattern \"%.*s\", format \"%.*s\")\n", what,
                 static_cast<int>(pattern.size()), pattern.data(), static_cast<int>(format.size()),
                 format.data());
    std::abort();
}

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

std::string TwoDigits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// A day or month field: its number, two digits, or its name, abbreviated or whole.
std::optional<std::string> NumberOrName(std::size_t run, int number, const std::string& name) {
    switch (run) {
    case 1:
        return std::to_string(number);
    case 2:
        return TwoDigits(number);
    case 3:
        return name.substr(0, 3);
    case 4:
        return name;
    default:
        return std::nullopt;
    }
}

// One field of Qt's format: a run of one letter. std::nullopt for a run Qt would read as
// something else than a date field, or not at all.
std::optional<std::string> Field(char letter, std::size_t run, const std::tm& date) {
    switch (letter) {
    case 'd':
        return NumberOrName(run, date.tm_mday, kWeekdays[static_cast<std::size_t>(date.tm_wday)]);
    case 'M':
        return NumberOrName(run, date.tm_mon + 1, kMonths[static_cast<std::size_t>(date.tm_mon)]);
    case 'y':
        if (run == 2) {
            return TwoDigits(date.tm_year + 1900);
        }
        if (run == 4) {
            return std::to_string(date.tm_year + 1900);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The date as QLocale::c().toString(date, format) writes it, or std::nullopt where the
// format holds a letter run that is no date field or an unclosed quote.
std::optional<std::string> WriteQtFormat(std::string_view format, const std::tm& date) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            if (i + 1 < format.size() && format[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Quoted text, in which '' stands for one quote.
            ++i;
            for (;;) {
                if (i == format.size()) {
                    return std::nullopt;
                }
                if (format[i] == '\'') {
                    if (i + 1 < format.size() && format[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += format[i++];
            }
            continue;
        }
        if (IsAsciiLetter(c)) {
            std::size_t run = 1;
            while (i + run < format.size() && format[i + run] == c) {
                ++run;
            }
            const std::optional<std::string> field = Field(c, run, date);
            if (!field) {
                return std::nullopt;
            }
            out += *field;
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

std::tm Date(int year, int month, int day, int weekday) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_wday = weekday;
    return date;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string pattern(reinterpret_cast<const char*>(data), size);
    // A C library's pattern is a C string.
    if (pattern.find('\0') != std::string::npos) {
        return 0;
    }
    const std::optional<std::string> format = velbor::QtDateFormatFromPattern(pattern);
    if (!format) {
        return 0;
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // Two-digit days and months, where padding makes no difference, and single-digit ones.
    const struct {
        std::tm date;
        bool blanksMatter;
    } dates[] = {{Date(2026, 12, 17, 4), true}, {Date(2009, 1, 5, 1), false}};
    for (const auto& [date, blanksMatter] : dates) {
        const std::optional<std::string> qtText = WriteQtFormat(*format, date);
        if (!qtText) {
            Fail("the format holds what Qt reads as no date field", pattern, *format);
        }
        std::array<char, 4096> buffer{};
        const std::size_t length =
            strftime_l(buffer.data(), buffer.size(), pattern.c_str(), &date, cLocale);
        if (length == 0) {
            continue; // too long for the buffer: nothing to compare with
        }
        const std::string_view cText(buffer.data(), length);
        if (blanksMatter ? *qtText != cText : WithoutBlanks(*qtText) != WithoutBlanks(cText)) {
            std::fprintf(stderr, "C library: \"%.*s\", Qt format: \"%s\"\n",
                         static_cast<int>(cText.size()), cText.data(), qtText->c_str());
            Fail("the format writes another date than the pattern", pattern, *format);
        }
    }
    return 0;
}
