/*
 * Checks the main window's section menu and its clock. Each of six section buttons fills Memo1
 * with its section's lines and hides the menu, and Button6 brings back the empty menu. The tests
 * press the buttons by click, Space and both Enter keys, and check the focus path a screen reader
 * would follow. Tick puts a chosen date in `today` and runs Timer1Timer. Each tick sets the price
 * figure in the hidden Label6, which the dissertations section quotes, and counts itself in
 * Label5's tag. Memo2's note shows once the date arms it. Expected lines must match exactly,
 * leading and trailing blanks included.
 */
#include "ui/text.h"
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each element is one line of Memo1. The empty string is a blank line, and the leading spaces are
// part of the text.
const std::vector<std::u16string> kMainPageLines = {
    u"  В задачу сайта входит поиск заинтересованных людей, желающих что-то создать. "
    u"Учитывая плачевную ситуацию в науке, сайт ориентирован на людей относительно ",
    u" слабо подготовленых, т.е. обывателей. Например, я на форуме ввёл раздел о "
    u"дирижаблях - рабочую модель, в общем-то, может изготовить каждый",
    u"",
    u"  На главной странице вы найдёте информацию о самом сайте, а также полезные ссылки",
    u"  Информация о сайте включает в себя - информацию о том для чего создавался "
    u"сайт, а также обновляемую новость (новые проекты на сайте и обновления)",
    u"  Ссылки даны на сайты, которые могут понадобиться в процессе работы.",
};

// The price figure is spliced into the last line, so one call gives the expected lines for any
// figure: "200" at the start date, "1000" in 2011.
std::vector<std::u16string> DissertationsLines(const std::u16string& figure) {
    return {
        u"  В разделе \"диссертации\" приводятся тексты диссертаций выполненных в "
        u"Рязани, либо рязанских преподавателей.",
        u"Дисциплины могут быть разными, но все они технические. Кроме того я "
        u"стараюсь выкладывать те, в которых могу сам разобраться.",
        u"  Желающие могут, также, выложить свои диссертации или диссертацию "
        u"знакомого с целью её оценки - стоимость размещения " +
            figure + u" рублей",
    };
}

const std::vector<std::u16string> kArticlesLines = {
    u"  Здесь я размещаю статьи свои или любого другого.",
    u"  Я стараюсь придерживаться правила, что статья должна отражать ход развития "
    u"мысли. Кроме того, в дальнейшем планируется ввести обязательное требование "
    u"для данного раздела - статья должна быть понятна достаточно подготовленному "
    u"школьнику.",
};

const std::vector<std::u16string> kProgramsLines = {
    u"  Здесь я привожу примеры программ мною выполненных.",
    u"  В частности, здесь будет размещён электронный справочник по математике - "
    u"предполагается, что доступ к информации будет организован как у обычного "
    u"справочника, но его возможности будут гораздо выше.",
    u"  Приведён пример программ по обработки фотографии текста - убирается фон, в "
    u"следствии чего размер фотографии, можно уменьшить на порядок.",
    u"  Полезные программы - здесь некоторые вспомогательные программы, которые "
    u"могут быть полезны математикам.",
    u"  Имеется пример программы - задания студенту.",
};

const std::vector<std::u16string> kPhotographsLines = {
    u"  Данный раздел содержит, в основном фотографии плиток - их там несколько сотен.",
    u"  Он создавался как дополнительная услуга для обывателя, т.к. в настоящее "
    u"время наукой трудно кого-то заинтересовать",
};

