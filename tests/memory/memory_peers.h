#pragma once

#include "ui/controls.h"
#include "ui/peers.h"

#include <string>
#include <string_view>
#include <vector>

// A backend that keeps every control in memory, with no toolkit and no display: the control
// layer's own promises are tested against it, so that they hold whatever a toolkit would
// have kept by itself. It raises events as plainly as a toolkit may: a change for every
// text the user puts in, a tick whenever one is delivered.
namespace memory_backend {

template <typename Base> class MemoryPeer : public Base {
  public:
    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect& bounds) override { bounds_ = bounds; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetAccessibleName(std::u16string_view, std::u16string_view) override {}

  private:
    TRect bounds_;
    bool visible_ = true;
};

template <typename Base> class MemoryWinPeer : public MemoryPeer<Base> {
  public:
    explicit MemoryWinPeer(TWinControl& control) : control_(control) {}
    void SetFocus() override;
    bool Focused() const override;

  private:
    TWinControl& control_;
};

class MemoryLabelPeer final : public MemoryPeer<LabelPeer> {
  public:
    // Every character is half as wide as the font is high.
    TSize TextExtent(std::u16string_view text, const TFont& font) const override {
        return {static_cast<int>(text.size()) * font.height / 2, font.height};
    }
    void Restyle() override { ++restyles; }

    int restyles = 0;
};

class MemoryEditPeer final : public MemoryWinPeer<EditPeer> {
  public:
    explicit MemoryEditPeer(TEdit& edit) : MemoryWinPeer(edit), edit_(edit) {}

    std::u16string Text() const override {
        ++textReads;
        return text_;
    }
    // As a toolkit's field whose own notice of the program's text the peer keeps back.
    std::size_t SetText(std::u16string_view text) override {
        text_ = text.substr(0, limit);
        ++shown;
        return text_.size();
    }
    void SelectAll() override { selectedAll = true; }
    void SetFont(const TFont&) override {}
    std::size_t Caret() const override { return text_.size(); }
    void ShowUndone(std::u16string_view text, std::size_t) override { Replace(text); }
    TextSpan Selection() const override { return {text_.size(), text_.size()}; }
    void DeleteText(const TextSpan& span) override {
        text_.erase(span.start, span.end - span.start);
        RaiseChange(edit_, {EditKind::Deleting});
    }
    void OpenContextMenu() override {}

    // A key press that the control layer decides; whether it took it.
    bool Press(const EditKeyPress& press) { return RaiseKey(edit_, press); }

    // The user puts `text` in the field, replacing what was there.
    void Replace(std::u16string_view text) {
        text_ = text.substr(0, limit);
        ++shown;
        RaiseChange(edit_);
    }

    // What the field offers to undo: its context menu's Undo entry.
    bool UndoOffered() const { return CanUndo(edit_); }

    bool selectedAll = false;
    // How often the control layer asked for the text, and how often a new text was shown.
    mutable int textReads = 0;
    int shown = 0;
    // The most characters the field keeps of any text it is given, as toolkits' fields do.
    std::size_t limit = std::u16string::npos;

  private:
    TEdit& edit_;
    std::u16string text_;
};

class MemoryMemoPeer final : public MemoryWinPeer<MemoPeer> {
  public:
    using MemoryWinPeer::MemoryWinPeer;

    std::u16string Text() const override { return text; }
    void AppendText(std::u16string_view more) override { text += more; }
    void Clear() override { text.clear(); }
    void SetScrollBars(TScrollStyle) override {}
    void SetColors(TColor, const TFont&) override {}

    std::u16string text;
};

class MemoryButtonPeer final : public MemoryWinPeer<ButtonPeer> {
  public:
    MemoryButtonPeer(TButton& button, std::u16string_view caption)
        : MemoryWinPeer(button), button_(button), caption_(caption) {}

    std::u16string Caption() const override { return caption_; }
    void SetCursor(TCursor) override {}

    void Press() { RaiseClick(button_); }

  private:
    TButton& button_;
    std::u16string caption_;
};

class MemoryImagePeer final : public MemoryPeer<ImagePeer> {
  public:
    void Invalidate(const TRect&) override {}
};

class MemoryDateTimePickerPeer final : public MemoryWinPeer<DateTimePickerPeer> {
  public:
    MemoryDateTimePickerPeer(TDateTimePicker& picker, const TDateTime& value)
        : MemoryWinPeer(picker), value_(value) {}

    TDateTime DateTime() const override { return value_; }

  private:
    TDateTime value_;
};

class MemoryTimerPeer final : public TimerPeer {
  public:
    explicit MemoryTimerPeer(TTimer& timer) : timer_(timer) {}

    void Start(int) override {
        running = true;
        ++starts;
    }
    void Stop() override { running = false; }

    // Delivers a tick, running or not: one may be on its way as the timer stops.
    void Deliver() { RaiseTick(timer_); }

    bool running = false;
    int starts = 0;

  private:
    TTimer& timer_;
};

class MemoryFormPeer final : public FormPeer {
  public:
    MemoryFormPeer(TForm& form, std::u16string_view caption, const TRect& outer)
        : form_(form), caption_(caption), bounds_(outer) {}

    std::u16string Caption() const override { return caption_; }
    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect& bounds) override { bounds_ = bounds; }
    TSize ClientSize() const override { return {bounds_.width, bounds_.height}; }
    void Show() override { visible_ = true; }
    void Close() override { visible_ = false; }
    bool Visible() const override { return visible_; }
    TWinControl* ActiveControl() const override { return focus; }
    void SetScrollExtent(const TSize& extent) override { scrollExtents.push_back(extent); }
    void SetStacking(const std::vector<TControl*>&) override {}
    void SetTabOrder(const std::vector<TWinControl*>&) override {}

    // The user drags the window to `width` by `height`: what the form's handler lets it be.
    void Drag(int width, int height) {
        bool resize = true;
        RaiseCanResize(form_, width, height, resize);
        if (resize) {
            bounds_.width = width;
            bounds_.height = height;
        }
    }

    TWinControl* focus = nullptr;
    std::vector<TSize> scrollExtents;

  private:
    TForm& form_;
    std::u16string caption_;
    TRect bounds_;
    bool visible_ = false;
};

class MemoryApplicationPeer final : public ApplicationPeer {
  public:
    void Run(TForm& mainForm) override { mainForm.Show(); }
    void ProcessMessages() override {}
    void ShowError(std::u16string_view message) override { errors.emplace_back(message); }

    std::vector<std::u16string> errors;
};

template <typename Base> void MemoryWinPeer<Base>::SetFocus() {
    static_cast<MemoryFormPeer&>(control_.Owner().Peer()).focus = &control_;
}

template <typename Base> bool MemoryWinPeer<Base>::Focused() const {
    return static_cast<const MemoryFormPeer&>(control_.Owner().Peer()).focus == &control_;
}

// The peer behind a control, to act as the user or look at what the toolkit was told.
template <typename Peer, typename Control> Peer& PeerOf(const Control& control) {
    return static_cast<Peer&>(control.Peer());
}

} // namespace memory_backend
