/*
 * Drives the main window that WindowFixture provides: it clicks section buttons, checks the lines
 * Memo1 receives, checks back button Button6 and the scroll bar settings, and calls Timer1Timer
 * with a date string supplied through the fixture's `today`. Opening a section hides the six
 * section buttons and shows Button6. Back empties Memo1 and brings the menu back. Each tick writes
 * a price figure that depends on the date into hidden Label6. Label5's Tag counts ticks and stops
 * at 2001, and Memo2, a note, is shown only within a window of counted ticks once the date has
 * reached 01.11.2011.
 */
#include "window_fixture.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

// These are the lines the main-page section must place in Memo1, in order, and the empty QString
// is a blank line between the two paragraphs.
const QStringList kMainPageLines = {
    QStringLiteral("  В задачу сайта входит поиск заинтересованных людей, желающих что-то создать. "
                   "Учитывая плачевную ситуацию в науке, сайт ориентирован на людей относительно "),
    QStringLiteral(" слабо подготовленых, т.е. обывателей. Например, я на форуме ввёл раздел о "
                   "дирижаблях - рабочую модель, в общем-то, может изготовить каждый"),
    QString(),
    QStringLiteral(
        "  На главной странице вы найдёте информацию о самом сайте, а также полезные ссылки"),
    QStringLiteral("  Информация о сайте включает в себя - информацию о том для чего создавался "
                   "сайт, а также обновляемую новость (новые проекты на сайте и обновления)"),
    QStringLiteral("  Ссылки даны на сайты, которые могут понадобиться в процессе работы."),
};

// The figure is spliced into the last line, so a figure of "300" ends it with "стоимость
// размещения 300 рублей".
QStringList DissertationsLines(const QString& figure) {
    return {
        QStringLiteral("  В разделе \"диссертации\" приводятся тексты диссертаций выполненных в "
                       "Рязани, либо рязанских преподавателей."),
        QStringLiteral("Дисциплины могут быть разными, но все они технические. Кроме того я "
                       "стараюсь выкладывать те, в которых могу сам разобраться."),
        QStringLiteral("  Желающие могут, также, выложить свои диссертации или диссертацию "
                       "знакомого с целью её оценки - стоимость размещения ") +
            figure + QStringLiteral(" рублей"),
    };
}

const QStringList kArticlesLines = {
    QStringLiteral("  Здесь я размещаю статьи свои или любого другого."),
    QStringLiteral("  Я стараюсь придерживаться правила, что статья должна отражать ход развития "
                   "мысли. Кроме того, в дальнейшем планируется ввести обязательное требование "
                   "для данного раздела - статья должна быть понятна достаточно подготовленному "
                   "школьнику."),
};

const QStringList kProgramsLines = {
    QStringLiteral("  Здесь я привожу примеры программ мною выполненных."),
    QStringLiteral("  В частности, здесь будет размещён электронный справочник по математике - "
                   "предполагается, что доступ к информации будет организован как у обычного "
                   "справочника, но его возможности будут гораздо выше."),
    QStringLiteral("  Приведён пример программ по обработки фотографии текста - убирается фон, в "
                   "следствии чего размер фотографии, можно уменьшить на порядок."),
    QStringLiteral("  Полезные программы - здесь некоторые вспомогательные программы, которые "
                   "могут быть полезны математикам."),
    QStringLiteral("  Имеется пример программы - задания студенту."),
};

const QStringList kPhotographsLines = {
    QStringLiteral(
        "  Данный раздел содержит, в основном фотографии плиток - их там несколько сотен."),
    QStringLiteral("  Он создавался как дополнительная услуга для обывателя, т.к. в настоящее "
                   "время наукой трудно кого-то заинтересовать"),
};

