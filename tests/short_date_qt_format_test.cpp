/*
 * Checks that a Qt date format, made from a strftime-style pattern or from the locale's own short
 * date, renders each sample date exactly as strftime_l does in the same locale. A case with a
 * pattern converts it with QtDateFormatFromPattern. A case with nullptr sets the locale in the
 * test environment, reads SystemShortDateQtFormat, and compares against %x. Each date is rendered
 * twice, through QLocale::toString and through a QDateEdit's displayed text, and both must equal
 * the C library's bytes.
 */
#include "clib/short_date_pattern.h"

#include "locale_environment.h"

#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <ctime>
#include <locale.h>
#include <optional>
#include <ostream>
#include <string>
#include <time.h>

namespace {

using velbor::QtDateFormatFromPattern;
using velbor::SystemShortDateQtFormat;
using velbor::test::LocaleEnvironment;
using velbor::test::MissingLocales;

// The reference: what the C library itself writes for `date`.
std::string CLibraryText(const char* localeName, const char* pattern, QDate date) {
    // LC_TIME_MASK limits the new locale to time formatting. A failed newlocale returns a zero
    // locale_t, and the returned text then names the locale, so it can never equal a real
    // rendering.
    const locale_t locale = newlocale(LC_TIME_MASK, localeName, locale_t{});
    if (locale == locale_t{}) {
        return "(no locale " + std::string(localeName) + ")";
    }
    std::tm time{};
    time.tm_year = date.year() - 1900;
    time.tm_mon = date.month() - 1;
    time.tm_mday = date.day();
    // Qt numbers weekdays 1 (Monday) to 7 (Sunday), while tm_wday counts from Sunday as 0; % 7
    // turns Sunday's 7 into 0 and leaves Monday's 1 as 1.
    time.tm_wday = date.dayOfWeek() % 7;
    // tm_yday is zero-based, so 1 January, whose dayOfYear is 1, becomes 0.
    time.tm_yday = date.dayOfYear() - 1;
    char text[256];
    // strftime_l returns the bytes written without the terminator, or 0 when the text does not fit
    // in 256 bytes, which makes the result empty.
    const std::size_t length = strftime_l(text, sizeof text, pattern, &time, locale);
    freelocale(locale);
    return std::string(text, length);
}

struct FormatCase {
    const char* name;
    const char* locale;
    // nullptr: the locale's own short date, read as the program reads it and compared
    // with the C library's %x.
    const char* pattern;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.locale << ' ' << (c.pattern != nullptr ? c.pattern : "%x");
}

const FormatCase kCases[] = {
    {"german_short_date", "de_DE.UTF-8", nullptr},
    {"american_short_date", "en_US.UTF-8", nullptr},
    {"russian_short_date", "ru_RU.UTF-8", nullptr},
    {"japanese_short_date", "ja_JP.UTF-8", nullptr},
    {"iso", "en_US.UTF-8", "%F"},
    {"month_first_short_year", "en_US.UTF-8", "%D"},
    {"day_first_short_year", "de_DE.UTF-8", "%d/%m/%y"},
    {"unpadded_fields", "de_DE.UTF-8", "%-d.%-m.%Y"},
    {"abbreviated_names", "en_US.UTF-8", "%a %d %b %Y"},
    {"full_names", "en_US.UTF-8", "%A, %B %d, %Y"},
    {"russian_month_in_genitive", "ru_RU.UTF-8", "%d %B %Y"},
    {"text_with_quotes_and_field_letters", "en_US.UTF-8", "it's %Y'%m'%d (d M y) 100%%"},
};

// Single-digit days and months, a leap day, two centuries for the two-digit year.
const QDate kDates[] = {
    QDate(2026, 12, 15), QDate(2026, 1, 5),  QDate(2000, 2, 29),
    QDate(1999, 10, 1),  QDate(2011, 11, 5), QDate(2009, 6, 30),
};

class QtFormat : public testing::TestWithParam<FormatCase> {
  protected:
    LocaleEnvironment environment_;
};

TEST_P(QtFormat, ShowsWhatTheCLibraryWrites) {
    const FormatCase& c = GetParam();
    // The case stops here unless MissingLocales returns an empty string for its locale.
    ASSERT_EQ(MissingLocales({c.locale}), "");
    std::optional<std::string> format;
    if (c.pattern != nullptr) {
        format = QtDateFormatFromPattern(c.pattern);
    } else {
        // Only the nullptr cases change the environment, so SystemShortDateQtFormat reads c.locale
        // as the system's short date.
        environment_.Set(c.locale, nullptr, nullptr);
        format = SystemShortDateQtFormat();
    }
    // A pattern that yields no format stops the case before any date is compared.
    ASSERT_TRUE(format.has_value());
    const QString qtFormat = QString::fromStdString(*format);
    // The program formats with the system locale, which follows the same variables.
    const QLocale qtLocale(QString::fromLatin1(c.locale));

    for (const QDate date : kDates) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString() + " as " + *format);
        const std::string expected =
            CLibraryText(c.locale, c.pattern != nullptr ? c.pattern : "%x", date);
        EXPECT_EQ(qtLocale.toString(date, qtFormat).toStdString(), expected);

        // A QDateEdit builds its text through its own display format, so the same format is
        // checked a second time, with the same locale.
        QDateEdit picker(date);
        picker.setLocale(qtLocale);
        picker.setDisplayFormat(qtFormat);
        EXPECT_EQ(picker.text().toStdString(), expected);
    }
}

// Each instantiated test takes its name from the case's name field.
INSTANTIATE_TEST_SUITE_P(Locales, QtFormat, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
