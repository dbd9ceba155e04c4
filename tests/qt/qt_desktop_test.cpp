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
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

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

// Ends the test program with what it was doing where that has not ended within two minutes:
// a query that loops would never come back to fail a check.
class HangWatch {
  public:
    HangWatch() : watcher_([this] { Watch(); }) {}
    ~HangWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        watcher_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    void Doing(std::string what) {
        const std::lock_guard lock(mutex_);
        doing_ = std::move(what);
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (!woken_.wait_for(lock, std::chrono::minutes(2), [this] { return done_; })) {
            std::fprintf(stderr, "no answer to %s\n", doing_.c_str());
            std::_Exit(1);
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::string doing_;
    std::thread watcher_;
};

struct Piece {
    QString text;
    int start = -1;
    int end = -1;
};

enum class Side { Before, At, After };

Piece Ask(QAccessibleTextInterface& text, QAccessible::TextBoundaryType boundary, Side side,
          int offset) {
    Piece piece;
    switch (side) {
    case Side::Before:
        piece.text = text.textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Side::At:
        piece.text = text.textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Side::After:
        piece.text = text.textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

// A piece is the text between its ends, or none at all: -1, -1 and no text.
void ExpectPieceOf(const QString& whole, const Piece& piece) {
    if (piece.start < 0) {
        EXPECT_EQ(piece.end, -1);
        EXPECT_TRUE(piece.text.isEmpty());
        return;
    }
    EXPECT_LE(piece.start, piece.end);
    EXPECT_LE(piece.end, whole.size());
    EXPECT_EQ(piece.text, whole.mid(piece.start, piece.end - piece.start));
}

const char* NameOf(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return "character";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::NoBoundary:
        break;
    }
    return "whole text";
}

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

struct TextCase {
    const char* name;
    const char* control;
    std::function<void(TForm1&)> show;
};

void PrintTo(const TextCase& row, std::ostream* os) {
    *os << row.name;
}

void ShowInBox(TForm1& form, std::initializer_list<std::u16string_view> lines) {
    form.Memo1->Lines_Clear();
    for (const std::u16string_view line : lines) {
        form.Memo1->Lines_Add(line);
    }
}

const TextCase kTextCases[] = {
    {"entry_with_a_blank_before_digits", "Edit1",
     [](TForm1& form) { form.Edit1->SetText(u" 12"); }},
    {"entry_with_two_blanks_before_a_letter", "Edit1",
     [](TForm1& form) { form.Edit1->SetText(u"  x"); }},
    {"entry_with_one_letter", "Edit1", [](TForm1& form) { form.Edit1->SetText(u"x"); }},
    {"empty_entry", "Edit1", [](TForm1& form) { form.Edit1->SetText(u""); }},
    {"entry_with_separators_and_trailing_blanks", "Edit1",
     [](TForm1& form) { form.Edit1->SetText(u"$1F, (2)  "); }},
    {"result_field", "Edit2", [](TForm1& form) { form.Edit1->SetText(u"20"); }},
    {"box_with_two_blanks_before_a_letter", "Memo1",
     [](TForm1& form) { ShowInBox(form, {u"  x"}); }},
    {"empty_box", "Memo1", [](TForm1& form) { ShowInBox(form, {}); }},
    {"box_with_empty_lines", "Memo1",
     [](TForm1& form) {
         ShowInBox(form, {u"", u"  a.", u"", u"b"});
     }},
    {"main_page_description", "Memo1", [](TForm1& form) { driver::Click(*form.Button1); }},
    {"dissertations_description", "Memo1", [](TForm1& form) { driver::Click(*form.Button2); }},
};

class BoundaryTest : public WindowFixture, public testing::WithParamInterface<TextCase> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        driver::ShowWindow(*form);
        GetParam().show(*form);
        driver::ProcessEvents();
        widget = NativeWindow(*form->FindControl(GetParam().control));
        text = QAccessible::queryAccessibleInterface(widget)->textInterface();
        ASSERT_NE(text, nullptr);
        length = text->characterCount();
        whole = text->text(0, length);
    }

    // The pieces `boundary` cuts the text into, found by asking for each one after the
    // last from the start: they must follow one another to the end.
    std::vector<Piece> PiecesForward(HangWatch& watch, QAccessible::TextBoundaryType boundary) {
        std::vector<Piece> pieces{Ask(*text, boundary, Side::At, 0)};
        for (int steps = 0; steps <= length; ++steps) {
            watch.Doing(std::string(NameOf(boundary)) + " after " +
                        std::to_string(pieces.back().start));
            const Piece next = Ask(*text, boundary, Side::After, pieces.back().start);
            if (next.start < 0) {
                break;
            }
            pieces.push_back(next);
        }
        return pieces;
    }

    QWidget* widget = nullptr;
    QAccessibleTextInterface* text = nullptr;
    int length = 0;
    QString whole;
};

// Every boundary a screen reader may ask for, before, at and after the offsets at the
// edges, on texts that start with blanks as every section's description does (Qt's own
// answer looped forever on them): each answer comes, and is the piece of the text where
// the offset stands, or the one before or after it. Offset -1 is the end; one past the
// end is taken as the end.
TEST_P(BoundaryTest, EveryQueryAnswersWithAPieceOfTheText) {
    HangWatch watch;
    for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
        for (const int offset : {-1, 0, 1, length / 2, length - 1, length, length + 1}) {
            const std::string query =
                std::string(NameOf(boundary)) + " at offset " + std::to_string(offset);
            SCOPED_TRACE(query);
            const int at = offset == -1 ? length : std::clamp(offset, 0, length);
            const auto ask = [&](Side side, const std::string& what) {
                watch.Doing(what + query);
                const Piece piece = Ask(*text, boundary, side, offset);
                ExpectPieceOf(whole, piece);
                return piece;
            };
            const Piece here = ask(Side::At, "");
            EXPECT_LE(0, here.start);
            EXPECT_LE(here.start, at);
            EXPECT_LE(at, here.end);
            // A line may end before the blank it wraps at; any other piece holds the
            // character at the offset.
            if (at < length && boundary != QAccessible::LineBoundary) {
                EXPECT_LT(at, here.end);
            }
            const Piece before = ask(Side::Before, "before: ");
            if (before.start >= 0) {
                EXPECT_LT(before.start, here.start);
                EXPECT_LE(before.end, here.start);
            }
            const Piece after = ask(Side::After, "after: ");
            if (after.start >= 0) {
                EXPECT_LE(here.end, after.start);
                EXPECT_GT(after.start, here.start);
            }
        }
    }
}