// The only section whose row in kSections expects a vertical scroll bar. The trailing blank on its
// third line is part of the expected text.
const std::vector<std::u16string> kForumLines = {
    u"  В некотором смысле это главный раздел сайта, т.к. именно диалог несёт "
    u"конструктивную составляющую проекта.",
    u"  Здесь есть разделы головоломок, логических игр, задачи зарубежных олимпиад "
    u"- эти разделы будут пополняться по мере поступления решений от форумчан.",
    u"  Есть раздел, где обсуждаются ошибки, допущенные в учебниках. Примечательно "
    u"то, что это не опечатки. ",
    u"  Есть раздел помощи студентам. Частично он платный, т.е. на форуме вы можете "
    u"обсудить любую задачу. Но вы, также, можете попросить меня лично решить "
    u"какую-нибудь контрольную или сложную",
    u"задачу - такая услуга платная, а по окончании, со временем текст самого "
    u"задания и его решение помещаются на форуме. Это требование введено для того, "
    u"чтобы сделать ход решения открытым",
    u" (предполагается, что это предотвратит предвзятость либо явную коррупцию со "
    u"стороны преподавателей).",
    u"  В разделе \"надувные конструкции\" речь идёт о надувных конструкциях - "
    u"представляется, что посильное занятие для рязанцев и здесь многого можно "
    u"добиться",
    u"  В разделе \"диссертации\" идёт обсуждение (разбор) диссертаций",
};

// Its clock stands in October 2009 until a test moves it.
class ShowcaseWindowTest : public WindowFixture {
  protected:
    // The date is set before the base SetUp runs, so everything that setup does already sees
    // 15.10.2009.
    void SetUp() override {
        today = u"15.10.2009";
        WindowFixture::SetUp();
    }

    // Button6 is left out: it is the back button, which shows only while a section does.
    std::vector<TButton*> SectionButtons() const {
        return {form->Button1, form->Button2, form->Button3,
                form->Button4, form->Button5, form->Button7};
    }

    // The menu state: every section button shown, the back button hidden, Memo1 empty and no
    // scroll bar.
    void ExpectMenu() const {
        for (TButton* button : SectionButtons()) {
            EXPECT_TRUE(button->Visible()) << button->Name();
        }
        EXPECT_FALSE(form->Button6->Visible());
        EXPECT_TRUE(form->Memo1->Text().empty());
        ExpectScrollBar(false);
    }

    void ExpectSectionShown() const {
        for (TButton* button : SectionButtons()) {
            EXPECT_FALSE(button->Visible()) << button->Name();
        }
        EXPECT_TRUE(form->Button6->Visible());
    }

    // Both the ScrollBars property and what the toolkit actually shows must agree with `vertical`.
    void ExpectScrollBar(bool vertical) const {
        EXPECT_EQ(form->Memo1->ScrollBars(),
                  vertical ? TScrollStyle::Vertical : TScrollStyle::None);
        EXPECT_EQ(driver::VerticalScrollBarShown(*form->Memo1), vertical);
    }

    static void Click(TButton* button) { driver::Click(*button); }

    // Runs the timer handler once, by hand, after setting `today` to `date`. Each test thus picks
    // the date of every tick and does not rely on the real timer firing.
    void Tick(std::u16string_view date) {
        today = date;
        form->Timer1Timer();
    }
};

struct SectionRow {
    const char* name;
    TButton* TForm1::*button;
    std::vector<std::u16string> lines;
    bool scrollBar;
};

void PrintTo(const SectionRow& row, std::ostream* os) {
    *os << row.name;
}

// Button7 opens the programs section. Only the forum expects a scroll bar.
const SectionRow kSections[] = {
    {"main_page", &TForm1::Button1, kMainPageLines, false},
    {"dissertations_quote_start_figure", &TForm1::Button2, DissertationsLines(u"200"), false},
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

    // The member pointer picks the section's button from the form under test.
    Click(form.get()->*row.button);
    EXPECT_EQ(form->Memo1->Lines(), row.lines);
    ExpectSectionShown();
    ExpectScrollBar(row.scrollBar);

    // Back must empty Memo1, hide Button6 and remove the scroll bar again.
    Click(form->Button6);
    ExpectMenu();

    // A second visit shows that section alone, never on top of the first.
    Click(form.get()->*row.button);
    EXPECT_EQ(form->Memo1->Lines(), row.lines);
}

