/*
 * Defines the controls the window is made of (labels, edits, memos, buttons, images, timers, date
 * pickers) together with the form that owns them and the application. Each control keeps its
 * program-side state, such as its caption, font, colour, undo history or pixel copy, and leaves
 * drawing to the peer it attaches in its constructor. A layout change of any control goes to its
 * form, which recomputes the scroll extent from the visible controls. Events from peers arrive
 * through Change, Click and Tick, which update state first and then call the program's handler.
 */
#include "ui/controls.h"

#include "ui/peers.h"
#include "ui/text.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

TControl::TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::Attach(std::unique_ptr<ControlPeer> peer, const TRect& bounds) {
    peer_ = std::move(peer);
    peer_->SetBounds(bounds);
}

bool TControl::Visible() const {
    return peer_->Visible();
}

void TControl::SetVisible(bool visible) {
    if (visible == peer_->Visible()) {
        return;
    }
    // Once the peer has changed, the form recomputes its scroll extent from the controls now
    // visible.
    peer_->SetVisible(visible);
    owner_.ControlLayoutChanged();
}

TRect TControl::BoundsRect() const {
    return peer_->Bounds();
}

void TControl::SetBounds(const TRect& bounds) {
    if (bounds == peer_->Bounds()) {
        return;
    }
    // SetSize and FitCaption both end here, so each real size change also updates the form's
    // scroll extent.
    peer_->SetBounds(bounds);
    owner_.ControlLayoutChanged();
}

void TControl::SetSize(int width, int height) {
    const TRect bounds = BoundsRect();
    SetBounds({bounds.left, bounds.top, width, height});
}

void TControl::SetAccessibleName(std::u16string_view name, std::u16string_view description) {
    accessibleName_ = name;
    accessibleDescription_ = description;
    peer_->SetAccessibleName(name, description);
}

void TWinControl::SetFocus() {
    static_cast<WinControlPeer&>(Peer()).SetFocus();
}

bool TWinControl::Focused() const {
    return static_cast<WinControlPeer&>(Peer()).Focused();
}

TLabel::TLabel(TForm& owner, std::string name, const TRect& bounds)
    : TControl(owner, std::move(name)), font_(owner.Font()) {
    Attach(CreatePeer(*this), bounds);
}

LabelPeer& TLabel::Native() const {
    return static_cast<LabelPeer&>(Peer());
}

void TLabel::SetCaption(std::u16string_view caption) {
    // An equal caption returns early, so no restyle and no fitting takes place.
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    Native().Restyle();
    // Fitting only ever grows the label, so a shorter caption leaves it as large as before.
    FitCaption();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Native().Restyle();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    Native().Restyle();
    FitCaption();
}

TColor TLabel::CaptionColor() const {
    // A label with a colour of its own whose font still has clWindowText gets kDesignedWindowText;
    // in every other case the font's colour is used.
    if (!IsSystemColor(color_) && font_.color == clWindowText) {
        return kDesignedWindowText;
    }
    return font_.color;
}

// The designed sizes suit the designed font; with a stand-in font a caption may need a
// few pixels more, and the label grows rather than cut it. Trailing blanks show nothing
// and need no room.
void TLabel::FitCaption() {
    std::u16string_view visible = caption_;
    // For example, u"Price  " is measured as u"Price".
    while (!visible.empty() && visible.back() == u' ') {
        visible.remove_suffix(1);
    }
    const TSize needed = Native().TextExtent(visible, font_);
    const TRect bounds = BoundsRect();
    // Each side keeps at least its current size: width 80 with 86 needed becomes 86, and height 20
    // with 16 needed stays 20.
    SetBounds({bounds.left, bounds.top, std::max(bounds.width, needed.width),
               std::max(bounds.height, needed.height)});
}

TEdit::TEdit(TForm& owner, std::string name, const TRect& bounds)
    : TWinControl(owner, std::move(name)), font_(owner.Font()) {
    Attach(CreatePeer(*this), bounds);
    // The font can reach the peer only once Attach has made it.
    Native().SetFont(font_);
}

EditPeer& TEdit::Native() const {
    return static_cast<EditPeer&>(Peer());
}

std::u16string TEdit::Text() const {
    return Native().Text();
}

void TEdit::SetText(std::u16string_view text) {
    // An unchanged text returns early, so it adds nothing to the undo history.
    if (text == Native().Text()) {
        return;
    }
    // The undo model learns of the program's text before the peer shows it, and again afterwards
    // with the text the peer actually holds.
    undo_.ProgramChanged(text);
    Native().SetText(text);
    // Should the toolkit have altered the text, the program still set it.
    undo_.ProgramChanged(Native().Text());
}

