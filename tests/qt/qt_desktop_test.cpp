// What a desktop user expects of the Qt window beyond its layout: undo through every way of
// editing, captions readable under a dark theme, a focus frame that can be seen, names
// for a screen reader.
#include "showcase/date_schedule.h"
#include "ui/qt/native.h"
#include "window/window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

QLineEdit* Field(const TEdit& edit) {
    return static_cast<QLineEdit*>(NativeWindow(edit));
}

struct EditPath {
    const char* name;
    std::function<void(QLineEdit&)> insertNine;
    // An input method's commit is typing: it continues a run of typed characters.
    const char16_t* undone;
};

void PrintTo(const EditPath& path, std::ostream* os) {
    *os << path.name;
}

void DropNine(QLineEdit& field) {
    QMimeData data;
    data.setText(QStringLiteral("9"));
    const QPoint end(field.width() - 2, field.height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
}

void CommitNine(QLineEdit& field) {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("9"));
    QApplication::sendEvent(&field, &commit);
}

const EditPath kEditPaths[] = {
    {"dropped_text", DropNine, u"5"},
    {"input_method_commit", CommitNine, u"1"},
};

class UndoPathTest : public WindowFixture, public testing::WithParamInterface<EditPath> {};

// Typed 5 over 1, then 9 added by another way of editing: one undo goes back one step, not
// to an older text, and Qt keeps no history of its own.
TEST_P(UndoPathTest, EveryEditIsOneStepOfTheSameUndo) {
    Type(u"5");
    QLineEdit& field = *Field(*form->Edit1);
    field.setCursorPosition(1);
    GetParam().insertNine(field);
    ASSERT_EQ(form->Edit1->Text(), u"59");
    EXPECT_EQ(form->Edit3->Text(), u"81");
    EXPECT_FALSE(field.isUndoAvailable());

    driver::PressKey(*form->Edit1, driver::Key::Undo);
    EXPECT_EQ(form->Edit1->Text(), GetParam().undone);
    driver::PressKey(*form->Edit1, driver::Key::Undo);
    EXPECT_EQ(form->Edit1->Text(), u"59");
}

INSTANTIATE_TEST_SUITE_P(Paths, UndoPathTest, testing::ValuesIn(kEditPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// However long the run, the fields hold one step of undo: Qt's history stays empty.
TEST_F(WindowFixture, LongRunOfEditsKeepsNoHistory) {
    QLineEdit& field = *Field(*form->Edit1);
    const std::function<void(QLineEdit&)> edits[] = {
        DropNine, CommitNine, [](QLineEdit& f) { QTest::keyClick(&f, '9'); }};
    for (int i = 0; i < 3000; ++i) {
        edits[i % 3](field);
        QTest::keyClick(&field, Qt::Key_Backspace);
        ASSERT_FALSE(field.isUndoAvailable()) << "edit " << i;
        ASSERT_FALSE(field.isRedoAvailable()) << "edit " << i;
    }
}

double Luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    dark.setColor(QPalette::Light, QColor(80, 80, 84));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 74));
    dark.setColor(QPalette::Mid, QColor(50, 50, 52));
    dark.setColor(QPalette::Dark, QColor(25, 25, 26));
    dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
    return dark;
}

// The window under the light theme Qt starts with, or under a dark one set on the
// application, as a dark desktop theme does.
class ThemeTest : public WindowFixture, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        original = QApplication::palette();
        if (GetParam()) {
            QApplication::setPalette(DarkPalette());
        }
        WindowFixture::SetUp();
        driver::ShowWindow(*form);
    }
    void TearDown() override {
        form.reset();
        QApplication::setPalette(original);
    }

    QImage Shown(const TControl& control) const { return NativeWindow(control)->grab().toImage(); }

    QPalette original;
};

// The most common colour of a picture: a band's background.
QRgb Background(const QImage& picture) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The caption's strongest stroke against the background.
double CaptionContrast(const QImage& picture) {
    const QRgb background = Background(picture);
    double best = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            best = std::max(best, Contrast(picture.pixel(x, y), background));
        }
    }
    return best;
}

TEST_P(ThemeTest, EveryBandCaptionReadsOnItsBand) {
    for (const TLabel* label :
         {form->Label1, form->Label2, form->Label3, form->Label5, form->Label8}) {
        EXPECT_GE(CaptionContrast(Shown(*label)), 4.5) << label->Name();
    }
}

