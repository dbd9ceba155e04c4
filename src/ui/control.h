#pragma once

#include "ui/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ControlPeer;
class TForm;

// The base of every control the window is made of. A control keeps the behaviour the
// program relies on and leaves drawing and input to its peer, the toolkit's own widget or
// window behind it (ui/peers.h).
class TControl {
  public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    const std::string& Name() const { return name_; }
    TForm& Owner() const { return owner_; }

    // For the program's own use; no effect on the display.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TRect BoundsRect() const;
    void SetBounds(const TRect& bounds);
    void SetSize(int width, int height);
    int Left() const { return BoundsRect().left; }
    int Top() const { return BoundsRect().top; }
    int Width() const { return BoundsRect().width; }
    int Height() const { return BoundsRect().height; }

    // What a screen reader announces for the control, and what it adds when asked.
    const std::u16string& AccessibleName() const { return accessibleName_; }
    const std::u16string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleName(std::u16string_view name, std::u16string_view description = {});
    // A screen reader speaks the control's new text whenever it changes, wherever the focus
    // is, once it has finished what it is saying (a polite live region), where the toolkit
    // can tell it so.
    void SetPoliteLiveRegion();
    // A screen reader tells the user `message` about the control without moving the focus,
    // where the toolkit can tell it so; a message that follows quickly replaces it.
    void Announce(std::u16string_view message);
    // The message last given to Announce: what the user hears once the control's messages
    // pause.
    const std::u16string& LastAnnouncement() const { return lastAnnouncement_; }

    ControlPeer& Peer() const { return *peer_; }

  protected:
    TControl(TForm& owner, std::string name);
    // Called by each control's constructor once its peer exists.
    void Attach(std::unique_ptr<ControlPeer> peer, const TRect& bounds);

  private:
    friend class TForm;

    TForm& owner_;
    // Set by the form: a shown control was hidden, moved or resized, or a hidden one shown.
    std::function<void()> layoutChanged_;
    std::string name_;
    int tag_ = 0;
    std::u16string accessibleName_;
    std::u16string accessibleDescription_;
    std::u16string lastAnnouncement_;
    std::unique_ptr<ControlPeer> peer_;
};

// A control with a window of its own: it takes the keyboard focus and the Tab key.
class TWinControl : public TControl {
  public:
    void SetFocus();
    bool Focused() const;

  protected:
    using TControl::TControl;

  private:
    friend class TForm;
    // The form is shown for the first time, with this control focused.
    virtual void FirstShownFocused() {}
};