void TEdit::SelectAll() {
    Native().SelectAll();
}

void TEdit::SetFont(const TFont& font) {
    font_ = font;
    Native().SetFont(font);
}

void TEdit::Change(const EditAction& action) {
    // The user's change is recorded with the text, caret and action before OnChange runs, so the
    // handler finds the undo history already up to date.
    undo_.UserChanged(Native().Text(), Native().Caret(), action);
    if (OnChange) {
        OnChange();
    }
}

// The undo's own change reaches Change as a text the model already holds.
void TEdit::Undo() {
    // When there is nothing to undo, the peer is left as it is.
    if (const auto undone = undo_.Undo()) {
        Native().ShowUndone(undone->text, undone->caret);
    }
}

TMemo::TMemo(TForm& owner, std::string name, const TRect& bounds)
    : TWinControl(owner, std::move(name)), font_(owner.Font()) {
    Attach(CreatePeer(*this), bounds);
    Native().SetColors(color_, font_);
    Native().SetScrollBars(scrollBars_);
}

MemoPeer& TMemo::Native() const {
    return static_cast<MemoPeer&>(Peer());
}

// Each line ends with a line break, so an empty line added first still counts and text
// typed by the user without a final break keeps a line of its own.
void TMemo::Lines_Add(std::u16string_view line) {
    std::u16string insert;
    const std::u16string text = Native().Text();
    // For example, with text u"a" and no final break, Lines_Add(u"b") appends u"\nb\n", giving
    // u"a\nb\n".
    if (!text.empty() && text.back() != u'\n') {
        insert += u'\n';
    }
    insert += line;
    insert += u'\n';
    Native().AppendText(insert);
}

void TMemo::Lines_Clear() {
    Native().Clear();
}

// Splits the text at breaks. u"a\nb\n" gives {a, b} with no empty last line, u"a\n\nb" gives {a,
// "", b}, and an empty text gives no lines.
std::vector<std::u16string> TMemo::Lines() const {
    const std::u16string text = Native().Text();
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // When no break follows, find returns npos, and min clamps it to the end of the text.
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        lines.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::u16string TMemo::Text() const {
    return Native().Text();
}

void TMemo::SetScrollBars(TScrollStyle style) {
    // The same style returns early, so the peer is not asked to redo its scroll bars.
    if (style == scrollBars_) {
        return;
    }
    scrollBars_ = style;
    Native().SetScrollBars(style);
}

void TMemo::SetColor(TColor color) {
    color_ = color;
    // Colour and font always go to the peer together, so either setter passes both.
    Native().SetColors(color_, font_);
}

void TMemo::SetFont(const TFont& font) {
    font_ = font;
    Native().SetColors(color_, font_);
}

TButton::TButton(TForm& owner, std::string name, const TRect& bounds, std::u16string_view caption)
    : TWinControl(owner, std::move(name)) {
    Attach(CreatePeer(*this, caption), bounds);
}

ButtonPeer& TButton::Native() const {
    return static_cast<ButtonPeer&>(Peer());
}

std::u16string TButton::Caption() const {
    return Native().Caption();
}

void TButton::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Native().SetCursor(cursor);
}

void TButton::Click() {
    if (OnClick) {
        OnClick();
    }
}

PixelRows BitmapFilePixels(std::span<const std::byte> file) {
    const auto field = [&file](std::size_t offset, std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) {
            value = value << 8 | std::to_integer<std::uint32_t>(file[offset + i]);
        }
        return value;
    };
    constexpr std::size_t kHeaderSize = 54;
    if (file.size() < kHeaderSize || file[0] != std::byte{'B'} || file[1] != std::byte{'M'}) {
        return {};
    }
    const auto offset = field(10, 4);
    const auto width = static_cast<std::int32_t>(field(18, 4));
    const auto height = static_cast<std::int32_t>(field(22, 4));
    const auto bitsPerPixel = field(28, 2);
    const auto compression = field(30, 4);
    const bool topDown = height < 0;
    const std::int64_t rows = topDown ? -std::int64_t{height} : height;
    if (bitsPerPixel != 32 || compression != 0 || width <= 0 || rows <= 0 || offset < kHeaderSize ||
        file.size() < offset + static_cast<std::uint64_t>(width) * rows * 4) {
        return {};
    }
    const std::byte* first = file.data() + offset;
    const std::ptrdiff_t stride = std::ptrdiff_t{width} * 4;
    if (topDown) {
        return {first, width, static_cast<int>(rows), stride};
    }
    // Stored bottom-up: the top row is the last one in the file.
    return {first + stride * (rows - 1), width, static_cast<int>(rows), -stride};
}

