/*
 * Tests how the C library's short date pattern becomes a Qt date format, how that pattern, the
 * format and the date text follow LC_ALL, LC_TIME and LANG, and what the date rule makes of the
 * text. PatternConversion feeds fixed patterns to QtDateFormatFromPattern and expects a format or
 * the empty optional. SystemPattern and DateRule each hold a LocaleEnvironment, set the variables
 * through it, and write a std::tm date with SystemShortDateText; DateRule always runs ScheduleRule
 * once from a price of "200", and SystemPattern does so only where its case gives a price. Each
 * locale a case needs, other than the one meant to be missing, must be installed, or the case
 * fails at its first ASSERT.
 */
#include "clib/short_date_pattern.h"
#include "showcase/date_schedule.h"

#include "locale_environment.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using velbor::QtDateFormatFromPattern;
using velbor::SystemShortDatePattern;
using velbor::SystemShortDateQtFormat;
using velbor::test::IsInstalled;
using velbor::test::LocaleEnvironment;
using velbor::test::MissingLocales;

// Spelled out so the tables read as an expectation: an empty optional means the pattern has no Qt
// format.
const std::optional<std::string> kFallBack = std::nullopt;

struct ConversionCase {
    const char* name;
    const char* pattern;
    std::optional<std::string> format;
};

// gtest prints this for a failing case, so the pattern shows in quotes rather than as the struct's
// raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

// Fields map to Qt letters, padding flags choose one or two digits with the last flag winning
// (%-0d gives dd, %0-m gives M), and literal text holding letters or non-ASCII characters is
// quoted with any quote doubled, as "on %F" gives 'on 'yyyy-MM-dd. Era years, alternative digits,
// widths, case flags, flags on years, names or expansions, and invalid UTF-8 give no format. So do
// fields that run together, since %d%d would give dddd, which Qt reads as the weekday's name.
const ConversionCase kConversions[] = {
    {"day_month_four_digit_year", "%d.%m.%Y", "dd.MM.yyyy"},
    {"month_first_four_digit_year", "%m/%d/%Y", "MM/dd/yyyy"},
    {"iso_order", "%Y-%m-%d", "yyyy-MM-dd"},
    {"two_digit_year", "%d/%m/%y", "dd/MM/yy"},
    {"fields_without_separators", "%Y%m%d", "yyyyMMdd"},
    {"blank_padded_day_drops_the_blank", "%e.%m.%Y", "d.MM.yyyy"},
    {"zero_flag_pads_the_blank_padded_day", "%0e.%m.%Y", "dd.MM.yyyy"},
    {"minus_flag_unpads_day_and_month", "%-d.%-m.%y", "d.M.yy"},
    {"underscore_flag_is_blank_padding_like_e", "%_d/%_m/%Y", "d/M/yyyy"},
    {"minus_flag_on_e", "%-e", "d"},
    {"last_padding_flag_wins", "%-0d.%0-m", "dd.M"},
    {"D_is_month_day_short_year", "%D", "MM/dd/yy"},
    {"F_is_iso", "%F", "yyyy-MM-dd"},
    {"expansion_joins_literal_text", "on %F", "'on 'yyyy-MM-dd"},
    {"names", "%a %d %b %Y", "ddd dd MMM yyyy"},
    {"long_names", "%A, %B %e, %Y", "dddd, MMMM d, yyyy"},
    {"h_is_b", "%d %h", "dd MMM"},
    {"letters_in_text_are_quoted", "%a, %Y.eko %bren %da", "ddd, yyyy'.eko 'MMM'ren 'dd'a'"},
    {"field_letters_in_text_stay_text", "d %d M %m y %Y", "'d 'dd' M 'MM' y 'yyyy"},
    {"text_outside_ascii_is_quoted", "%Y年%m月%d日", "yyyy'年'MM'月'dd'日'"},
    {"cyrillic_text_is_quoted", "%d.%m.%Y г.", "dd.MM.yyyy' г.'"},
    {"punctuation_and_digits_stay_bare", "(%d) %m, %Y.", "(dd) MM, yyyy."},
    {"lone_quote_is_doubled", "%d'%m'%y", "dd''MM''yy"},
    {"quote_inside_quoted_text_is_doubled", "it's %d", "'it''s 'dd"},
    {"quote_at_the_end", "%Y'", "yyyy''"},
    {"percent_sign", "%d%%%m", "dd%MM"},
    {"newline_and_tab", "%d%n%m%t%Y", "dd\nMM\tyyyy"},
    {"era_year", "%d/%m/%Ey", kFallBack},
    {"era_full_year", "%EY", kFallBack},
    {"alternative_digits_day", "%Od.%m.%Y", kFallBack},
    {"alternative_digits_everywhere", "%Oy/%Om/%Od", kFallBack},
    {"century", "%C%y", kFallBack},
    {"day_of_year", "%j.%Y", kFallBack},
    {"week_year", "%G-%m-%d", kFallBack},
    {"time_directive", "%d.%m.%Y %H", kFallBack},
    {"locale_date_inside_the_pattern", "%x", kFallBack},
    {"unknown_directive", "%d %q", kFallBack},
    {"directive_outside_ascii", "%d %\xC3\xA9", kFallBack},
    {"trailing_lone_percent", "%d.%m.%Y %", kFallBack},
    {"trailing_flag", "%d.%m.%-", kFallBack},
    {"field_width", "%10d", kFallBack},
    {"zero_then_width", "%02d", kFallBack},
    {"uppercase_flag", "%d %^b", kFallBack},
    {"swap_case_flag", "%#a %d", kFallBack},
    {"padding_flag_on_a_year", "%-Y", kFallBack},
    {"padding_flag_on_a_name", "%-b", kFallBack},
    {"padding_flag_on_an_expansion", "%-D", kFallBack},
    {"days_run_together", "%d%d", kFallBack},
    {"day_runs_into_weekday", "%d%a", kFallBack},
    {"blank_padded_day_runs_into_day", "%e%d", kFallBack},
    {"years_run_together", "%Y%y", kFallBack},
    {"month_runs_into_month_name", "%m%b", kFallBack},
    {"no_field_at_all", "%%", kFallBack},
    {"empty", "", kFallBack},
    {"invalid_byte", "%d.%m.\xFF", kFallBack},
    {"overlong_slash", "%d\xC0\xAF%m", kFallBack},
    {"truncated_sequence", "%Y\xE5\xB9", kFallBack},
    {"surrogate", "%Y\xED\xA0\x80", kFallBack},
    {"beyond_unicode", "%Y\xF4\x90\x80\x80", kFallBack},
};

class PatternConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(PatternConversion, GivesQtFormatOrFallsBack) {
    EXPECT_EQ(QtDateFormatFromPattern(GetParam().pattern), GetParam().format);
}

// Names come from each case's name field, which must be unique and hold only letters, digits and
// underscores for gtest.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternConversion, testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

// A locale name expected to be absent; the test asserts that first, so the not-installed cases
// test what they say.
constexpr const char* kNotInstalled = "zz_ZZ.UTF-8";

// nullptr leaves the variable unset.
struct SystemCase {
    const char* name;
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    // Empty where the chosen locale is missing, or where its pattern holds non-ASCII text in a
    // codeset other than UTF-8.
    std::optional<std::string> pattern;
    // Empty also where a pattern exists but Qt cannot follow it, as with the Thai era year and
    // Persian digits.
    std::optional<std::string> format;
    // 5 December 2026 as the user's short date.
    std::optional<std::string> text;
    // What the date rule makes of that text on the first tick: the price figure, and
    // whether the note is armed.
    const char* price = nullptr;
    // Counts only when price is set; cases given seven values keep both defaults and skip the
    // rule.
    bool armed = false;
};

void PrintTo(const SystemCase& c, std::ostream* os) {
    *os << c.name;
}

// Reported for C, POSIX, C.UTF-8 and an unset environment instead of the C locale's own pattern,
// giving "05.12.2026" for 5 December 2026.
const char* const kNoRegion = "%d.%m.%Y";