// A screen reader names every control the focus passes through, so the focus must go
// nowhere on its way to where it lands.
TEST_P(SectionClickTest, KeyPressTakesTheFocusStraightToTheTextAndBack) {
    // The window is shown so that focus changes are real. FocusTrail records every control that
    // gets the focus, so a one-entry trail means the focus went straight to its target.
    driver::ShowWindow(*form);
    TButton* const button = form.get()->*GetParam().button;
    button->SetFocus();
    driver::ProcessEvents();

    EXPECT_EQ(
        driver::FocusTrail(*form, [button] { driver::PressKey(*button, driver::Key::Space); }),
        std::vector<std::string>{"Memo1"});
    EXPECT_EQ(form->Memo1->Lines(), GetParam().lines);

    // Back is pressed while it has the focus. The focus must return to Button1, the first section
    // button, not to the button that opened the section.
    form->Button6->SetFocus();
    driver::ProcessEvents();
    EXPECT_EQ(
        driver::FocusTrail(*form, [this] { driver::PressKey(*form->Button6, driver::Key::Space); }),
        std::vector<std::string>{"Button1"});
    ExpectMenu();
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionClickTest, testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

// The forum's scroll bar must not carry over to a later section that does not need one.
TEST_F(ShowcaseWindowTest, ArticlesAfterForumAndBackHaveNoScrollBar) {
    Click(form->Button5);
    Click(form->Button6);
    Click(form->Button3);
    EXPECT_EQ(form->Memo1->Lines(), kArticlesLines);
    ExpectScrollBar(false);
}

// Text typed into Memo1 before a click stays as its first line, with the section's lines after it.
// Back clears both.
TEST_F(ShowcaseWindowTest, TypedTextStaysAboveSectionAndGoesWithBack) {
    form->Memo1->SetFocus();
    driver::TypeText(*form->Memo1, u"моя заметка");
    Click(form->Button4);
    std::vector<std::u16string> expected = kPhotographsLines;
    expected.insert(expected.begin(), u"моя заметка");
    EXPECT_EQ(form->Memo1->Lines(), expected);

    Click(form->Button6);
    EXPECT_TRUE(form->Memo1->Text().empty());
}

// The figure is taken from the date at the click. Lines already in Memo1 keep the old figure after
// a later tick, and only a fresh visit quotes the new one: 300 for April 2010.
TEST_F(ShowcaseWindowTest, DissertationsQuoteTheFigureAtTheClick) {
    Tick(u"05.11.2011");
    Click(form->Button2);
    EXPECT_EQ(form->Memo1->Lines(), DissertationsLines(u"1000"));

    // A clock set back to spring 2010 lowers the figure; lines already shown keep theirs.
    Tick(u"15.04.2010");
    EXPECT_EQ(form->Memo1->Lines(), DissertationsLines(u"1000"));

    Click(form->Button6);
    Click(form->Button2);
    EXPECT_EQ(form->Memo1->Lines(), DissertationsLines(u"300"));
}

// The window is never shown here, yet a Space press on the focused button still opens the programs
// section.
TEST_F(ShowcaseWindowTest, KeyboardPressOnFocusedButtonOpensSection) {
    form->Button7->SetFocus();
    driver::PressKey(*form->Button7, driver::Key::Space);
    EXPECT_EQ(form->Memo1->Lines(), kProgramsLines);
    ExpectSectionShown();
}

// Enter and the keypad's Enter click the focused button, as on the desktop the window was
// made for; in a field Enter does nothing.
class EnterKeyTest : public ShowcaseWindowTest, public testing::WithParamInterface<driver::Key> {};

// Enter in Edit1 leaves Memo1 empty and the menu up. On Button1 it opens the main page, and on
// Button6 it goes back to the menu.
TEST_P(EnterKeyTest, ClicksTheFocusedButtonOnly) {
    driver::ShowWindow(*form);
    driver::PressKey(*form->Edit1, GetParam());
    EXPECT_TRUE(form->Memo1->Lines().empty());
    ExpectMenu();

    form->Button1->SetFocus();
    driver::PressKey(*form->Button1, GetParam());
    EXPECT_EQ(form->Memo1->Lines(), kMainPageLines);
    ExpectSectionShown();

    form->Button6->SetFocus();
    driver::PressKey(*form->Button6, GetParam());
    ExpectMenu();
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterKeyTest,
                         testing::Values(driver::Key::Return, driver::Key::KeypadEnter),
                         [](const auto& info) {
                             // Names the two instances after their key, because a Key value has no
                             // printable name of its own.
                             return std::string(info.param == driver::Key::Return ? "Return"
                                                                                  : "KeypadEnter");
                         });

struct TickRow {
    const char* name;
    const char* date;
    const char* figure;
};

void PrintTo(const TickRow& row, std::ostream* os) {
    *os << row.date;
}

// The figure follows the date: 200 in 2009, then 300, 400 and 500 through 2010, and 1000 from
// 2011. "5.11.11" gives the start figure, 200. The month-first date with slashes still gives 1000.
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

// After one tick Label6 holds the figure and stays hidden, and Label5's tag, the tick count, is 1.
TEST_P(TickDateTest, WritesFigureIntoHiddenLabel) {
    Tick(Utf16FromUtf8(GetParam().date));
    EXPECT_EQ(form->Label6->Caption(), Utf16FromUtf8(GetParam().figure));
    EXPECT_FALSE(form->Label6->Visible());
    EXPECT_EQ(form->Label5->Tag(), 1);
}

INSTANTIATE_TEST_SUITE_P(Dates, TickDateTest, testing::ValuesIn(kTickDates),
                         [](const auto& info) { return std::string(info.param.name); });

// The date first meets the arming test at tick `armedAt` (0: never); before that it is the
// last day before the note is due.
struct NoteRow {
    const char* name;
    int armedAt;
    // `shownFrom` and `shownTo` bound the ticks on which Memo2 must be visible, with 0 meaning
    // never. `flagAtEnd` is Memo2's tag after the run.
    int shownFrom;
    int shownTo;
    int flagAtEnd;
};

void PrintTo(const NoteRow& row, std::ostream* os) {
    *os << "armed at " << row.armedAt;
}

// The note shows from the tick after arming up to tick 2001, where the count stops. Armed at 500,
// it shows on ticks 501 to 2001; armed at 2000, only on 2001; armed at 2001 or later, never.
// Memo2's tag still ends at 9 in every run that reaches the arming date.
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
    // The 2100 ticks run past the count's cap of 2001. The tag stays at 2001 from then on, and the
    // note is hidden again from tick 2002.
    for (int tick = 1; tick <= 2100; ++tick) {
        const bool armedDate = row.armedAt != 0 && tick >= row.armedAt;
        Tick(armedDate ? u"01.11.2011" : u"31.10.2011");
        // A `shownFrom` of 0 switches the range test off, so rows that never show need no special
        // bounds.
        const bool expectShown = tick >= row.shownFrom && tick <= row.shownTo && row.shownFrom != 0;
        ASSERT_EQ(form->Memo2->Visible(), expectShown) << "tick " << tick;
        ASSERT_EQ(form->Label5->Tag(), std::min(tick, 2001)) << "tick " << tick;
    }
    EXPECT_EQ(form->Memo2->Tag(), row.flagAtEnd);
    // Every date in the run is in 2011, so the figure ends at 1000.
    EXPECT_EQ(form->Label6->Caption(), u"1000");
}

INSTANTIATE_TEST_SUITE_P(Runs, NoteRunTest, testing::ValuesIn(kNoteRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The note appearing must not change Memo1's lines or the section state beneath it.
TEST_F(ShowcaseWindowTest, NoteShownOverPanelLeavesPanelState) {
    Click(form->Button3);
    Tick(u"01.11.2011");
    Tick(u"01.11.2011");
    EXPECT_TRUE(form->Memo2->Visible());
    EXPECT_EQ(form->Memo1->Lines(), kArticlesLines);
    ExpectSectionShown();
}

// Builds the window with its own date source instead of the fixture's and lets the real 1 ms timer
// run. Three ticks counted within WaitUntil's time show that the timer runs from start-up. The
// 2011 date arms the note, which sets Memo2's tag to 9.
TEST(ShowcaseTimer, RunsEveryMillisecondFromStartUp) {
    const auto form = BuildMainWindow([](std::u16string& text) { text = u"01.11.2011"; });
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 1);
    EXPECT_TRUE(driver::WaitUntil([&form] { return form->Label5->Tag() >= 3; }));
    EXPECT_EQ(form->Memo2->Tag(), 9);
}

} // namespace
