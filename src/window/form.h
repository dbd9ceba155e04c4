#pragma once

#include "factorial/factorial.h"
#include "showcase/date_schedule.h"
#include "ui/controls.h"
#include "ui/platform.h"

#include <functional>
#include <optional>
#include <string>

// Puts today's local date as text in the user's short date format into `text`, whose room
// serves again from tick to tick; tests replace it.
using DateTextSource = std::function<void(std::u16string& text)>;
// The system's, read at every call and made once a local day (ui/day_text.h).
DateTextSource SystemDateText();

// The program's one window. The controls keep their layout names; the handlers are
// named after the control and event they serve.
class TForm1 : public TForm {
  public:
    explicit TForm1(DateTextSource today = SystemDateText());

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TLabel* Label3 = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TButton* Button5 = nullptr;
    TButton* Button6 = nullptr;
    TButton* Button7 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TTimer* Timer1 = nullptr;
    TImage* Image2 = nullptr;
    TLabel* Label8 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label9 = nullptr;
    TDateTimePicker* DateTimePicker1 = nullptr;
    TMemo* Memo2 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image6 = nullptr;
    TImage* Image7 = nullptr;
    TImage* Image8 = nullptr;
    TImage* Image9 = nullptr;
    TImage* Image10 = nullptr;

    void reclama2();
    void Edit1Change();
    void Button1Click();
    void Button6Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void Timer1Timer();
    void FormCanResize(TForm& sender, int& newWidth, int& newHeight, bool& resize);

    velbor::FactorialTables Tables() const;

    // The designed place and outer size of the window, frame included.
    static constexpr TRect kOuterBounds{193, 116, 699, 453};

  private:
    void CreateControls();
    void BindEvents();
    void LoadTablePictures();

    DateTextSource today_;
    std::u16string date_;
    // What date_ told the schedule when it was last read; a tick reads it again only for
    // another text.
    std::optional<std::u16string> readDate_;
    velbor::ScheduleDate scheduleDate_;
    // The n whose factorial the result fields show; they start with 1!.
    int answeredN_ = 1;
};