TEST_P(ThemeTest, BandsKeepTheirColoursAndTheRestFollowsTheTheme) {
    const QPalette theme = QApplication::palette();
    EXPECT_EQ(Background(Shown(*form->Label1)), qRgb(0, 255, 255));
    EXPECT_EQ(Background(Shown(*form->Label3)), qRgb(255, 255, 0));
    EXPECT_EQ(Background(Shown(*form->Label5)), qRgb(166, 202, 240));
    EXPECT_EQ(Background(Shown(*form->Label8)), theme.color(QPalette::Window).rgb());
    EXPECT_EQ(NativeWindow(*form->Edit1)->palette().color(QPalette::Base),
              theme.color(QPalette::Base));
    EXPECT_EQ(NativeWindow(*form->Memo2)->palette().color(QPalette::Base),
              theme.color(QPalette::Base));
    EXPECT_EQ(NativeWindow(*form->Memo1)->palette().color(QPalette::Base),
              theme.color(QPalette::Active, QPalette::Highlight));
}

// Pixels that change between the unfocused and the focused control by at least 3 : 1.
int FocusIndicatorPixels(const QImage& before, const QImage& after) {
    int count = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            count += Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0 ? 1 : 0;
        }
    }
    return count;
}

TEST_P(ThemeTest, FocusedControlShowsAFrameThatCanBeSeen) {
    form->Button6->Show();
    const std::vector<TWinControl*> controls = {
        form->Button1, form->Button6, form->Edit2, form->Edit3, form->Memo1, form->DateTimePicker1};
    for (TWinControl* control : controls) {
        form->Edit1->SetFocus();
        QApplication::processEvents();
        const QImage before = Shown(*control);
        control->SetFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->Focused()) << control->Name();
        const QImage after = Shown(*control);
        // A frame at least two pixels wide all round, as a focus indicator should be.
        const int perimeter = 2 * (before.width() + before.height());
        EXPECT_GE(FocusIndicatorPixels(before, after), 2 * perimeter - 16) << control->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest, testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "dark" : "light");
});

struct NameRow {
    const char* control;
    const char16_t* name;
};

void PrintTo(const NameRow& row, std::ostream* os) {
    *os << row.control;
}

const NameRow kNames[] = {
    {"Edit1", u"n"},
    {"Edit2", u"n!"},
    {"Edit3", u"количество цифр"},
    {"Memo1", u"что можно встретить на нашем сайте"},
    {"Memo2", u"примечание"},
    {"Button1", u"главная страница"},
    {"Button6", u"назад"},
    {"Label3", u"количество цифр:"},
    {"Image2", u"портрет инженера в очках"},
    {"Image1", u"программист у светящегося экрана"},
    {"DateTimePicker1", u"дата"},
};

class AccessibleNameTest : public WindowFixture, public testing::WithParamInterface<NameRow> {};

TEST_P(AccessibleNameTest, ScreenReaderHearsWhatASightedUserReads) {
    const TControl* control = form->FindControl(GetParam().control);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(NativeWindow(*control));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).trimmed(),
              QString::fromStdU16String(GetParam().name).trimmed());
}

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleNameTest, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(WindowFixture, EntryAndResultFieldsSayWhatTheyHold) {
    const auto description = [](const TControl& control) {
        return QAccessible::queryAccessibleInterface(NativeWindow(control))
            ->text(QAccessible::Description);
    };
    EXPECT_FALSE(description(*form->Edit1).isEmpty());
    EXPECT_FALSE(description(*form->Edit2).isEmpty());
    EXPECT_NE(description(*form->Edit1), description(*form->Edit2));
}

QAccessibleInterface* Accessible(const TControl& control) {
    return QAccessible::queryAccessibleInterface(NativeWindow(control));
}

TEST_F(WindowFixture, PicturesAreImagesToScreenReaders) {
    for (const TImage* picture : {form->Image2, form->Image1}) {
        EXPECT_EQ(Accessible(*picture)->role(), QAccessible::Graphic) << picture->Name();
    }
}

// A screen reader reads the line at the caret, splits it by the text's attribute runs and
// reads the selection: each must be the field's whole text, with the caret at the end as
// Tab leaves it (Qt 6.4's own field gave each character an empty run, and the line came
// out a character short: 20! heard ten times smaller).
TEST_F(WindowFixture, FieldsReadWholeToScreenReaders) {
    form->Edit1->SetText(u"20");
    for (const TEdit* edit : {form->Edit1, form->Edit2, form->Edit3}) {
        QLineEdit& field = *Field(*edit);
        field.selectAll();
        const QString whole = field.text();
        QAccessibleTextInterface* text = Accessible(*edit)->textInterface();
        ASSERT_NE(text, nullptr) << edit->Name();
        int start = -1;
        int end = -1;
        for (const int offset : {text->cursorPosition(), text->cursorPosition() - 1, 0}) {
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), whole)
                << edit->Name() << " at " << offset;
            EXPECT_EQ(text->text(start, end), whole) << edit->Name();
        }
        text->attributes(static_cast<int>(whole.size()) - 1, &start, &end);
        EXPECT_EQ(text->text(start, end), whole) << edit->Name();
        text->selection(0, &start, &end);
        EXPECT_EQ(text->text(start, end), whole) << edit->Name();
    }
}

