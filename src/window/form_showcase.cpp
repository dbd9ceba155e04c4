#include "window/form.h"

#include "showcase/date_schedule.h"
#include "showcase/sections.h"
#include "ui/text.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

void ShowSection(TForm1& form, velbor::Section section, std::string_view priceFigure = {}) {
    const std::initializer_list<TButton*> sectionButtons = {
        form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Button7};
    const bool buttonFocused = std::any_of(sectionButtons.begin(), sectionButtons.end(),
                                           [](const TButton* button) { return button->Focused(); });
    // A new scroll bar may give the box a new window, which would take the focus again.
    if (velbor::SectionNeedsScrollBar(section)) {
        form.Memo1->SetScrollBars(TScrollStyle::Vertical);
    }
    // Straight to the description: a hidden button would hand the focus on to the next one
    // in tab order, and a screen reader names each button it passes. The focus comes
    // before the lines, as a screen reader takes the caret's moves in a text that has
    // the focus for the focus arriving, and then says nothing of the focus itself.
    if (buttonFocused) {
        form.Memo1->SetFocus();
    }
    for (const std::string& line : velbor::SectionLines(section, priceFigure)) {
        form.Memo1->Lines_Add(Utf16FromUtf8(line));
    }
    for (TButton* button : sectionButtons) {
        button->Hide();
    }
    form.Button6->Show();
}

} // namespace

void TForm1::Button1Click() {
    ShowSection(*this, velbor::Section::MainPage);
}

void TForm1::Button2Click() {
    // The figure is quoted as it stands at the click; later ticks do not touch these lines.
    ShowSection(*this, velbor::Section::Dissertations, Utf8FromUtf16(Label6->Caption()));
}

void TForm1::Button3Click() {
    ShowSection(*this, velbor::Section::Articles);
}

void TForm1::Button4Click() {
    ShowSection(*this, velbor::Section::Photographs);
}

void TForm1::Button5Click() {
    ShowSection(*this, velbor::Section::Forum);
}

void TForm1::Button7Click() {
    ShowSection(*this, velbor::Section::Programs);
}

void TForm1::Button6Click() {
    const bool backFocused = Button6->Focused();
    Memo1->SetScrollBars(TScrollStyle::None);
    Memo1->Lines_Clear();
    for (TButton* button : {Button1, Button2, Button3, Button4, Button5, Button7}) {
        button->Show();
    }
    // The hidden back button would hand the focus to whatever follows it; the user comes
    // back to the first section instead, where the panel starts, and hears no other on
    // the way.
    if (backFocused) {
        Button1->SetFocus();
    }
    Button6->Hide();
}

void TForm1::Timer1Timer() {
    today_(date_);
    if (date_ != readDate_) {
        scheduleDate_ = velbor::ReadScheduleDate(date_);
        readDate_ = date_;
    }
    const std::string currentFigure = Utf8FromUtf16(Label6->Caption());
    const velbor::ScheduleTick tick =
        velbor::ScheduleStep(scheduleDate_, {currentFigure, Label5->Tag(), Memo2->Tag()});

    if (tick.state.priceFigure != currentFigure) {
        Label6->SetCaption(Utf16FromUtf8(tick.state.priceFigure));
    }
    Label5->SetTag(tick.state.tickCounter);
    if (tick.note != velbor::NoteDisplay::Leave) {
        Memo2->SetVisible(tick.note == velbor::NoteDisplay::Show);
    }
    Memo2->SetTag(tick.state.armedFlag);
}
