// What only the Qt widgets behind the controls show.
#include "ui/peers.h"
#include "ui/qt/native.h"
#include "window/window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using QtWindowTest = WindowFixture;

// Gives the QLineEdit behind an edit; the static_cast relies on the Qt backend making each TEdit's
// widget a QLineEdit.
QLineEdit* Field(const TEdit& edit) {
    return static_cast<QLineEdit*>(NativeWindow(edit));
}

TEST_F(QtWindowTest, TypingKeepsNoGrowingUndoHistory) {
    Type(u"1999");
    EXPECT_FALSE(Field(*form->Edit1)->isUndoAvailable());
    // The selection survives the history being dropped: the next typing replaces it.
    Field(*form->Edit1)->selectAll();
    // Worked through: selectAll covers all of "1999" with the cursor at its end, Shift+Left pulls
    // the cursor back one so "199" stays selected, and typing "7" replaces that, leaving "79".
    QTest::keyClick(Field(*form->Edit1), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Field(*form->Edit1)->selectedText(), "199");
    QTest::keyClicks(Field(*form->Edit1), "7");
    EXPECT_EQ(form->Edit1->Text(), u"79");
}

TEST_F(QtWindowTest, LongResultIsShownFromItsLeadingDigits) {
    Paste(u"300");
    ASSERT_EQ(form->Edit3->Text(), u"615");
    // With the cursor at 0 the long result is scrolled to show its first digits rather than its
    // last.
    EXPECT_EQ(Field(*form->Edit2)->cursorPosition(), 0);
    // Typed over, the entry keeps the cursor where the typing left it.
    Type(u"30");
    // Two typed characters leave the cursor at 2; the entry is not moved to its start as the
    // result field is.
    EXPECT_EQ(Field(*form->Edit1)->cursorPosition(), 2);
}

TEST_F(QtWindowTest, OnlyTheArticlesButtonShowsTheHandCursor) {
    // Every control must have a widget, and the pointing-hand cursor is allowed on Button3 alone.
    for (const TControl* control : form->Controls()) {
        const QWidget* widget = NativeWindow(*control);
        ASSERT_NE(widget, nullptr) << control->Name();
        const bool hand = widget->cursor().shape() == Qt::PointingHandCursor;
        EXPECT_EQ(hand, control == form->Button3) << control->Name();
    }
}

TEST_F(QtWindowTest, WindowedControlsLieAboveLabelsAndImagesAndTheNoteOnTop) {
    // Siblings share one parent, and Qt keeps its children list in stacking order with later
    // entries drawn above, so a control's index in that list serves as its height.
    const QObjectList stack = NativeWindow(*form->Edit1)->parentWidget()->children();
    auto level = [&stack](const TControl* control) {
        return stack.indexOf(NativeWindow(*control));
    };
    const std::vector<const TControl*> drawn = {form->Label1, form->Label5, form->Image2,
                                                form->Image1, form->Label9, form->Image10};
    const std::vector<const TControl*> windowed = {form->Edit1, form->Memo1, form->Button1,
                                                   form->Button7, form->DateTimePicker1};
    for (const TControl* lower : drawn) {
        for (const TControl* upper : windowed) {
            // Every label or image listed must sit lower than every windowed control, checked pair
            // by pair.
            EXPECT_LT(level(lower), level(upper)) << lower->Name() << " under " << upper->Name();
        }
    }
    EXPECT_LT(level(form->Image2), level(form->Image1));
    EXPECT_LT(level(form->Memo1), level(form->Button1));
    for (const TControl* control : windowed) {
        EXPECT_LT(level(control), level(form->Memo2)) << control->Name();
    }
}

// The fields have one step, which a second undo takes back, and nothing else to redo.
TEST_F(QtWindowTest, ContextMenuOffersNoRedo) {
    driver::ShowWindow(*form);
    Type(u"7");
    driver::PressKey(*form->Edit1, driver::Key::Undo);
    QLineEdit* field = Field(*form->Edit1);
    QStringList entries;
    // The collector is queued, not called, so it fires from an event loop while the menu is open;
    // it records each entry's text and closes the menu. A failed ASSERT inside it only returns
    // from the lambda, and the emptiness check below then fails the test.
    QTimer::singleShot(0, field, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            entries << action->text();
        }
        menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &request);
    // The standard menu appends each entry's shortcut in native text, so any entry ending in
    // Redo's key sequence counts as a Redo entry.
    const QString redo = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& entry : entries) {
        EXPECT_FALSE(entry.endsWith(redo)) << entry.toStdString();
    }
}

// A control whose peer is not a Qt widget's, as another backend's would be.
class ForeignPeer final : public WinControlPeer {
  public:
    // Keeps only its bounds; it reports itself always visible and never focused, and ignores
    // names, visibility and focus requests, so it cannot take the focus.
    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect& bounds) override { bounds_ = bounds; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void SetAccessibleName(std::u16string_view, std::u16string_view) override {}
    void SetFocus() override {}
    bool Focused() const override { return false; }

  private:
    TRect bounds_;
};

class ForeignControl final : public TWinControl {
  public:
    ForeignControl(TForm& owner, std::string name) : TWinControl(owner, std::move(name)) {
        Attach(std::make_unique<ForeignPeer>(), {0, 0, 10, 10});
    }
};

