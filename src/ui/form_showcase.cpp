/*
 * Each section button fills Memo1 with that section's lines and leaves only Button6 to take the
 * page back; Button6Click clears Memo1 and brings the buttons back. Timer1Timer runs the date
 * schedule each tick, keeping its state between ticks in Label6's caption, Label5's tag and
 * Memo2's tag, which FormCanResize also reads.
 */
#include "ui/form.h"

#include "showcase/date_schedule.h"
#include "showcase/sections.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Appends without clearing Memo1 first; Button6Click does the clearing.
void ShowSection(TForm1& form, velbor::Section section, std::string_view priceFigure = {}) {
    for (TButton* button :
         {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Button7}) {
        button->hide();
    }
    form.Button6->show();
    for (const std::string& line : velbor::SectionLines(section, priceFigure)) {
        form.Memo1->Lines_Add(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
    // Scroll bars are only switched on here; Button6Click switches them off again.
    if (velbor::SectionNeedsScrollBar(section)) {
        form.Memo1->SetScrollBars(ScrollStyle::Vertical);
    }
}

} // namespace

void TForm1::Button1Click() {
    ShowSection(*this, velbor::Section::MainPage);
}

void TForm1::Button2Click() {
    // The figure is quoted as it stands at the click; later ticks do not touch these lines.
    const QByteArray priceFigure = Label6->Caption().toUtf8();
    // The temporary std::string lives until ShowSection returns, so the view it passes stays valid
    // while the lines are built.
    ShowSection(*this, velbor::Section::Dissertations, priceFigure.toStdString());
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

// Undoes ShowSection: removes the scroll bars, empties Memo1 and shows the six section buttons
// again.
void TForm1::Button6Click() {
    Memo1->SetScrollBars(ScrollStyle::None);
    Memo1->Lines_Clear();
    for (TButton* button : {Button1, Button2, Button3, Button4, Button5}) {
        button->show();
    }
    Button6->hide();
    Button7->show();
}

void TForm1::Timer1Timer() {
    const QString date = today_();
    const QByteArray figure = Label6->Caption().toUtf8();
    const std::string_view currentFigure(figure.constData(),
                                         static_cast<std::size_t>(figure.size()));
    // The view reads the UTF-16 data of `date`, which lives to the end of this tick.
    const velbor::ScheduleTick tick = velbor::ScheduleRule(
        std::u16string_view(QStringView(date).utf16(), static_cast<std::size_t>(date.size())),
        {currentFigure, Label5->Tag(), Memo2->Tag()});

    const std::string_view newFigure = tick.state.priceFigure;
    // Compared first so that an unchanged figure leaves the caption alone.
    if (newFigure != currentFigure) {
        Label6->SetCaption(
            QString::fromUtf8(newFigure.data(), static_cast<qsizetype>(newFigure.size())));
    }
    Label5->SetTag(tick.state.tickCounter);
    // Shown and hidden only on a change, so a steady note costs no repaint.
    if (tick.note == velbor::NoteDisplay::Show && Memo2->isHidden()) {
        Memo2->show();
    } else if (tick.note == velbor::NoteDisplay::Hide && !Memo2->isHidden()) {
        Memo2->hide();
    }
    // When this is kNoteArmed (9), the next resize repaints Image1 and shows Label9 in place of
    // Image2.
    Memo2->SetTag(tick.state.armedFlag);
}
