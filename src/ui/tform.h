#pragma once

#include "ui/control.h"
#include "ui/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FormPeer;
class TTimer;

// The window the controls live in, which owns them. Its client area scrolls once it is smaller than
// the shown controls need; nothing in it moves or shrinks.
class TForm {
  public:
    TForm(std::string name, std::u16string_view caption, const TRect& outerBounds);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();

    const std::string& Name() const { return name_; }
    std::u16string Caption() const;
    // Outer place and size, frame and caption bar included.
    TRect BoundsRect() const;
    void SetBounds(const TRect& bounds);
    TSize ClientSize() const;
    const TFont& Font() const { return font_; }
    TColor Color() const { return clBtnFace; }

    // The first show selects the text of the edit field that has the focus, so that typing
    // replaces it.
    void Show();
    void Close();
    bool Visible() const;
    TWinControl* ActiveControl() const;

    // The area the shown controls cover, from the client area's top left.
    TSize ContentExtent() const;

    // Before every change of the window's size; the handler may change the size asked for
    // or refuse it.
    std::function<void(TForm& sender, int& newWidth, int& newHeight, bool& resize)> OnCanResize;

    FormPeer& Peer() const { return *peer_; }
    const std::vector<TControl*>& Controls() const { return order_; }
    TControl* FindControl(std::string_view name) const;

  protected:
    template <typename Control, typename... Args> Control* Add(Args&&... args) {
        auto control = std::make_unique<Control>(*this, std::forward<Args>(args)...);
        Control* const result = control.get();
        Hold(*result);
        order_.push_back(result);
        owned_.push_back(std::move(control));
        return result;
    }
    TTimer* AddTimer(std::string name, int intervalMs);
    void SetFont(const TFont& font) { font_ = font; }
    // Later windowed controls lie above earlier ones, every windowed control above every
    // label and image, and later labels and images above earlier ones.
    void SetStacking(const std::vector<TControl*>& bottomToTop);
    void SetTabOrder(const std::vector<TWinControl*>& order);

  private:
    friend class FormPeer;
    void Hold(TControl& control);
    void ControlLayoutChanged();
    void CanResize(int& newWidth, int& newHeight, bool& resize);

    std::string name_;
    TFont font_;
    bool shownOnce_ = false;
    std::unique_ptr<FormPeer> peer_;
    std::vector<TControl*> order_;
    std::vector<std::unique_ptr<TControl>> owned_;
    std::vector<std::unique_ptr<TTimer>> timers_;
};