const QStringList kForumLines = {
    QStringLiteral("  В некотором смысле это главный раздел сайта, т.к. именно диалог несёт "
                   "конструктивную составляющую проекта."),
    QStringLiteral("  Здесь есть разделы головоломок, логических игр, задачи зарубежных олимпиад "
                   "- эти разделы будут пополняться по мере поступления решений от форумчан."),
    QStringLiteral("  Есть раздел, где обсуждаются ошибки, допущенные в учебниках. Примечательно "
                   "то, что это не опечатки. "),
    QStringLiteral("  Есть раздел помощи студентам. Частично он платный, т.е. на форуме вы можете "
                   "обсудить любую задачу. Но вы, также, можете попросить меня лично решить "
                   "какую-нибудь контрольную или сложную"),
    QStringLiteral("задачу - такая услуга платная, а по окончании, со временем текст самого "
                   "задания и его решение помещаются на форуме. Это требование введено для того, "
                   "чтобы сделать ход решения открытым"),
    QStringLiteral(" (предполагается, что это предотвратит предвзятость либо явную коррупцию со "
                   "стороны преподавателей)."),
    QStringLiteral("  В разделе \"надувные конструкции\" речь идёт о надувных конструкциях - "
                   "представляется, что посильное занятие для рязанцев и здесь многого можно "
                   "добиться"),
    QStringLiteral("  В разделе \"диссертации\" идёт обсуждение (разбор) диссертаций"),
};