// Characters, words, sentences and paragraphs cover the text, one after another, and the
// piece before each is the one that came before it.
TEST_P(BoundaryTest, PiecesFollowOneAnotherOverTheWholeText) {
    HangWatch watch;
    for (const QAccessible::TextBoundaryType boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary}) {
        SCOPED_TRACE(NameOf(boundary));
        const std::vector<Piece> pieces = PiecesForward(watch, boundary);
        EXPECT_EQ(pieces.front().start, 0);
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].start, pieces[i - 1].end) << "piece " << i;
            const Piece before = Ask(*text, boundary, Side::Before, pieces[i].start);
            EXPECT_EQ(before.start, pieces[i - 1].start) << "piece " << i;
        }
        EXPECT_EQ(pieces.back().end,
                  boundary == QAccessible::CharBoundary && length == 0 ? 0 : length);
    }
}

// Orca reads the word from where Ctrl+Right or Ctrl+Left puts the caret: the words must
// start where the control's own word moves stop.
TEST_P(BoundaryTest, WordsStartWhereTheCaretMovesByWords) {
    HangWatch watch;
    std::vector<int> starts;
    for (const Piece& word : PiecesForward(watch, QAccessible::WordBoundary)) {
        starts.push_back(word.start);
    }
    if (length > 0) {
        starts.push_back(length);
    }
    // Where the caret stops from `from` on, each move taking it on until it stays.
    const auto walk = [this](int from, auto move) {
        std::vector<int> stops{from};
        for (int steps = 0; steps <= length; ++steps) {
            const int stop = move();
            if (stop == stops.back()) {
                break;
            }
            stops.push_back(stop);
        }
        return stops;
    };
    std::vector<int> forward;
    std::vector<int> backward;
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        field->setCursorPosition(0);
        forward = walk(0, [field] {
            field->cursorWordForward(false);
            return field->cursorPosition();
        });
        field->setCursorPosition(length);
        backward = walk(length, [field] {
            field->cursorWordBackward(false);
            return field->cursorPosition();
        });
    } else {
        QTextCursor cursor(static_cast<QPlainTextEdit*>(widget)->document());
        forward = walk(0, [&cursor] {
            cursor.movePosition(QTextCursor::NextWord);
            return cursor.position();
        });
        cursor.setPosition(length);
        backward = walk(length, [&cursor] {
            cursor.movePosition(QTextCursor::PreviousWord);
            return cursor.position();
        });
    }
    EXPECT_EQ(forward, starts);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, starts);
}

