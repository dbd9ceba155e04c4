/*
 * Checks the window that start-up builds: the designed place, size and visibility of each control,
 * its caption and start texts, tab order, how the entry field's text becomes a factorial and digit
 * count, refusals above 2000, undo, scrolling and stacking order. Three row tables feed three
 * parameterized tests, and each INSTANTIATE_TEST_SUITE_P names its cases after the row's name
 * field. The PrintTo overloads make gtest print a row by its name or text. Each test gets a fresh
 * window from the fixture with its timer stopped. Tests that need focus or real events first show
 * the window and wait until it is active or exposed.
 */
#include "window_fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WindowTest = WindowFixture;

// One control's designed rectangle in its parent's coordinates and whether it starts visible; name
// must equal the control's objectName, or findChild returns null and the test fails at its first
// assertion.
struct LayoutRow {
    const char* name;
    int left, top, width, height;
    bool shown;
};

// gtest calls this overload to print a parameter in failure output, so a failing row shows the
// control's name and not the raw bytes of the struct.
void PrintTo(const LayoutRow& row, std::ostream* os) {
    *os << row.name;
}

// Hidden controls are listed too, because their geometry is checked as well. Some rows overlap on
// purpose: Image1 and Image2 both start at 392,128, and the buttons lie inside Memo1's rectangle.
const LayoutRow kLayout[] = {
    {"Label1", 64, 16, 566, 24, true},
    {"Edit1", 88, 56, 33, 21, true},
    {"Label2", 64, 56, 13, 20, true},
    {"Edit2", 136, 56, 497, 21, true},
    {"Edit3", 568, 96, 41, 21, true},
    {"Label3", 392, 96, 239, 20, true},
    {"Memo1", 64, 120, 305, 273, true},
    {"Button1", 80, 136, 169, 30, true},
    {"Button2", 80, 176, 169, 30, true},
    {"Button3", 80, 216, 169, 30, true},
    {"Button4", 80, 296, 169, 30, true},
    {"Button5", 80, 336, 169, 30, true},
    {"Button6", 296, 368, 57, 17, false},
    {"Button7", 80, 256, 169, 30, true},
    {"Label5", 56, 88, 321, 313, true},
    {"Label6", 408, 408, 18, 13, false},
    {"Image2", 392, 128, 105, 97, true},
    {"Label8", 392, 224, 105, 13, true},
    {"Image1", 392, 128, 51, 75, true},
    {"Label9", 392, 208, 142, 13, false},
    {"DateTimePicker1", 392, 240, 105, 17, true},
    {"Memo2", 64, 120, 305, 265, false},
    {"Image4", 512, 296, 143, 246, false},
    {"Image5", 352, 480, 1, 1751, false},
    {"Image6", 400, 488, 286, 388, false},
    {"Image7", 40, 464, 429, 360, false},
    {"Image8", 48, 456, 572, 345, false},
    {"Image9", 72, 448, 714, 333, false},
    {"Image10", 96, 440, 749, 79, false},
};

class LayoutTest : public WindowTest, public testing::WithParamInterface<LayoutRow> {};

TEST_P(LayoutTest, ControlStandsAtItsDesignedPlaceAndState) {
    const LayoutRow& row = GetParam();
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    // isHidden is used because this test never shows the window; isVisible would be false for
    // every child of a window that is not shown.
    EXPECT_EQ(!control->isHidden(), row.shown);
    if (auto* label = dynamic_cast<TLabel*>(control)) {
        // A label grows past its designed size when the stand-in font needs it to show
        // its whole caption; it never shrinks.
        EXPECT_EQ(label->pos(), QPoint(row.left, row.top));
        EXPECT_GE(label->width(), row.width);
        EXPECT_GE(label->height(), row.height);
        const QString visible = label->Caption().trimmed();
        // The label must be at least as wide as its trimmed caption in its own font, so a caption
        // that the font widens still shows in full.
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(visible));
        return;
    }
    // Every control that is not a label must match its designed rectangle exactly.
    EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height));
}