TImage::TImage(TForm& owner, std::string name, const TRect& bounds)
    : TControl(owner, std::move(name)) {
    Attach(CreatePeer(*this), bounds);
}

ImagePeer& TImage::Native() const {
    return static_cast<ImagePeer&>(Peer());
}

void TImage::LoadPicture(PixelRows picture) {
    // The picture is held in place, so its bytes must stay alive while the image shows it.
    canvas_.Load(picture);
    // The whole picture area is repainted.
    Native().Invalidate({0, 0, picture.width, picture.height});
}

bool TImage::HasPicture() const {
    return canvas_.Exists();
}

const PixelRows& TImage::Pixels() const {
    // Makes a copy before returning, so the rows returned belong to the canvas; they stay valid
    // until the next Load or MakeWhite.
    canvas_.MakeOwn();
    return canvas_.Rows();
}

void TImage::ImageCanvas::Load(PixelRows picture) {
    own_.clear();
    // Load drops any copy and frees its memory, so rows_ again points at the caller's picture.
    own_.shrink_to_fit();
    rows_ = picture;
}

void TImage::ImageCanvas::MakeWhite() const {
    const TRect bounds = image_.BoundsRect();
    // Fills the copy with the constant shown, one word for each pixel of the control's current
    // bounds.
    own_.assign(static_cast<std::size_t>(bounds.width) * bounds.height, 0xFFFFFFFFu);
    rows_ = {reinterpret_cast<const std::byte*>(own_.data()), bounds.width, bounds.height,
             std::ptrdiff_t{bounds.width} * 4};
}

// A picture held in place is read-only; the first write works on a copy.
void TImage::ImageCanvas::MakeOwn() const {
    const PixelRows rows = Rows();
    // An existing copy, or an empty picture, leaves nothing to do.
    if (!own_.empty() || rows.width == 0 || rows.height == 0) {
        return;
    }
    own_.resize(static_cast<std::size_t>(rows.width) * rows.height);
    for (int y = 0; y < rows.height; ++y) {
        std::uint32_t* const line = own_.data() + std::ptrdiff_t{y} * rows.width;
        // The stride may be negative for bottom-up files; y × stride still walks from the top row
        // down.
        std::memcpy(line, rows.top + y * rows.stride, static_cast<std::size_t>(rows.width) * 4);
        // Sets the top byte of every copied pixel, whatever the source held there.
        std::for_each(line, line + rows.width, [](std::uint32_t& pixel) { pixel |= 0xFF000000u; });
    }
    rows_ = {reinterpret_cast<const std::byte*>(own_.data()), rows.width, rows.height,
             std::ptrdiff_t{rows.width} * 4};
}

int TImage::ImageCanvas::Width() const {
    return Rows().width;
}

int TImage::ImageCanvas::Height() const {
    return Rows().height;
}

TColor TImage::ImageCanvas::Pixel(int x, int y) const {
    if (!Inside(x, y)) {
        // A point outside the picture gives the fixed value shown rather than reading memory.
        return 0xFFFFFFFFu;
    }
    std::uint32_t pixel;
    std::memcpy(&pixel, rows_.top + y * rows_.stride + std::ptrdiff_t{x} * 4, sizeof pixel);
    // The stored word keeps red in bits 16–23, green in 8–15 and blue in 0–7; RGBColor builds the
    // TColor from them.
    return velbor::RGBColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void TImage::ImageCanvas::SetPixel(int x, int y, TColor color) {
    if (!Inside(x, y)) {
        return;
    }
    if (own_.empty()) {
        MakeOwn();
    }
    // Writes the reverse of Pixel: the low byte of color goes to bits 16–23. For example, color
    // 0x0000FF becomes 0xFFFF0000.
    own_[static_cast<std::size_t>(y) * rows_.width + x] =
        0xFF000000u | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    // Only the one changed pixel is repainted.
    image_.Native().Invalidate({x, y, 1, 1});
}

bool TImage::ImageCanvas::Exists() const {
    // This is false until Load or MakeWhite give the canvas rows.
    return rows_.top != nullptr;
}

TTimer::TTimer(TForm& /*owner*/, std::string name, int intervalMs)
    : name_(std::move(name)), interval_(intervalMs), peer_(CreatePeer(*this)) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    // A repeated call does not restart the timer, and the interval is always the one given at
    // construction.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        peer_->Start(interval_);
    } else {
        peer_->Stop();
    }
}