void ExpectLinesInOrder(QAccessibleTextInterface* text) {
    ASSERT_NE(text, nullptr);
    const QString whole = text->text(0, text->characterCount());
    ASSERT_GE(whole.count(u'\n'), 2) << "a description of several paragraphs";
    int start = -1;
    int end = -1;
    QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    ASSERT_EQ(start, 0);
    int lines = 1;
    int top = text->characterRect(start).top();
    // As the bridge measures a range.
    const auto extent = [text](int from, int to) {
        QRect box;
        for (int offset = from; to > from && offset <= to; ++offset) {
            box |= text->characterRect(offset);
        }
        return box;
    };
    int middle = extent(start, end).center().y();
    int lastEnd = end;
    for (; lines <= whole.size(); lastEnd = end) {
        const int lastStart = start;
        line = text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        if (start < 0) {
            break;
        }
        ASSERT_GT(start, lastStart) << "line " << lines + 1 << " does not move on";
        ++lines;
        // The next line starts where this one ends, or after its paragraph's end or the
        // blank it wraps at.
        EXPECT_TRUE(start == lastEnd || (start == lastEnd + 1 && whole.at(lastEnd).isSpace()))
            << "line " << lines << " starts at " << start << ", the last ended at " << lastEnd;
        const int nextTop = text->characterRect(start).top();
        EXPECT_GT(nextTop, top) << "line " << lines << ": " << line.toStdString();
        top = nextTop;
        if (start == text->characterCount()) {
            continue; // the empty line after the text's last break: nothing to measure
        }
        const QRect box = extent(start, end);
        EXPECT_FALSE(box.isEmpty()) << "line " << lines << " has no extent";
        EXPECT_GT(box.center().y(), middle) << "line " << lines << ": " << line.toStdString();
        middle = box.center().y();
    }
    EXPECT_EQ(lastEnd, text->characterCount());
    EXPECT_GT(lines, whole.count(u'\n') + 1) << "the box wraps its paragraphs";
}

// A screen reader that reviews the window by position (Orca's flat review) orders the text
// box's lines by where their characters stand: each line must start below the one before,
// and the lines, one after another, must be the whole text (Qt 6.4's own text box put every
// paragraph's lines at the top of the box). It places a line by the extent Qt's bridge
// gives its range, the boxes of its characters and of the one after it: each line must
// have one, its middle below the last line's (an empty line had none, and Orca 48 took it
// for a line above the box).
TEST_F(WindowFixture, TextBoxLinesStandInOrderToScreenReaders) {
    driver::ShowWindow(*form);
    // The main page's description has an empty line; the dissertations' has none.
    for (TButton* section : {form->Button1, form->Button2}) {
        SCOPED_TRACE(section->Name());
        driver::Click(*section);
        driver::ProcessEvents();
        ExpectLinesInOrder(Accessible(*form->Memo1)->textInterface());
        driver::Click(*form->Button6);
    }
}

// The late picture's control is shown from the start but draws nothing until the armed
// resize paints it; the portrait is hidden then.
TEST_F(WindowFixture, LatePictureShowsToScreenReadersWhenItIsPainted) {
    driver::ShowWindow(*form);
    EXPECT_FALSE(Accessible(*form->Image2)->state().invisible);
    EXPECT_TRUE(Accessible(*form->Image1)->state().invisible);

    form->Memo2->SetTag(velbor::kNoteArmed);
    const TRect place = form->BoundsRect();
    form->SetBounds({place.left, place.top, place.width + 40, place.height + 30});
    driver::ProcessEvents();
    ASSERT_TRUE(form->Label9->Visible()) << "the resize did not swap the pictures";

    EXPECT_FALSE(Accessible(*form->Image1)->state().invisible);
    EXPECT_TRUE(Accessible(*form->Image2)->state().invisible);
}

TEST_F(WindowFixture, DesktopKnowsTheWindowByItsInstalledEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.velbor"));
}

} // namespace
