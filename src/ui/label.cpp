#include "ui/label.h"

#include "ui/peers.h"
#include "ui/tform.h"

#include <algorithm>
#include <utility>

TLabel::TLabel(TForm& owner, std::string name, const TRect& bounds)
    : TControl(owner, std::move(name)), font_(owner.Font()) {
    Attach(CreatePeer(*this), bounds);
}

LabelPeer& TLabel::Native() const {
    return static_cast<LabelPeer&>(Peer());
}

void TLabel::SetCaption(std::u16string_view caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    Native().Restyle();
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
    while (!visible.empty() && visible.back() == u' ') {
        visible.remove_suffix(1);
    }
    const TSize needed = Native().TextExtent(visible, font_);
    const TRect bounds = BoundsRect();
    SetBounds({bounds.left, bounds.top, std::max(bounds.width, needed.width),
               std::max(bounds.height, needed.height)});
}
