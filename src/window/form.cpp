/*
 * Builds the program's one window: it creates every control with its place, caption and colour,
 * gives the readable ones names for screen readers, sets their stacking and tab order, and binds
 * the handlers. Edit1Change turns the number typed into Edit1 into the digits of its factorial in
 * Edit2 and their count in Edit3, and announces the answer. The digits come from the hidden table
 * pictures through Tables(), so those pictures must be loaded before the first change is handled.
 * The timer is started last, once every control and handler it touches exists.
 */
#include "window/form.h"

#include "base/entry_parse.h"
#include "base/spoken_answer.h"
#include "ui/day_text.h"
#include "ui/text.h"

#include <string>
#include <utility>

namespace {

// The window's own font height, and the default height for labels that are given no other.
constexpr int kWindowFontHeight = 11;

// Padding for captions made of spaces around a word; a count of zero gives an empty string.
std::u16string Blanks(std::size_t count) {
    return std::u16string(count, u' ');
}

// The lines of Memo2, which is created hidden; Timer1Timer shows or hides it as the schedule's
// tick decides.
const std::u16string_view kNoteLines[] = {
    u"Мы не ставим задачу определения сам ли автор писал ",
    u"свою диссертацию - это другая задача. ",
    u"Наша задача определить качество диссертации.",
    u"",
    u"На сайте есть примеры плохих диссертаций:",
    u"Иванов И.И., Петров П.П.",
    u"",
    u"P.S.",
    u"Отзыв на обе работы подписал Сидоров С.С. Работу",
    u"Иванова И.И. советуем",
    u"внимательно читать.",
    u"Работа Петрова П.П. показывает, что ни автор, ни",
    u"его оппоненты Кузнецов К.К. и Смирнов С.С. не",
    u"имеют сколько-нибудь высшего образования.",
};

} // namespace

// The lambda owns its DayText, and `mutable` lets it call Today, a non-const member, on that
// captured object at every tick.
DateTextSource SystemDateText() {
    return [day = DayText({ClockSeconds, LocalMomentAt, ShortDateText, RegionalSettingsVersion})](
               std::u16string& text) mutable { text = day.Today(); };
}

// The order matters: LoadTablePictures and BindEvents use the control pointers that CreateControls
// sets, and the timer is enabled only after its handler is bound.
TForm1::TForm1(DateTextSource today)
    : TForm("Form1", u"velbor (справочник по математике для инженеров)", kOuterBounds),
      today_(std::move(today)) {
    SetFont({kWindowFontHeight, clWindowText});
    CreateControls();
    LoadTablePictures();
    BindEvents();
    Timer1->SetEnabled(true);
}