// Case names come from row.name, for example
// Window/LayoutTest.ControlStandsAtItsDesignedPlaceAndState/Edit1, so each name must stay a valid
// gtest identifier and be unique.
INSTANTIATE_TEST_SUITE_P(Window, LayoutTest, testing::ValuesIn(kLayout),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, WindowHasItsDesignedCaptionSizeAndStartTexts) {
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("velbor (справочник по математике для инженеров)"));
    EXPECT_EQ(form->size(), TForm1::kOuterSize); // no frame on the offscreen platform
    EXPECT_EQ(form->pos(), TForm1::kPlace);
    // Entry "1" gives 1! = 1, which has one digit, so all three fields read "1".
    EXPECT_EQ(form->Edit1->Text(), "1");
    EXPECT_EQ(form->Edit2->Text(), "1");
    EXPECT_EQ(form->Edit3->Text(), "1");
    EXPECT_TRUE(form->Memo1->Lines().isEmpty());
    EXPECT_EQ(form->Memo2->Lines().size(), 14);
    EXPECT_EQ(form->Label6->Caption(), "200");
    EXPECT_EQ(form->Label5->Tag(), 0);
    EXPECT_EQ(form->Memo2->Tag(), 0);
    // The picker's date comes from the fixture's clock, which returns "30.09.2009"; this checks
    // that it was read as day, month, year.
    EXPECT_EQ(form->DateTimePicker1->date(), QDate(2009, 9, 30));
}

TEST_F(WindowTest, TabKeyVisitsShownControlsInDesignedOrder) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);

    // Button6 and Memo2 are hidden, so they are skipped.
    const QList<QWidget*> expected = {form->Edit2,           form->Edit3,   form->Button1,
                                      form->Button2,         form->Button3, form->Button4,
                                      form->Button7,         form->Button5, form->Memo1,
                                      form->DateTimePicker1, form->Edit1};
    // Each Tab goes to whatever has focus at that moment, so one wrong step shifts every later
    // one. A focused child of the expected control is accepted, since focus can land on an inner
    // widget of a composite control. The last Tab wraps back to Edit1.
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == next || (focus != nullptr && next->isAncestorOf(focus)))
            << "expected " << next->objectName().toStdString() << ", got "
            << (focus ? focus->objectName().toStdString() : "nothing");
    }
}

TEST_F(WindowTest, FocusStartsInEntryFieldWithItsTextSelected) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    // "7" replaces "1" and does not give "17", which shows the start text was selected; 7! = 5040.
    QTest::keyClicks(form->Edit1, "7");
    EXPECT_EQ(form->Edit1->Text(), "7");
    EXPECT_EQ(form->Edit2->Text(), "5040");
}

// typed is the pasted entry text, digits the expected Edit2 text and count the expected Edit3
// text, which is the number of digits: 5040 gives 4.
struct RequestRow {
    const char* name;
    const char* typed;
    const char* digits;
    const char* count;
};

void PrintTo(const RequestRow& row, std::ostream* os) {
    *os << '"' << row.typed << '"';
}

// The rows expect that leading blanks are skipped, a number prefix is read up to the first other
// character, values below 1 become 1, and the prefixes $, x, X, 0x and 0X read hex. For example
// "$14" is 20, and 20! = 2432902008176640000 has 19 digits. "2147483648" is one past the largest
// 32-bit int and is expected to wrap negative and then become 1.
const RequestRow kRequests[] = {
    {"empty_gives_one", "", "1", "1"},
    {"letters_give_one", "abc", "1", "1"},
    {"zero_is_clamped_to_one", "0", "1", "1"},
    {"negative_is_clamped_to_one", "-5", "1", "1"},
    {"one", "1", "1", "1"},
    {"seven", "7", "5040", "4"},
    {"largest_direct", "20", "2432902008176640000", "19"},
    {"leading_blanks", "  7", "5040", "4"},
    {"trailing_blank", "7 ", "5040", "4"},
    {"trailing_letters", "7abc", "5040", "4"},
    {"incomplete_negative_drops_sign", "-7x", "5040", "4"},
    {"plus_sign", "+7", "5040", "4"},
    {"blank_after_sign", "- 7", "1", "1"},
    {"dollar_hex", "$14", "2432902008176640000", "19"},
    {"x_hex", "x14", "2432902008176640000", "19"},
    {"upper_x_hex", "X14", "2432902008176640000", "19"},
    {"zero_x_hex", "0x14", "2432902008176640000", "19"},
    {"zero_upper_x_hex", "0X14", "2432902008176640000", "19"},
    {"hex_with_trailing_letter", "$14z", "2432902008176640000", "19"},
    {"negative_hex_is_clamped", "-$14", "1", "1"},
    {"dollar_alone", "$", "1", "1"},
    {"zero_x_alone", "0x", "1", "1"},
    {"leading_zeros", "007", "5040", "4"},
    {"wraps_negative_and_is_clamped", "2147483648", "1", "1"},
};

