#pragma once

#include "ui/edit_keys.h"
#include "ui/edit_undo.h"
#include "ui/types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TApplication;
class TButton;
class TControl;
class TDateTimePicker;
class TEdit;
class TForm;
class TImage;
class TLabel;
class TMemo;
class TTimer;
class TWinControl;

// What a toolkit backend provides behind each control: its own widget or window, which
// draws the control and takes the user's input. A backend defines the CreatePeer functions
// at the end; a program links exactly one backend.
//
// A peer hands the user's input to the control layer through the Raise functions only:
// they run the program's handler, and what a handler throws stops there, reported through
// the application's error box (RunEventHandler, ui/application.h). So no exception ever
// unwinds through a toolkit's code.

class ControlPeer {
  public:
    ControlPeer() = default;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;
    virtual ~ControlPeer() = default;

    virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    // Whether the control itself is shown, whatever its window is.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetAccessibleName(std::u16string_view name, std::u16string_view description) = 0;
    // Nothing where the toolkit has no way to say it.
    virtual void SetPoliteLiveRegion() {}
    virtual void Announce(std::u16string_view /*message*/) {}
};

class WinControlPeer : public ControlPeer {
  public:
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
};

class LabelPeer : public ControlPeer {
  public:
    // The room `text` takes in `font`.
    virtual TSize TextExtent(std::u16string_view text, const TFont& font) const = 0;
    // The caption, colour or font changed: draw the label anew from it.
    virtual void Restyle() = 0;
};

class EditPeer : public WinControlPeer {
  public:
    virtual std::u16string Text() const = 0;
    // Shows the program's text from its start and reports nothing: the edit raises the
    // program's one notice itself, so the toolkit's own notice of the text must not come
    // back through RaiseChange. The result is how much of `text` the field kept (all of it
    // unless the toolkit's limit cut it short).
    virtual std::size_t SetText(std::u16string_view text) = 0;
    virtual void SelectAll() = 0;
    virtual void SetFont(const TFont& font) = 0;
    // Where the caret is, in UTF-16 code units from the start.
    virtual std::size_t Caret() const = 0;
    // Shows the text an undo brings back, the caret at `caret`, and reports the change
    // through RaiseChange before returning.
    virtual void ShowUndone(std::u16string_view text, std::size_t caret) = 0;
    // The selection, or the caret where nothing is selected (start == end).
    virtual TextSpan Selection() const = 0;
    // Deletes `span` as the user's deletion: reports it through RaiseChange as Deleting
    // before returning, the caret left where the span was.
    virtual void DeleteText(const TextSpan& span) = 0;
    // Opens the field's context menu as a key asks for it, at the caret.
    virtual void OpenContextMenu() = 0;

  protected:
    // After every change of the field's text but the program's own (SetText), with what
    // the user was doing, as far as the toolkit tells.
    static void RaiseChange(TEdit& edit, const EditAction& action = {});
    // Every way the toolkit offers to undo: keys, the context menu, messages.
    static void RaiseUndo(TEdit& edit);
    // Each press of a key of ui/edit_keys.h; true when the control layer took it, and then
    // the toolkit must do nothing more with it.
    static bool RaiseKey(TEdit& edit, const EditKeyPress& press);
    static bool CanUndo(const TEdit& edit);
};

class MemoPeer : public WinControlPeer {
  public:
    // Lines end with '\n', whatever the toolkit keeps.
    virtual std::u16string Text() const = 0;
    virtual void AppendText(std::u16string_view text) = 0;
    virtual void Clear() = 0;
    virtual void SetScrollBars(TScrollStyle style) = 0;
    virtual void SetColors(TColor background, const TFont& font) = 0;
};

class ButtonPeer : public WinControlPeer {
  public:
    virtual std::u16string Caption() const = 0;
    virtual void SetCursor(TCursor cursor) = 0;

  protected:
    // The user clicked the button.
    static void RaiseClick(TButton& button);
};

class ImagePeer : public ControlPeer {
  public:
    // Draws `area` of the image's canvas again.
    virtual void Invalidate(const TRect& area) = 0;
};

class DateTimePickerPeer : public WinControlPeer {
  public:
    virtual TDateTime DateTime() const = 0;
};

class TimerPeer {
  public:
    TimerPeer() = default;
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;
    virtual ~TimerPeer() = default;

    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;

  protected:
    static void RaiseTick(TTimer& timer);
};

class FormPeer {
  public:
    FormPeer() = default;
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;
    virtual ~FormPeer() = default;

    virtual std::u16string Caption() const = 0;
    virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual TSize ClientSize() const = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
    virtual TWinControl* ActiveControl() const = 0;
    // The client area scrolls when it is smaller than this.
    virtual void SetScrollExtent(const TSize& extent) = 0;
    virtual void SetStacking(const std::vector<TControl*>& bottomToTop) = 0;
    virtual void SetTabOrder(const std::vector<TWinControl*>& order) = 0;

  protected:
    static void RaiseCanResize(TForm& form, int& newWidth, int& newHeight, bool& resize);
};

class ApplicationPeer {
  public:
    ApplicationPeer() = default;
    ApplicationPeer(const ApplicationPeer&) = delete;
    ApplicationPeer& operator=(const ApplicationPeer&) = delete;
    virtual ~ApplicationPeer() = default;

    virtual void Run(TForm& mainForm) = 0;
    virtual void ProcessMessages() = 0;
    virtual void ShowError(std::u16string_view message) = 0;
};

std::unique_ptr<FormPeer> CreatePeer(TForm& form, std::u16string_view caption,
                                     const TRect& outerBounds);
std::unique_ptr<LabelPeer> CreatePeer(TLabel& label);
std::unique_ptr<EditPeer> CreatePeer(TEdit& edit);
std::unique_ptr<MemoPeer> CreatePeer(TMemo& memo);
std::unique_ptr<ButtonPeer> CreatePeer(TButton& button, std::u16string_view caption);
std::unique_ptr<ImagePeer> CreatePeer(TImage& image);
std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value);
std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer);
std::unique_ptr<ApplicationPeer> CreatePeer(TApplication& application);