void TForm1::CreateControls() {
    // Labels default to the button face colour and the window's font height; only the headings
    // pass their own.
    auto label = [this](const char* name, TRect place, std::u16string_view caption,
                        TColor color = clBtnFace, int fontHeight = kWindowFontHeight) {
        auto* control = Add<TLabel>(name, place);
        control->SetColor(color);
        control->SetFont({fontHeight, clWindowText});
        control->SetCaption(caption);
        return control;
    };
    // Every entry starts with "1". For Edit1 that is n = 1, whose factorial "1" has one digit, so
    // Edit2 and Edit3 already agree with answeredN_'s initial 1 before any change.
    auto edit = [this](const char* name, TRect place) {
        auto* control = Add<TEdit>(name, place);
        control->SetText(u"1");
        return control;
    };
    auto button = [this](const char* name, TRect place, std::u16string_view caption) {
        return Add<TButton>(name, place, caption);
    };
    auto image = [this](const char* name, TRect place) { return Add<TImage>(name, place); };

    Label1 =
        label("Label1", {64, 16, 566, 24}, Blanks(44) + u"Факториалы" + Blanks(47), clAqua, 21);
    Edit1 = edit("Edit1", {88, 56, 33, 21});
    Label2 = label("Label2", {64, 56, 13, 20}, u"n!", clBtnFace, 16);
    Edit2 = edit("Edit2", {136, 56, 497, 21});
    Edit3 = edit("Edit3", {568, 96, 41, 21});
    Label3 = label("Label3", {392, 96, 239, 20}, Blanks(3) + u"количество цифр:" + Blanks(22),
                   clYellow, 16);
    // The section panel: ShowSection adds a section's lines here and Button6Click clears them.
    Memo1 = Add<TMemo>("Memo1", TRect{64, 120, 305, 273});
    Memo1->SetColor(clActiveCaption);
    Memo1->SetFont({kWindowFontHeight, clLime});
    Button1 = button("Button1", {80, 136, 169, 30}, u"главная страница");
    Button2 = button("Button2", {80, 176, 169, 30}, u"диссертации");
    Button3 = button("Button3", {80, 216, 169, 30}, u"статьи");
    Button3->SetCursor(TCursor::HandPoint);
    Button4 = button("Button4", {80, 296, 169, 30}, u"фотографии");
    Button5 = button("Button5", {80, 336, 169, 30}, u"форум");
    // The back button stays hidden until a section is shown, and hides itself again on the way
    // back.
    Button6 = button("Button6", {296, 368, 57, 17}, u"назад");
    Button6->Hide();
    Button7 = button("Button7", {80, 256, 169, 30}, u"программы");
    Label5 =
        label("Label5", {56, 88, 301, 20}, u" что можно встретить на нашем сайте: ", clSkyBlue, 16);
    // Holds the price figure as text: Timer1Timer rewrites it from the schedule, and Button2Click
    // quotes it. The Tags of Label5 and Memo2 carry the schedule's tick counter and armed flag.
    Label6 = label("Label6", {408, 408, 18, 13}, u"200");
    Label6->Hide();
    Timer1 = AddTimer("Timer1", 1);
    // Image2 and Image1 share one corner; FormCanResize hides Image2 once the note is armed, which
    // leaves Image1 and Label9 in view.
    Image2 = image("Image2", {392, 128, 105, 97});
    Label8 = label("Label8", {392, 224, 105, 13}, u" www.example.org" + Blanks(2));
    Image1 = image("Image1", {392, 128, 51, 75});
    Label9 = label("Label9", {392, 208, 142, 13}, u"программист: Э.Э. Ширмоль");
    Label9->Hide();
    DateTimePicker1 = Add<TDateTimePicker>("DateTimePicker1", TRect{392, 240, 105, 17},
                                           TDateTime{2009, 9, 30, 16, 18, 17, 765});
    Memo2 = Add<TMemo>("Memo2", TRect{64, 120, 305, 265});
    for (const std::u16string_view line : kNoteLines) {
        Memo2->Lines_Add(line);
    }
    Memo2->Hide();
    // The factorial tables. They stay hidden: LoadTablePictures fills them and Tables() only reads
    // their canvases.
    Image4 = image("Image4", {512, 296, 143, 246});
    Image5 = image("Image5", {352, 480, 1, 1751});
    Image6 = image("Image6", {400, 488, 286, 388});
    Image7 = image("Image7", {40, 464, 429, 360});
    Image8 = image("Image8", {48, 456, 572, 345});
    Image9 = image("Image9", {72, 448, 714, 333});
    Image10 = image("Image10", {96, 440, 749, 79});
    for (TImage* table : {Image4, Image5, Image6, Image7, Image8, Image9, Image10}) {
        table->Hide();
    }

    // What a screen reader says: the text a sighted user reads beside each control.
    // The caption "n!" stands before the entry, which holds n; the result holds n! itself.
    Edit1->SetAccessibleName(u"n", velbor::kEntryRange);
    Edit2->SetAccessibleName(u"n!", u"все цифры n!");
    Edit3->SetAccessibleName(u"количество цифр");
    // Heard while typing n, without leaving the entry: the count as a live region where
    // the toolkit has one, and the answer as an announcement (Edit1Change).
    Edit3->SetPoliteLiveRegion();
    Memo1->SetAccessibleName(u"что можно встретить на нашем сайте");
    Memo2->SetAccessibleName(u"примечание");
    Image2->SetAccessibleName(u"портрет инженера в очках");
    Image1->SetAccessibleName(u"программист у светящегося экрана");
    DateTimePicker1->SetAccessibleName(u"дата");

    // Each of the 29 controls created above appears exactly once, overlapping images and labels
    // included.
    SetStacking({Label1,  Label2,  Label3,  Label5,          Label6,  Image2,  Label8,  Image1,
                 Label9,  Image4,  Image5,  Image6,          Image7,  Image8,  Image9,  Image10,
                 Edit1,   Edit2,   Edit3,   Memo1,           Button1, Button2, Button3, Button4,
                 Button5, Button6, Button7, DateTimePicker1, Memo2});
    // Only the controls that take the focus; Button6 stands before Button7 and Button5 comes after
    // it, unlike the order in which they were created.
    SetTabOrder({Edit1, Edit2, Edit3, Button1, Button2, Button3, Button4, Button6, Button7, Button5,
                 Memo1, DateTimePicker1, Memo2});
    // The window opens with the caret in the entry for n.
    Edit1->SetFocus();
}

void TForm1::BindEvents() {
    // The lambdas capture only `this` and read the control pointers when the event fires, which is
    // after CreateControls has set them.
    Edit1->OnChange = [this] { Edit1Change(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button6->OnClick = [this] { Button6Click(); };
    Button7->OnClick = [this] { Button7Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    OnCanResize = [this](TForm& sender, int& newWidth, int& newHeight, bool& resize) {
        FormCanResize(sender, newWidth, newHeight, resize);
    };
}

// Any parsed value under 1 is taken as 1, so the result fields always show a factorial of at least
// 1.
void TForm1::Edit1Change() {
    int n = velbor::EntryParse(Edit1->Text());
    if (n < 1) {
        n = 1;
    }
    // A number over the limit is rewritten as the limit plus one. That rewrite calls this handler
    // again, and the second call finds the entry equal to the refused text and only announces the
    // refusal. Edit2 and Edit3 keep answeredN_'s result, and the refusal names that n together
    // with its digit count.
    if (n > velbor::kMaxFactorialArgument) {
        const std::u16string refused = DecimalText(velbor::kMaxFactorialArgument + 1);
        if (Edit1->Text() != refused) {
            // The rewrite raises a change of its own, which tells of the refusal.
            Edit1->SetText(refused);
            return;
        }
        // Said even so, in place of the answer still waiting to be said for the number
        // typed before, which the user would take for this one's.
        Edit3->Announce(velbor::SpokenRefusal(refused, answeredN_,
                                              velbor::FactorialDigits(answeredN_, Tables())));
        return;
    }
    // answeredN_ is set here so that a later refusal names the n now shown. For example, n = 5
    // gives "120", so Edit3 shows "3".
    const std::string digits = velbor::FactorialDigits(n, Tables());
    answeredN_ = n;
    Edit2->SetText(Utf16FromAscii(digits));
    Edit3->SetText(DecimalText(static_cast<long long>(digits.size())));
    Edit3->Announce(velbor::SpokenAnswer(digits));
}