class RequestTest : public WindowTest, public testing::WithParamInterface<RequestRow> {};

TEST_P(RequestTest, PastedEntryShowsFactorialAndDigitCount) {
    const RequestRow& row = GetParam();
    // Start from a result that no row gives, so that every row shows a change.
    form->Edit1->SetText("3");
    ASSERT_EQ(form->Edit2->Text(), "6");
    // Paste inserts the whole text as one change, so the request runs once, on the final text
    // only.
    Paste(QString::fromLatin1(row.typed));
    EXPECT_EQ(form->Edit2->Text(), QString::fromLatin1(row.digits));
    EXPECT_EQ(form->Edit3->Text(), QString::fromLatin1(row.count));
}

INSTANTIATE_TEST_SUITE_P(Window, RequestTest, testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
    const char* name;
    const char* text;
};

void PrintTo(const RefusalRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

// Each text is above 2000. "$7D2" is hex for 2002; "2147483647" is the largest 32-bit int.
const RefusalRow kRefusals[] = {
    {"just_above_range", "2001"},  {"far_above_range", "5000"},
    {"largest_int", "2147483647"}, {"eleventh_digit_not_accepted", "21474836470"},
    {"hex_above_range", "$7D2"},
};

class RefusalTest : public WindowTest, public testing::WithParamInterface<RefusalRow> {};

// A refused entry is rewritten to "2001" while Edit2 and Edit3 keep 7!'s 5040 and 4. The spy is
// created after the "7" is set, so it counts only the refused set and the rewrite that follows it.
TEST_P(RefusalTest, LeavesRewrittenEntryAndKeepsLastResult) {
    form->Edit1->SetText("7");
    ASSERT_EQ(form->Edit2->Text(), "5040");
    QSignalSpy changes(form->Edit1, &TEdit::Change);

    form->Edit1->SetText(QString::fromLatin1(GetParam().text));

    EXPECT_EQ(form->Edit1->Text(), "2001");
    EXPECT_EQ(form->Edit2->Text(), "5040");
    EXPECT_EQ(form->Edit3->Text(), "4");
    // The rewrite raises one nested change; setting "2001" again raises none.
    const int expected = QString::fromLatin1(GetParam().text) == "2001" ? 1 : 2;
    EXPECT_EQ(changes.count(), expected);
}

INSTANTIATE_TEST_SUITE_P(Window, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TypingRefusedNumberKeyByKeyLeavesRewrittenEntry) {
    Type("7");
    // Typed key by key, the entry passes "5", "50" and "500" before "5000". The first three are in
    // range and each runs a request, and 500! has 1135 digits; only "5000" is refused.
    Type("5000");
    EXPECT_EQ(form->Edit1->Text(), "2001");
    // The last request that got through was the one for "500".
    EXPECT_EQ(form->Edit3->Text(), "1135");
}

// SetText with the current text "1" raises no Change; a different text raises exactly one.
TEST_F(WindowTest, SettingSameTextRaisesNoChange) {
    QSignalSpy changes(form->Edit1, &TEdit::Change);
    form->Edit1->SetText("1");
    EXPECT_EQ(changes.count(), 0);
    form->Edit1->SetText("2");
    EXPECT_EQ(changes.count(), 1);
}

// Typing into Edit2 adds to its "1" and gives "199", and Edit1 stays as it was. Typing "4" into
// the entry then overwrites both result fields: 4! = 24, with 2 digits.
TEST_F(WindowTest, OtherFieldsTakeTypingWithoutEffectElsewhere) {
    QTest::keyClicks(form->Edit2, "99");
    QTest::keyClicks(form->Edit3, "x");
    EXPECT_EQ(form->Edit1->Text(), "1");
    EXPECT_EQ(form->Edit2->Text(), "199");
    Type("4");
    EXPECT_EQ(form->Edit2->Text(), "24");
    EXPECT_EQ(form->Edit3->Text(), "2");
}

// A text of 100000 characters must come back whole, so no length cap may cut the result field
// short.
TEST_F(WindowTest, ResultFieldHasNoLengthLimit) {
    const QString longText(100000, QChar(u'9'));
    form->Edit2->SetText(longText);
    EXPECT_EQ(form->Edit2->Text().size(), longText.size());
}

// frameGeometry includes the window frame, so kOuterSize is the size with the frame and the client
// area gets what is left.
TEST_F(WindowTest, ShownWindowTakesDesignedOuterSizeFrameIncluded) {
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->frameGeometry().size(), TForm1::kOuterSize);
}

