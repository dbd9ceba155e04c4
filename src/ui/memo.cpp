#include "ui/memo.h"

#include "ui/peers.h"
#include "ui/tform.h"

#include <algorithm>
#include <utility>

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

std::vector<std::u16string> TMemo::Lines() const {
    const std::u16string text = Native().Text();
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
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
    if (style == scrollBars_) {
        return;
    }
    scrollBars_ = style;
    Native().SetScrollBars(style);
}

void TMemo::SetColor(TColor color) {
    color_ = color;
    Native().SetColors(color_, font_);
}

void TMemo::SetFont(const TFont& font) {
    font_ = font;
    Native().SetColors(color_, font_);
}
