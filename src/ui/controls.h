#pragma once

#include "factorial/tcolor.h"
#include "pictures/canvas.h"
#include "ui/edit_undo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The controls the window is made of, free of any toolkit. Each control keeps the
// behaviour the program relies on (tags, opaque labels, an image canvas that starts white,
// change events that are synchronous and skip a text already held) and leaves drawing and
// input to its peer, the toolkit's own widget or window behind it (ui/peers.h).

class ControlPeer;
class LabelPeer;
class EditPeer;
class MemoPeer;
class ButtonPeer;
class ImagePeer;
class TimerPeer;
class DateTimePickerPeer;
class FormPeer;
class ApplicationPeer;
class TForm;

using velbor::TColor;

// Colours of the desktop's theme, looked up by the toolkit when drawn; the others are
// fixed, laid out as 0x00BBGGRR.
constexpr TColor kSystemColor = 0x80000000u;
constexpr TColor clActiveCaption = kSystemColor | 2;
constexpr TColor clWindow = kSystemColor | 5;
constexpr TColor clWindowText = kSystemColor | 8;
constexpr TColor clBtnFace = kSystemColor | 15;
constexpr TColor clBlack = 0x00000000u;
constexpr TColor clWhite = 0x00FFFFFFu;
constexpr TColor clAqua = 0x00FFFF00u;
constexpr TColor clYellow = 0x0000FFFFu;
constexpr TColor clSkyBlue = 0x00F0CAA6u;
constexpr TColor clLime = 0x0000FF00u;

constexpr bool IsSystemColor(TColor color) {
    return (color & kSystemColor) != 0;
}

// The window text colour of the desktop the window was designed on, which every fixed
// background was chosen to carry.
constexpr TColor kDesignedWindowText = clBlack;

// Pixel height of the characters; the family is the toolkit's stand-in for the designed
// small sans serif.
struct TFont {
    int height = 11;
    TColor color = clWindowText;

    bool operator==(const TFont&) const = default;
};

struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int width = 0;
    int height = 0;

    bool operator==(const TSize&) const = default;
};

enum class TCursor { Default, HandPoint };
enum class TScrollStyle { None, Vertical };

// A date and time as the date picker holds it.
struct TDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const TDateTime&) const = default;
};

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

    ControlPeer& Peer() const { return *peer_; }

  protected:
    TControl(TForm& owner, std::string name);
    // Called by each control's constructor once its peer exists.
    void Attach(std::unique_ptr<ControlPeer> peer, const TRect& bounds);

  private:
    TForm& owner_;
    std::string name_;
    int tag_ = 0;
    std::u16string accessibleName_;
    std::u16string accessibleDescription_;
    std::unique_ptr<ControlPeer> peer_;
};

// A control with a window of its own: it takes the keyboard focus and the Tab key.
class TWinControl : public TControl {
  public:
    void SetFocus();
    bool Focused() const;

  protected:
    using TControl::TControl;
};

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

class TEdit : public TWinControl {
  public:
    TEdit(TForm& owner, std::string name, const TRect& bounds);

    std::u16string Text() const;
    // Raises OnChange before returning, unless the text is already held.
    void SetText(std::u16string_view text);
    void SelectAll();
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // After every change of the text, by the user or by the program.
    std::function<void()> OnChange;

  private:
    friend class EditPeer;
    void Change(const EditAction& action);
    void Undo();
    EditPeer& Native() const;

    TFont font_;
    EditUndo undo_;
};

class TMemo : public TWinControl {
  public:
    TMemo(TForm& owner, std::string name, const TRect& bounds);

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

class TButton : public TWinControl {
  public:
    TButton(TForm& owner, std::string name, const TRect& bounds, std::u16string_view caption);

    std::u16string Caption() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // As a click of the user does.
    void Click();

    std::function<void()> OnClick;

  private:
    ButtonPeer& Native() const;