// At 400 x 300 both scroll bars appear and Edit2 keeps its designed rectangle, so controls are
// scrolled and never squeezed. The shown controls' designed extent ends at x 633 (Edit2) and y 401
// (Label5), both inside 640 x 410, so at that size both bars go away.
TEST_F(WindowTest, WindowScrollsWhenClientAreaIsSmallerThanControls) {
    form->show();
    QApplication::processEvents();
    form->resize(400, 300);
    QApplication::processEvents();
    auto* scroller = form->findChild<QAbstractScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->Edit2->geometry(), QRect(136, 56, 497, 21));

    form->resize(640, 410);
    QApplication::processEvents();
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
}

} // namespace

namespace {

TEST_F(WindowTest, MegabytePasteOfDigitsIsRefused) {
    Paste("7");
    // A run of 1048576 nines is far above 2000, so it is refused: the entry becomes "2001" and
    // Edit2 keeps 5040 from the paste of "7".
    Paste(QString(1 << 20, QChar(u'9')));
    EXPECT_EQ(form->Edit1->Text(), "2001");
    EXPECT_EQ(form->Edit2->Text(), "5040");
}

TEST_F(WindowTest, MegabytePasteOfTextShowsWhatItsPrefixGives) {
    QString text = QStringLiteral("  12");
    // After "  12" the loop adds characters from '!' upward, cycling through 90 codes, until the
    // text reaches 1048576 characters. The first one added is '!', which ends the number prefix at
    // 12, and 12! = 479001600.
    for (int i = 0; text.size() < (1 << 20); ++i) {
        text += QChar(u'!' + i % 90);
    }
    Paste(text);
    // The entry keeps the whole megabyte, because a number prefix that is in range is not
    // rewritten.
    EXPECT_EQ(form->Edit1->Text().size(), text.size());
    EXPECT_EQ(form->Edit2->Text(), "479001600");
}

} // namespace

