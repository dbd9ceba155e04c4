// Qt's own texts follow the user's language where Qt's translations are installed, and stay
// English where they are not; dates follow the system's regional short date. Each run names
// the user's locale on its command line (--locale=de_DE.UTF-8), set before the application
// starts as a desktop session would.
#include "showcase/date_schedule.h"
#include "ui/qt/native.h"
#include "window/window_fixture.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The Undo entry of the fields' menu in each language whose translation Qt installs.
QString TranslatedUndo(QLocale::Language language) {
    switch (language) {
    case QLocale::Russian:
        return QStringLiteral("Отменить");
    case QLocale::German:
        return QStringLiteral("Rückgängig");
    case QLocale::French:
        return QStringLiteral("Annuler");
    case QLocale::Persian:
        return QStringLiteral("بازگردانی");
    default:
        return QStringLiteral("&Undo");
    }
}

TEST_F(WindowFixture, FieldMenuSpeaksTheUsersLanguage) {
    auto* field = static_cast<QLineEdit*>(NativeWindow(*form->Edit1));
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    const QString undo = menu->actions().first()->text();
    const QLocale user;
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                 QStringLiteral("/qtbase_") + user.name().left(2) +
                                 QStringLiteral(".qm");
    if (user.language() != QLocale::English && user.language() != QLocale::C &&
        !QFile::exists(translations)) {
        GTEST_SKIP() << "Qt's translations for " << user.name().toStdString()
                     << " are not installed";
    }
    EXPECT_TRUE(undo.contains(TranslatedUndo(user.language()))) << undo.toStdString();
}

// The date as the C library writes it for the user's settings (strftime's %x), or nothing
// where the C library has no locale for them.
std::optional<QString> SystemDateText(const QDate& date) {
    const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return std::nullopt;
    }
    std::tm time{};
    time.tm_year = date.year() - 1900;
    time.tm_mon = date.month() - 1;
    time.tm_mday = date.day();
    char text[64];
    const std::size_t length = strftime_l(text, sizeof text, "%x", &time, locale);
    freelocale(locale);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// Whether the run's locale names no region: C or POSIX, or one neither the C library nor
// Qt knows.
bool NoRegion(std::string_view locale) {
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return true;
    }
    return !SystemDateText(QDate(2009, 9, 30)) &&
           QLocale(QString::fromUtf8(locale.data(), static_cast<qsizetype>(locale.size())))
                   .language() == QLocale::C;
}

// The locale the run names on its command line.
std::string_view RunLocale() {
    const char* locale = std::getenv("LC_ALL");
    return locale != nullptr && *locale != '\0' ? locale : "C";
}

// Whether the user's short date pattern has an era year or alternative digits (%Ey, %Od),
// which a Qt date format cannot show.
bool PatternBeyondQt() {
    const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    const std::string_view pattern = nl_langinfo_l(D_FMT, locale);
    const bool beyond = pattern.find("%E") != std::string_view::npos ||
                        pattern.find("%O") != std::string_view::npos;
    freelocale(locale);
    return beyond;
}

TEST_F(WindowFixture, TodayAndThePickerShowTheSystemsShortDate) {
    const auto* picker = static_cast<QDateTimeEdit*>(NativeWindow(*form->DateTimePicker1));
    const QDate designed(2009, 9, 30);
    const QString today = QString::fromStdU16String(SystemShortDate());
    const std::optional<QString> system = SystemDateText(designed);
    if (NoRegion(RunLocale())) {
        EXPECT_EQ(picker->text(), QStringLiteral("30.09.2009"));
        EXPECT_EQ(today, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    } else if (system) {
        if (PatternBeyondQt()) {
            // The picker shows dates in a format of Qt's; today's text is the C library's.
            EXPECT_EQ(picker->displayFormat(), QLocale::system().dateFormat(QLocale::ShortFormat));
        } else {
            EXPECT_EQ(picker->text(), *system);
        }
        EXPECT_EQ(today, *SystemDateText(QDate::currentDate()));
    } else {
        EXPECT_EQ(picker->text(), QLocale::system().toString(designed, QLocale::ShortFormat));
        EXPECT_EQ(today, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    }
}

// Where no region is chosen, the date rule reads today's date as it was made to: from 2012
// on the price is 1000 and the note is armed.
TEST_F(WindowFixture, WithoutARegionThePriceAndNoteFollowTheCalendar) {
    if (!NoRegion(RunLocale())) {
        GTEST_SKIP() << "the run's locale names a region";
    }
    const int year = QDate::currentDate().year();
    if (year < 2012 || year > 2099) {
        GTEST_SKIP() << "the clock stands outside 2012 to 2099";
    }
    const velbor::ScheduleTick tick =
        velbor::ScheduleRule(SystemShortDate(), velbor::ScheduleState{"200"});
    EXPECT_EQ(tick.state.priceFigure, "1000");
    EXPECT_EQ(tick.state.armedFlag, velbor::kNoteArmed);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kOption = "--locale=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kOption)) {
            const std::string locale(argument.substr(kOption.size()));
            setenv("LANG", locale.c_str(), 1);
            setenv("LC_ALL", locale.c_str(), 1);
        }
    }
    driver::PreparePlatform();
    TApplication application;
    return RUN_ALL_TESTS();
}