void TTimer::Tick() {
    // A tick that arrives after the timer is disabled is dropped.
    if (enabled_ && OnTimer) {
        OnTimer();
    }
}

TDateTimePicker::TDateTimePicker(TForm& owner, std::string name, const TRect& bounds,
                                 const TDateTime& value)
    : TWinControl(owner, std::move(name)) {
    Attach(CreatePeer(*this, value), bounds);
}

DateTimePickerPeer& TDateTimePicker::Native() const {
    return static_cast<DateTimePickerPeer&>(Peer());
}

TDateTime TDateTimePicker::DateTime() const {
    return Native().DateTime();
}

TForm::TForm(std::string name, std::u16string_view caption, const TRect& outerBounds)
    : name_(std::move(name)), peer_(CreatePeer(*this, caption, outerBounds)) {}

TForm::~TForm() {
    // Controls go first: their peers live inside the form's window.
    timers_.clear();
    // order_ is cleared before owned_, so it never holds pointers to controls already destroyed.
    order_.clear();
    owned_.clear();
}

std::u16string TForm::Caption() const {
    return peer_->Caption();
}

TRect TForm::BoundsRect() const {
    return peer_->Bounds();
}

void TForm::SetBounds(const TRect& bounds) {
    peer_->SetBounds(bounds);
}

TSize TForm::ClientSize() const {
    return peer_->ClientSize();
}

void TForm::Show() {
    peer_->Show();
    // exchange returns the old flag, so only the first Show selects all the text of an active
    // edit.
    if (!std::exchange(shownOnce_, true)) {
        if (auto* edit = dynamic_cast<TEdit*>(ActiveControl())) {
            edit->SelectAll();
        }
    }
}

void TForm::Close() {
    peer_->Close();
}

bool TForm::Visible() const {
    return peer_->Visible();
}

TWinControl* TForm::ActiveControl() const {
    return peer_->ActiveControl();
}

TControl* TForm::FindControl(std::string_view name) const {
    // Returns the first control in order_ with that name, or nullptr when none has it.
    const auto found = std::find_if(order_.begin(), order_.end(), [name](const TControl* control) {
        return control->Name() == name;
    });
    return found == order_.end() ? nullptr : *found;
}

TTimer* TForm::AddTimer(std::string name, int intervalMs) {
    timers_.push_back(std::make_unique<TTimer>(*this, std::move(name), intervalMs));
    return timers_.back().get();
}

TSize TForm::ContentExtent() const {
    // Starts from the default TSize, which is what the form gets when no control is visible.
    TSize extent;
    for (const TControl* control : order_) {
        if (control->Visible()) {
            const TRect bounds = control->BoundsRect();
            // Only visible controls count. For example, one control reaching right 110 and another
            // reaching bottom 80 give 110 × 80.
            extent.width = std::max(extent.width, bounds.Right());
            extent.height = std::max(extent.height, bounds.Bottom());
        }
    }
    return extent;
}

void TForm::ControlLayoutChanged() {
    peer_->SetScrollExtent(ContentExtent());
}

void TForm::SetStacking(const std::vector<TControl*>& bottomToTop) {
    peer_->SetStacking(bottomToTop);
}

void TForm::SetTabOrder(const std::vector<TWinControl*>& order) {
    peer_->SetTabOrder(order);
}

void TForm::CanResize(int& newWidth, int& newHeight, bool& resize) {
    // With no handler, the proposed size and the resize flag are left as they are.
    if (OnCanResize) {
        OnCanResize(*this, newWidth, newHeight, resize);
    }
}

TApplication::TApplication(ErrorReporter report)
    : report_(std::move(report)), peer_(CreatePeer(*this)) {}

TApplication::~TApplication() = default;

void TApplication::Run(TForm& mainForm) {
    peer_->Run(mainForm);
}

void TApplication::ProcessMessages() {
    peer_->ProcessMessages();
}

void TApplication::HandleException() noexcept {
    std::u16string message;
    try {
        // Rethrows the exception being handled, so this must be called from inside a catch block.
        throw;
    } catch (const std::exception& error) {
        message = Utf16FromUtf8(error.what());
    } catch (...) {
        message = u"Unknown error";
    }
    // Anything the reporter or the peer throws is swallowed here, since an exception cannot leave
    // a noexcept function without ending the program.
    try {
        if (report_) {
            report_(message);
        } else {
            peer_->ShowError(message);
        }
    } catch (...) {
        // Reporting must not end the program it reports for.
    }
}