// The foreign control comes first, so that every walk over the controls meets it; the tab
// order differs from the order of creation, so that it shows whether it was set.
class MixedForm final : public TForm {
  public:
    MixedForm() : TForm("MixedForm", u"Mixed", {100, 100, 300, 200}) {
        foreign = Add<ForeignControl>("Foreign");
        a = Add<TEdit>("A", TRect{10, 10, 100, 24});
        b = Add<TEdit>("B", TRect{10, 40, 100, 24});
        c = Add<TEdit>("C", TRect{10, 70, 100, 24});
        SetStacking({c, foreign, b, a});
        // Tab from b meets foreign next; since foreign cannot take the focus, the focus must land
        // on a, whereas creation order would have put c after b.
        SetTabOrder({b, foreign, a});
    }

    ForeignControl* foreign;
    TEdit* a;
    TEdit* b;
    TEdit* c;
};

QDateTimeEdit* DatePicker(const TDateTimePicker& picker) {
    return static_cast<QDateTimeEdit*>(NativeWindow(picker));
}

// A screen reader speaks a change of the date only when the accessible value differs from
// the one it spoke last, and Orca 48 reads anew only the text of what is editable.
TEST_F(QtWindowTest, EveryStepOfTheDateGivesANewAccessibleValueAndText) {
    QDateTimeEdit* picker = DatePicker(*form->DateTimePicker1);
    picker->setFocus();
    // The day section is made current so that Up, Down and PageUp step the day.
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(accessible->valueInterface(), nullptr);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_TRUE(accessible->state().editable);
    const auto heard = [accessible] {
        QAccessibleTextInterface* text = accessible->textInterface();
        return text->text(0, text->characterCount());
    };
    std::vector<QVariant> values = {accessible->valueInterface()->currentValue()};
    std::vector<QDate> dates = {picker->date()};
    // Starting from 30 September 2009, after the wrap to the 1st, Up gives the 2nd, Down the 1st
    // again, and PageUp ten steps on, the 11th.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp}) {
        QTest::keyClick(picker, key);
        values.push_back(accessible->valueInterface()->currentValue());
        dates.push_back(picker->date());
        EXPECT_EQ(heard(), picker->text());
    }
    // From the month's last day Up goes on to its first.
    EXPECT_EQ(dates, (std::vector<QDate>{
                         {2009, 9, 30}, {2009, 9, 1}, {2009, 9, 2}, {2009, 9, 1}, {2009, 9, 11}}));
    // Only neighbours are compared: a value may come back later, as 1 September does, but never
    // right after a key.
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_NE(values[i], values[i - 1]) << "step " << i;
    }
}

class CalendarKeyTest
    : public QtWindowTest,
      public testing::WithParamInterface<std::pair<Qt::Key, Qt::KeyboardModifier>> {};

TEST_P(CalendarKeyTest, KeyDropsTheCalendarDown) {
    driver::ShowWindow(*form);
    QDateTimeEdit* picker = DatePicker(*form->DateTimePicker1);
    picker->setFocus();
    QTest::keyClick(picker, GetParam().first, GetParam().second);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->findChild<QCalendarWidget*>(), nullptr);
    // Closed so the calendar popup does not stay open into later tests.
    popup->close();
}

INSTANTIATE_TEST_SUITE_P(Keys, CalendarKeyTest,
                         testing::Values(std::pair{Qt::Key_F4, Qt::NoModifier},
                                         std::pair{Qt::Key_Down, Qt::AltModifier}),
                         [](const auto& info) {
                             // Gives the two cases the names F4 and AltDown; any other key would
                             // also be named AltDown, so a new case needs its own name here.
                             return std::string(info.param.first == Qt::Key_F4 ? "F4" : "AltDown");
                         });

TEST(QtNativeWindow, APeerOfAnotherKindHasNoWidgetAndTheWindowPassesItOver) {
    MixedForm form;
    EXPECT_EQ(NativeWindow(*form.foreign), nullptr);
    driver::ShowWindow(form);
    form.b->SetFocus();
    driver::PressKey(*form.b, driver::Key::Tab);
    EXPECT_EQ(form.ActiveControl(), form.a);
}

TEST_F(QtWindowTest, TimerIsAPreciseOneMillisecondTimer) {
    const QTimer* timer = NativeTimer(*form->Timer1);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(QtWindowTest, WindowCarriesThe32PixelIcon) {
    const QIcon icon = NativeWindow(*form)->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

// The Windows icon file holds the same picture as the window icon, as a 16-colour bitmap.
TEST(ProgramIcon, IcoFileIsA16ColourCopyOfTheWindowIcon) {
    QFile file(QStringLiteral(VELBOR_RESOURCES_DIR "/velbor.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The ICO header is six bytes and each image entry sixteen, with width at offset 6, height at
    // 7, colour count at 8 and bit count at 12; 22 bytes cover the header and one entry, 40 more a
    // bitmap info header.
    ASSERT_GE(bytes.size(), 22 + 40);
    EXPECT_EQ(bytes[6], 32) << "width";
    EXPECT_EQ(bytes[7], 32) << "height";
    EXPECT_EQ(bytes[8], 16) << "colours";
    EXPECT_EQ(bytes[12], 4) << "bits per pixel";

    const QImage ico(QStringLiteral(VELBOR_RESOURCES_DIR "/velbor.ico"));
    const QImage png(QStringLiteral(":/velbor.png"));
    ASSERT_EQ(ico.size(), QSize(32, 32));
    ASSERT_EQ(png.size(), QSize(32, 32));
    // Alpha must match at all 1024 pixels; colour is compared only where a pixel is not fully
    // transparent, since a transparent pixel's colour does not show.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb a = ico.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            if (qAlpha(a) != 0) {
                ASSERT_EQ(a, b) << x << "," << y;
            }
        }
    }
}

} // namespace