// Precedence runs LC_ALL, then LC_TIME, then LANG; an empty LC_ALL counts as unset, and an LC_TIME
// naming a missing locale gives nothing rather than falling back to LANG.
const SystemCase kSystemCases[] = {
    {"german", "de_DE.UTF-8", nullptr, nullptr, "%d.%m.%Y", "dd.MM.yyyy", "05.12.2026", "1000",
     true},
    // The rule reads the day as the month, and the year's last digits where they stand.
    {"american", "en_US.UTF-8", nullptr, nullptr, "%m/%d/%Y", "MM/dd/yyyy", "12/05/2026", "1000",
     true},
    {"russian", "ru_RU.UTF-8", nullptr, nullptr, "%d.%m.%Y", "dd.MM.yyyy", "05.12.2026", "1000",
     true},
    // The decade and the year fall on other digits: the rule never moves.
    {"japanese", "ja_JP.UTF-8", nullptr, nullptr, "%Y年%m月%d日", "yyyy'年'MM'月'dd'日'",
     "2026年12月05日", "200", false},
    {"codeset_spelled_otherwise", "de_DE.utf8", nullptr, nullptr, "%d.%m.%Y", "dd.MM.yyyy",
     "05.12.2026"},
    {"lc_all_over_lc_time", "de_DE.UTF-8", "en_US.UTF-8", nullptr, "%d.%m.%Y", "dd.MM.yyyy",
     "05.12.2026"},
    {"lc_time_over_lang", nullptr, "en_US.UTF-8", "de_DE.UTF-8", "%m/%d/%Y", "MM/dd/yyyy",
     "12/05/2026"},
    {"lang_alone", nullptr, nullptr, "en_US.UTF-8", "%m/%d/%Y", "MM/dd/yyyy", "12/05/2026"},
    {"empty_lc_all_counts_as_unset", "", nullptr, "de_DE.UTF-8", "%d.%m.%Y", "dd.MM.yyyy",
     "05.12.2026"},
    {"legacy_codeset_with_ascii_pattern", "de_DE.ISO-8859-1", nullptr, nullptr, "%d.%m.%Y",
     "dd.MM.yyyy", "05.12.2026"},
    {"legacy_codeset_with_other_text", "ja_JP.EUC-JP", nullptr, nullptr, kFallBack, kFallBack,
     kFallBack},
    {"not_installed", kNotInstalled, nullptr, nullptr, kFallBack, kFallBack, kFallBack},
    {"lc_time_not_installed_is_not_replaced_by_lang", nullptr, kNotInstalled, "de_DE.UTF-8",
     kFallBack, kFallBack, kFallBack},
    // No region chosen: the C library's "12/05/26" and Qt's "5 Dec 2026" would both leave
    // the price at 200 and the note unarmed for good.
    {"nothing_set", nullptr, nullptr, nullptr, kNoRegion, "dd.MM.yyyy", "05.12.2026", "1000", true},
    {"c", "C", nullptr, nullptr, kNoRegion, "dd.MM.yyyy", "05.12.2026", "1000", true},
    {"c_utf8", "C.UTF-8", nullptr, nullptr, kNoRegion, "dd.MM.yyyy", "05.12.2026", "1000", true},
    {"posix", "POSIX", nullptr, nullptr, kNoRegion, "dd.MM.yyyy", "05.12.2026", "1000", true},
    {"c_time_in_a_german_session", nullptr, "C.UTF-8", "de_DE.UTF-8", kNoRegion, "dd.MM.yyyy",
     "05.12.2026", "1000", true},
    // Patterns Qt cannot follow: the C library writes the text all the same.
    {"thai_era_year", "th_TH.UTF-8", nullptr, nullptr, "%d/%m/%Ey", kFallBack, "05/12/2569", "1000",
     true},
    {"persian_digits", "fa_IR", nullptr, nullptr, "%Oy/%Om/%Od", kFallBack,
     "\u06F2\u06F6/\u06F1\u06F2/\u06F0\u06F5", "200", false},
};

class SystemPattern : public testing::TestWithParam<SystemCase> {
  protected:
    LocaleEnvironment environment_;
};