// Its clock stands in October 2009 until a test moves it.
class ShowcaseWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        today = QStringLiteral("15.10.2009");
        WindowFixture::SetUp();
    }

    // Button6 is left out because it is the back button, which is visible only inside a section.
    QList<TButton*> SectionButtons() const {
        return {form->Button1, form->Button2, form->Button3,
                form->Button4, form->Button5, form->Button7};
    }

    // This is the menu state: all six section buttons visible, Button6 hidden, Memo1 empty, and no
    // scroll bar.
    void ExpectMenu() const {
        for (TButton* button : SectionButtons()) {
            EXPECT_FALSE(button->isHidden()) << button->objectName().toStdString();
        }
        EXPECT_TRUE(form->Button6->isHidden());
        EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
        ExpectScrollBar(false);
    }

    void ExpectSectionShown() const {
        for (TButton* button : SectionButtons()) {
            EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
        }
        EXPECT_FALSE(form->Button6->isHidden());
    }

    // Both the component's ScrollBars property and Qt's own policy are checked, so Vertical must
    // mean always on and None must mean always off.
    void ExpectScrollBar(bool vertical) const {
        EXPECT_EQ(form->Memo1->ScrollBars(), vertical ? ScrollStyle::Vertical : ScrollStyle::None);
        EXPECT_EQ(form->Memo1->verticalScrollBarPolicy(),
                  vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }

    void Click(TButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The handler is called directly, so each call is exactly one tick with the given date, with
    // no wait on the real timer.
    void Tick(const QString& date) {
        today = date;
        form->Timer1Timer();
    }
};

struct SectionRow {
    const char* name;
    // A pointer to member lets each row name which button to click on whatever form the fixture
    // has built.
    TButton* TForm1::*button;
    QStringList lines;
    bool scrollBar;
};

void PrintTo(const SectionRow& row, std::ostream* os) {
    *os << row.name;
}

const SectionRow kSections[] = {
    {"main_page", &TForm1::Button1, kMainPageLines, false},
    {"dissertations_quote_start_figure", &TForm1::Button2,
     DissertationsLines(QStringLiteral("200")), false},
    {"articles", &TForm1::Button3, kArticlesLines, false},
    {"programs", &TForm1::Button7, kProgramsLines, false},
    {"photographs", &TForm1::Button4, kPhotographsLines, false},
    {"forum_with_scroll_bar", &TForm1::Button5, kForumLines, true},
};

class SectionClickTest : public ShowcaseWindowTest,
                         public testing::WithParamInterface<SectionRow> {};

TEST_P(SectionClickTest, AppendsLinesAndBackRestoresMenu) {
    const SectionRow& row = GetParam();
    ExpectMenu();

    // The row's member pointer is applied to the fixture's form object.
    Click(form.get()->*row.button);
    EXPECT_EQ(form->Memo1->Lines(), row.lines);
    ExpectSectionShown();
    ExpectScrollBar(row.scrollBar);

    Click(form->Button6);
    ExpectMenu();

    // A second visit shows that section alone, never on top of the first.
    Click(form.get()->*row.button);
    EXPECT_EQ(form->Memo1->Lines(), row.lines);
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionClickTest, testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowcaseWindowTest, ArticlesAfterForumAndBackHaveNoScrollBar) {
    Click(form->Button5);
    Click(form->Button6);
    Click(form->Button3);
    EXPECT_EQ(form->Memo1->Lines(), kArticlesLines);
    ExpectScrollBar(false);
}

TEST_F(ShowcaseWindowTest, TypedTextStaysAboveSectionAndGoesWithBack) {
    // Memo1 needs focus for the key events to reach it, and each character of the note is sent as
    // its own click event.
    form->Memo1->setFocus();
    for (const QChar c : QStringLiteral("моя заметка")) {
        // Key codes exist for Latin letters only; the typed character travels as text.
        QTest::sendKeyEvent(QTest::Click, form->Memo1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Click(form->Button4);
    QStringList expected = kPhotographsLines;
    expected.prepend(QStringLiteral("моя заметка"));
    // The typed note stays as the first line, and the section's lines are appended below it.
    EXPECT_EQ(form->Memo1->Lines(), expected);

    Click(form->Button6);
    // Back clears Memo1 entirely, typed text included.
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
}

// A tick on 05.11.2011 sets the figure to 1000, and opening the section quotes that figure.
TEST_F(ShowcaseWindowTest, DissertationsQuoteTheFigureAtTheClick) {
    Tick(QStringLiteral("05.11.2011"));
    Click(form->Button2);
    EXPECT_EQ(form->Memo1->Lines(), DissertationsLines(QStringLiteral("1000")));

    // A clock set back to spring 2010 lowers the figure; lines already shown keep theirs.
    Tick(QStringLiteral("15.04.2010"));
    EXPECT_EQ(form->Memo1->Lines(), DissertationsLines(QStringLiteral("1000")));

    // Leaving and reopening the section reads the figure again, which is 300 for April 2010.
    Click(form->Button6);
    Click(form->Button2);
    EXPECT_EQ(form->Memo1->Lines(), DissertationsLines(QStringLiteral("300")));
}

TEST_F(ShowcaseWindowTest, KeyboardPressOnFocusedButtonOpensSection) {
    form->Button7->setFocus();
    // Space on a focused button must open the section just as a mouse click does.
    QTest::keyClick(form->Button7, Qt::Key_Space);
    EXPECT_EQ(form->Memo1->Lines(), kProgramsLines);
    ExpectSectionShown();
}

struct TickRow {
    const char* name;
    const char* date;
    const char* figure;
};

void PrintTo(const TickRow& row, std::ostream* os) {
    *os << row.date;
}

// Each row gives the figure that one tick with its date must leave in Label6; the last two rows
// pin what date strings not in the dd.mm.yyyy shape yield.
const TickRow kTickDates[] = {
    {"year_2009_leaves_start_figure", "15.10.2009", "200"},
    {"spring_2010", "15.05.2010", "300"},
    {"summer_2010", "15.07.2010", "400"},
    {"autumn_2010", "15.09.2010", "500"},
    {"year_2011", "15.02.2011", "1000"},
    {"short_date_text", "5.11.11", "200"},
    {"month_first_shape", "11/05/2011", "1000"},
};

class TickDateTest : public ShowcaseWindowTest, public testing::WithParamInterface<TickRow> {};

TEST_P(TickDateTest, WritesFigureIntoHiddenLabel) {
    Tick(QString::fromUtf8(GetParam().date));
    // After a single tick the figure is written but Label6 stays hidden, and the tick count in
    // Label5's Tag is 1.
    EXPECT_EQ(form->Label6->Caption(), QString::fromUtf8(GetParam().figure));
    EXPECT_TRUE(form->Label6->isHidden());
    EXPECT_EQ(form->Label5->Tag(), 1);
}

INSTANTIATE_TEST_SUITE_P(Dates, TickDateTest, testing::ValuesIn(kTickDates),
                         [](const auto& info) { return std::string(info.param.name); });

// The date first meets the arming test at tick `armedAt` (0: never); before that it is the
// last day before the note is due.
struct NoteRow {
    const char* name;
    int armedAt;
    // This is the first tick at which Memo2 is visible, and 0 means it is never shown.
    int shownFrom;
    int shownTo;
    // This is Memo2's Tag after all 2100 ticks.
    int flagAtEnd;
};

void PrintTo(const NoteRow& row, std::ostream* os) {
    *os << "armed at " << row.armedAt;
}

// For example, armed at tick 500 the note shows from tick 501 through 2001, the tick where
// counting stops; armed at tick 2001 or later it never shows, yet the Tag still ends at 9 unless
// the date was never armed.
const NoteRow kNoteRuns[] = {
    {"armed_from_start_shows_ticks_2_to_2001", 1, 2, 2001, 9},
    {"armed_at_tick_500_shows_from_501", 500, 501, 2001, 9},
    {"armed_at_tick_2000_shows_once", 2000, 2001, 2001, 9},
    {"armed_after_tick_2000_never_shows", 2001, 0, 0, 9},
    {"armed_late_in_run_never_shows", 2050, 0, 0, 9},
    {"never_armed_never_shows", 0, 0, 0, 0},
};

class NoteRunTest : public ShowcaseWindowTest, public testing::WithParamInterface<NoteRow> {};

TEST_P(NoteRunTest, ShowsNoteForCountedTicksOnly) {
    const NoteRow& row = GetParam();
    for (int tick = 1; tick <= 2100; ++tick) {
        // Ticks from armedAt onward carry 01.11.2011, and earlier ticks carry 31.10.2011.
        const bool armedDate = row.armedAt != 0 && tick >= row.armedAt;
        Tick(armedDate ? QStringLiteral("01.11.2011") : QStringLiteral("31.10.2011"));
        const bool expectShown = tick >= row.shownFrom && tick <= row.shownTo && row.shownFrom != 0;
        ASSERT_EQ(!form->Memo2->isHidden(), expectShown) << "tick " << tick;
        // The count follows the tick number until it stops at 2001, so tick 2100 still reads 2001.
        ASSERT_EQ(form->Label5->Tag(), std::min(tick, 2001)) << "tick " << tick;
    }
    EXPECT_EQ(form->Memo2->Tag(), row.flagAtEnd);
    // Both dates fall in 2011, so every run ends with the figure at 1000.
    EXPECT_EQ(form->Label6->Caption(), QStringLiteral("1000"));
}

INSTANTIATE_TEST_SUITE_P(Runs, NoteRunTest, testing::ValuesIn(kNoteRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The first armed tick only arms the note and the second shows it, matching the run armed from the
// start, which shows from tick 2.
TEST_F(ShowcaseWindowTest, NoteShownOverPanelLeavesPanelState) {
    Click(form->Button3);
    Tick(QStringLiteral("01.11.2011"));
    Tick(QStringLiteral("01.11.2011"));
    EXPECT_FALSE(form->Memo2->isHidden());
    EXPECT_EQ(form->Memo1->Lines(), kArticlesLines);
    ExpectSectionShown();
}

// The window is built without the fixture, with a fixed date, so the real timer drives the ticks.
TEST(ShowcaseTimer, RunsEveryMillisecondFromStartUp) {
    const auto form = BuildMainWindow([] { return QStringLiteral("01.11.2011"); });
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->interval(), 1);
    EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer);
    // This waits up to 5000 ms of real timer ticks for the count to reach 3.
    QTRY_VERIFY_WITH_TIMEOUT(form->Label5->Tag() >= 3, 5000);
    EXPECT_EQ(form->Memo2->Tag(), 9);
}

} // namespace