    TCursor cursor_ = TCursor::Default;
};

// A bitmap of 32-bit pixels that the image control shows or reads in place. A pixel is
// four bytes, blue, green, red and one unused, wherever in memory its row starts.
struct PixelRows {
    const std::byte* top = nullptr; // the first pixel of the top row
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next; negative when bottom-up
};

// A picture built into the program as an uncompressed 32-bit bitmap file: its pixels, read
// in place, or nothing when the bytes are no such file.
PixelRows BitmapFilePixels(std::span<const std::byte> file);

// Shows its canvas unscaled at its top left. The canvas is created white, at the control's
// size, the first time it is used; reads and writes outside it do nothing.
class TImage : public TControl {
  public:
    TImage(TForm& owner, std::string name, const TRect& bounds);

    // Holds `picture` in place (it must outlive the control) until the first write.
    void LoadPicture(PixelRows picture);
    bool HasPicture() const;

    velbor::Canvas& Canvas() { return canvas_; }
    const velbor::Canvas& Canvas() const { return canvas_; }
    // The canvas for drawing: the control's own copy, top-down, the unused byte 0xFF.
    const PixelRows& Pixels() const;

  private:
    class ImageCanvas final : public velbor::Canvas {
      public:
        explicit ImageCanvas(TImage& image) : image_(image) {}

        int Width() const override;
        int Height() const override;
        TColor Pixel(int x, int y) const override;
        void SetPixel(int x, int y, TColor color) override;

        void Load(PixelRows picture);
        bool Exists() const;
        // Made white at the control's size on first use. Inline, as the painters call the
        // pixel functions by the ten thousand before the window is first shown.
        const PixelRows& Rows() const {
            if (rows_.top == nullptr) {
                MakeWhite();
            }
            return rows_;
        }
        void MakeOwn() const;

      private:
        void MakeWhite() const;
        bool Inside(int x, int y) const {
            const PixelRows& rows = Rows();
            return x >= 0 && y >= 0 && x < rows.width && y < rows.height;
        }

        TImage& image_;
        mutable PixelRows rows_;
        mutable std::vector<std::uint32_t> own_;
    };

    ImagePeer& Native() const;

    ImageCanvas canvas_{*this};
};

class TTimer {
  public:
    TTimer(TForm& owner, std::string name, int intervalMs);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    const std::string& Name() const { return name_; }
    int Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TimerPeer& Peer() const { return *peer_; }

    std::function<void()> OnTimer;

  private:
    friend class TimerPeer;
    void Tick();

    std::string name_;
    int interval_;
    bool enabled_ = false;
    std::unique_ptr<TimerPeer> peer_;
};

// Shows the date only, in the user's short date format, with a calendar to drop down.
class TDateTimePicker : public TWinControl {
  public:
    TDateTimePicker(TForm& owner, std::string name, const TRect& bounds, const TDateTime& value);

    TDateTime DateTime() const;

  private:
    DateTimePickerPeer& Native() const;
};

// The window the controls live in. Its client area scrolls once it is smaller than the
// shown controls need; nothing in it moves or shrinks.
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
    friend class TControl;
    friend class FormPeer;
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

// Brings the toolkit up and runs its message loop. An exception that escapes an event
// handler is reported and the loop goes on.
class TApplication {
  public:
    using ErrorReporter = std::function<void(std::u16string_view message)>;

    explicit TApplication(ErrorReporter report = {});
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    void Initialize() {}
    // Shows the window and dispatches messages until it is closed or destroyed.
    void Run(TForm& mainForm);
    // Handles what is waiting, without blocking.
    void ProcessMessages();
    // The exception being handled, reported; for the toolkit's event dispatch to call.
    void HandleException() noexcept;

    ApplicationPeer& Peer() const { return *peer_; }

  private:
    ErrorReporter report_;
    std::unique_ptr<ApplicationPeer> peer_;
};

// Today's local date as text in the user's short date format.
std::u16string SystemShortDate();

// Data built into the program under `name`, read in place; empty when there is none.
std::span<const std::byte> BuiltInResource(std::string_view name);