INSTANTIATE_TEST_SUITE_P(Texts, BoundaryTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerRow {
    const char* name;
    const char16_t* text;
    QAccessible::TextBoundaryType boundary;
    Side side;
    int offset;
    const char16_t* piece; // nullptr where there is none
    int start;
};

void PrintTo(const AnswerRow& row, std::ostream* os) {
    *os << row.name;
}

const AnswerRow kAnswers[] = {
    {"leading_blank_is_the_first_word", u" 12", QAccessible::WordBoundary, Side::At, 0, u" ", 0},
    {"word_after_the_leading_blank", u" 12", QAccessible::WordBoundary, Side::After, 0, u"12", 1},
    {"end_belongs_to_the_last_word", u" 12", QAccessible::WordBoundary, Side::At, 3, u"12", 1},
    {"word_takes_its_trailing_blanks", u"ab  cd", QAccessible::WordBoundary, Side::At, 3, u"ab  ",
     0},
    {"separators_are_a_word", u"ab, cd", QAccessible::WordBoundary, Side::At, 2, u", ", 2},
    {"no_word_before_the_first", u"ab cd", QAccessible::WordBoundary, Side::Before, 1, nullptr, -1},
    {"no_word_after_the_last", u"ab cd", QAccessible::WordBoundary, Side::After, 4, nullptr, -1},
    {"no_character_at_the_end", u"  x", QAccessible::CharBoundary, Side::At, 3, u"", 3},
    {"minus_one_is_the_end", u"  x", QAccessible::CharBoundary, Side::At, -1, u"", 3},
    {"last_character_before_the_end", u"  x", QAccessible::CharBoundary, Side::Before, 3, u"x", 2},
    {"past_the_end_is_the_end", u"  x", QAccessible::CharBoundary, Side::Before, 9, u"x", 2},
    {"first_character_of_an_entry", u"  x", QAccessible::CharBoundary, Side::At, 0, u" ", 0},
    {"sentence_takes_its_trailing_blank", u"Один. Два.", QAccessible::SentenceBoundary, Side::At, 2,
     u"Один. ", 0},
    {"sentence_before", u"Один. Два.", QAccessible::SentenceBoundary, Side::Before, 7, u"Один. ",
     0},
    {"field_is_one_line", u" 12", QAccessible::LineBoundary, Side::At, 2, u" 12", 0},
    {"no_line_after_a_field", u" 12", QAccessible::LineBoundary, Side::After, 0, nullptr, -1},
    {"empty_text_is_one_empty_word", u"", QAccessible::WordBoundary, Side::At, 0, u"", 0},
    {"empty_text_has_no_word_after", u"", QAccessible::WordBoundary, Side::After, 0, nullptr, -1},
};

class AnswerTest : public WindowFixture, public testing::WithParamInterface<AnswerRow> {};

TEST_P(AnswerTest, FieldAnswersAsAScreenReaderTakesIt) {
    const AnswerRow& row = GetParam();
    // A result field, whose text no handler rewrites.
    form->Edit2->SetText(row.text);
    const Piece piece =
        Ask(*Accessible(*form->Edit2)->textInterface(), row.boundary, row.side, row.offset);
    EXPECT_EQ(piece.text, row.piece == nullptr ? QString() : QString::fromUtf16(row.piece));
    EXPECT_EQ(piece.start, row.start);
}

INSTANTIATE_TEST_SUITE_P(Rows, AnswerTest, testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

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