TEST_P(SystemPattern, FollowsTheCLibrarysLocaleChoice) {
    const SystemCase& c = GetParam();
    // If that name resolved, the cases built on it would test an installed locale instead.
    ASSERT_FALSE(IsInstalled(kNotInstalled));
    for (const char* name : {c.lcAll, c.lcTime, c.lang}) {
        // Every named locale but the one meant to be missing must be installed, so a failure
        // points at the machine rather than at the code.
        if (name == nullptr || std::string_view(name) != kNotInstalled) {
            ASSERT_EQ(MissingLocales({name}), "");
        }
    }
    environment_.Set(c.lcAll, c.lcTime, c.lang);
    EXPECT_EQ(SystemShortDatePattern(), c.pattern);
    EXPECT_EQ(SystemShortDateQtFormat(), c.format);
    // tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026; the
    // other fields stay zero.
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 11;
    date.tm_mday = 5;
    const std::optional<std::string> text = velbor::SystemShortDateText(date);
    EXPECT_EQ(text, c.text);
    // The rule runs only where the case gives a price and the C library gave a text, starting each
    // time from a price of "200".
    if (c.price != nullptr && text) {
        const velbor::ScheduleTick tick = velbor::ScheduleRule(*text, velbor::ScheduleState{"200"});
        EXPECT_EQ(tick.state.priceFigure, c.price);
        EXPECT_EQ(tick.state.armedFlag == velbor::kNoteArmed, c.armed);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemPattern, testing::ValuesIn(kSystemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the date rule makes of the user's short date on the first tick, in the locales the
// read-me names. It reads the month at characters 4 and 5 and the year's last two digits at
// 9 and 10, and only ASCII digits count.
struct RuleCase {
    const char* name;
    const char* locale;
    int year;
    int month;
    int day;
    const char* text;
    const char* price;
    bool armed;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.locale << ' ' << c.text;
}

// Worked through the rule's reading: in "05/07/2010" characters 4 and 5 are "07", the day, and 9
// and 10 are "10"; "17/12/26" has only eight characters; in "2026年12月05日" characters 9 and 10 are
// the day's "05", where day 17 gives "17". Pairs that differ in one thing isolate it: November and
// October 2011 in Russian share the price 1000, but only November arms the note.
const RuleCase kRuleCases[] = {
    {"german_december", "de_DE.UTF-8", 2026, 12, 17, "17.12.2026", "1000", true},
    {"german_may_2010", "de_DE.UTF-8", 2010, 5, 17, "17.05.2010", "300", false},
    {"russian_november_2011_arms_the_note", "ru_RU.UTF-8", 2011, 11, 5, "05.11.2011", "1000", true},
    {"russian_october_2011", "ru_RU.UTF-8", 2011, 10, 5, "05.10.2011", "1000", false},
    {"russian_september_2010", "ru_RU.UTF-8", 2010, 9, 5, "05.09.2010", "500", false},
    {"no_region_as_german", "C", 2026, 12, 17, "17.12.2026", "1000", true},
    // The day stands where the rule reads the month.
    {"american_day_as_month", "en_US.UTF-8", 2010, 5, 7, "05/07/2010", "400", false},
    {"american_december", "en_US.UTF-8", 2026, 12, 17, "12/17/2026", "1000", true},
    // Eight characters: no year where the rule reads one.
    {"british_two_digit_year", "en_GB.UTF-8", 2026, 12, 17, "17/12/26", "200", false},
    // The Buddhist era year: 2553 and 2569 both end past 10.
    {"thai_2010", "th_TH.UTF-8", 2010, 5, 17, "17/05/2553", "1000", true},
    {"thai_december", "th_TH.UTF-8", 2026, 12, 17, "17/12/2569", "1000", true},
    // Persian digits are no digits to the rule.
    {"persian_digits", "fa_IR", 2026, 12, 17, "\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F7", "200",
     false},
    // The year's last digit as the month, the day as the year.
    {"japanese_early_in_the_month", "ja_JP.UTF-8", 2026, 12, 5, "2026年12月05日", "200", false},
    {"japanese_late_in_the_month", "ja_JP.UTF-8", 2026, 12, 17, "2026年12月17日", "1000", true},
};

class DateRule : public testing::TestWithParam<RuleCase> {
  protected:
    LocaleEnvironment environment_;
};

TEST_P(DateRule, ReadsTheCLibrarysText) {
    const RuleCase& c = GetParam();
    ASSERT_EQ(MissingLocales({c.locale}), "");
    environment_.Set(c.locale, nullptr, nullptr);
    std::tm date{};
    date.tm_year = c.year - 1900;
    date.tm_mon = c.month - 1;
    date.tm_mday = c.day;
    const std::optional<std::string> text = velbor::SystemShortDateText(date);
    // An ASSERT, not an EXPECT: the text is dereferenced next, and an empty optional must stop the
    // case before that.
    ASSERT_EQ(text, c.text);
    const velbor::ScheduleTick tick = velbor::ScheduleRule(*text, velbor::ScheduleState{"200"});
    EXPECT_EQ(tick.state.priceFigure, c.price);
    EXPECT_EQ(tick.state.armedFlag == velbor::kNoteArmed, c.armed);
}

INSTANTIATE_TEST_SUITE_P(Locales, DateRule, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
