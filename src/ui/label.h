#pragma once

#include "ui/control.h"

#include <string>
#include <string_view>

class LabelPeer;

// Opaque: fills its whole rectangle with its colour, the window colour when it has none.
// It sizes itself to its caption and never wraps it.
class TLabel : public TControl {
  public:
    TLabel(TForm& owner, std::string name, const TRect& bounds);

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string_view caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // On a background of its own the caption keeps the colour that background was chosen
    // for, so a dark desktop theme cannot put light text on it.
    TColor CaptionColor() const;

  private:
    void FitCaption();
    LabelPeer& Native() const;

    std::u16string caption_;
    TColor color_ = clBtnFace;
    TFont font_;
};