namespace {

TEST_F(WindowTest, TypingKeepsNoGrowingUndoHistory) {
    // 1999 is in range. After key-by-key typing, no undo step is left.
    Type("1999");
    EXPECT_FALSE(form->Edit1->isUndoAvailable());
    // The selection survives the history being dropped: the next typing replaces it.
    form->Edit1->selectAll();
    // selectAll leaves the cursor at the end, so Shift+Left shrinks the selection to the first
    // three characters, "199"; the "7" typed next replaces them and gives "79".
    QTest::keyClick(form->Edit1, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(form->Edit1->selectedText(), "199");
    QTest::keyClicks(form->Edit1, "7");
    EXPECT_EQ(form->Edit1->Text(), "79");
}

TEST_F(WindowTest, UndoKeyTogglesLastEditAndRunsTheRequest) {
    Type("7");
    // An empty entry gives 1, as in the row empty_gives_one.
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    EXPECT_EQ(form->Edit1->Text(), "");
    EXPECT_EQ(form->Edit2->Text(), "1");

    QTest::keySequence(form->Edit1, QKeySequence::Undo);
    EXPECT_EQ(form->Edit1->Text(), "7");
    EXPECT_EQ(form->Edit2->Text(), "5040");

    // A second Undo goes back to "" and not to the earlier "1", so undo switches between the last
    // two states only, and each switch runs the request again.
    QTest::keySequence(form->Edit1, QKeySequence::Undo);
    EXPECT_EQ(form->Edit1->Text(), "");
    EXPECT_EQ(form->Edit2->Text(), "1");
}

} // namespace

namespace {

TEST_F(WindowTest, LongResultIsShownFromItsLeadingDigits) {
    // 300! has 615 digits. Edit2's cursor at 0 keeps the leading digits in view.
    Paste("300");
    ASSERT_EQ(form->Edit3->Text(), "615");
    EXPECT_EQ(form->Edit2->cursorPosition(), 0);
    // Typed over, the entry keeps the cursor where the typing left it.
    Type("30");
    EXPECT_EQ(form->Edit1->cursorPosition(), 2);
}

TEST_F(WindowTest, OnlyTheArticlesButtonShowsTheHandCursor) {
    // Unnamed children are inner parts of controls, so they are skipped; among the named ones only
    // Button3 may have the pointing hand.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) {
            continue;
        }
        const bool hand = control->cursor().shape() == Qt::PointingHandCursor;
        EXPECT_EQ(hand, control == form->Button3) << control->objectName().toStdString();
    }
}

TEST_F(WindowTest, WindowedControlsLieAboveLabelsAndImagesAndTheNoteOnTop) {
    // In Qt a parent's children() order is its stacking order, with later children drawn on top,
    // so a lower index means lower. All listed controls must share Edit1's parent; indexOf gives
    // -1 for any control that does not.
    const QObjectList stack = form->Edit1->parentWidget()->children();
    auto level = [&stack](QWidget* control) { return stack.indexOf(control); };
    const QList<QWidget*> drawn = {form->Label1, form->Label5, form->Image2,
                                   form->Image1, form->Label9, form->Image10};
    const QList<QWidget*> windowed = {form->Edit1, form->Memo1, form->Button1, form->Button7,
                                      form->DateTimePicker1};
    for (QWidget* lower : drawn) {
        for (QWidget* upper : windowed) {
            EXPECT_LT(level(lower), level(upper)) << lower->objectName().toStdString() << " under "
                                                  << upper->objectName().toStdString();
        }
    }
    // Image1 lies over Image2 at 392,128; the buttons lie inside Memo1's rectangle and must be
    // above it. The hidden Memo2 must be above every windowed control.
    EXPECT_LT(level(form->Image2), level(form->Image1));
    EXPECT_LT(level(form->Memo1), level(form->Button1));
    for (QWidget* control : windowed) {
        EXPECT_LT(level(control), level(form->Memo2)) << control->objectName().toStdString();
    }
}

} // namespace

namespace {

// Picks Undo in the entry field's context menu once the menu is up.
void ChooseUndoInOpenMenu() {
    // Only a visible QMenu is acted on. Its first action must be an enabled Undo, and the menu is
    // closed even when that check fails, so the test cannot hang on an open menu.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(window);
        if (menu == nullptr || !menu->isVisible()) {
            continue;
        }
        QAction* undo = menu->actions().value(0);
        EXPECT_TRUE(undo != nullptr && undo->text().contains(QStringLiteral("Undo")) &&
                    undo->isEnabled());
        if (undo != nullptr) {
            undo->trigger();
        }
        menu->close();
    }
}

TEST_F(WindowTest, ContextMenuUndoTakesBackTheLastEdit) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Type("7");
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    ASSERT_EQ(form->Edit2->Text(), "1");

    // The timer is queued before the event is sent so that it can fire while the menu is up; the
    // checks after sendEvent expect the undo to have run by then.
    QTimer::singleShot(50, form.get(), ChooseUndoInOpenMenu);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              form->Edit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Edit1, &request);

    EXPECT_EQ(form->Edit1->Text(), "7");
    EXPECT_EQ(form->Edit2->Text(), "5040");
}

} // namespace
