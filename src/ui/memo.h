/*
 * TMemo keeps its text only in the peer. It caches the scroll style, colour and font, which it
 * passes to the peer when built and on every change.
 */
#pragma once

#include "ui/control.h"

#include <string>
#include <string_view>
#include <vector>

class MemoPeer;

// A box of lines of text.
class TMemo : public TWinControl {
  public:
    TMemo(TForm& owner, std::string name, const TRect& bounds);

    // Adds a break first when the text does not already end in one.
    void Lines_Add(std::u16string_view line);
    void Lines_Clear();
    std::vector<std::u16string> Lines() const;
    std::u16string Text() const;
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

  private:
    MemoPeer& Native() const;

    TScrollStyle scrollBars_ = TScrollStyle::None;
    TColor color_ = clWindow;
    TFont font_;
};
