/*
 * Declares a push button whose caption lives only in its peer, while the cursor is also kept in
 * cursor_ so Cursor needs no call to the peer.
 */
#pragma once

#include "ui/control.h"

#include <functional>
#include <string>
#include <string_view>

class ButtonPeer;

class TButton : public TWinControl {
  public:
    TButton(TForm& owner, std::string name, const TRect& bounds, std::u16string_view caption);

    std::u16string Caption() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // As a click of the user does.
    void Click();

    // When left empty, a click does nothing.
    std::function<void()> OnClick;

  private:
    ButtonPeer& Native() const;

    TCursor cursor_ = TCursor::Default;
};
