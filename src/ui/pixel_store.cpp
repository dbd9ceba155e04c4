/*
 * Hold views a picture without copying it. MakeWhite and MakeOwn fill own_ and point rows_ at it,
 * so rows_ always describes the pixels that are read.
 */
#include "ui/pixel_store.h"

#include <algorithm>
#include <cstring>

namespace {

// The conversions between a colour and a word of the store.
constexpr velbor::PixelWords kScreenOrder{nullptr, 0, 0, true};

} // namespace

void PixelStore::Hold(PixelRows picture) {
    own_.clear();
    // Frees the old copy; an empty own_ then means the next write copies the picture.
    own_.shrink_to_fit();
    rows_ = picture;
}

void PixelStore::MakeWhite(int width, int height) {
    own_.assign(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
    rows_ = {reinterpret_cast<const std::byte*>(own_.data()), width, height,
             std::ptrdiff_t{width} * 4};
}

void PixelStore::MakeOwn() {
    const PixelRows rows = rows_;
    // Already owned, or nothing to copy.
    if (!own_.empty() || rows.width == 0 || rows.height == 0) {
        return;
    }
    own_.resize(static_cast<std::size_t>(rows.width) * rows.height);
    for (int y = 0; y < rows.height; ++y) {
        std::uint32_t* const line = own_.data() + std::ptrdiff_t{y} * rows.width;
        // The source stride may differ from width*4, so each row is copied on its own.
        std::memcpy(line, rows.top + y * rows.stride, static_cast<std::size_t>(rows.width) * 4);
        std::for_each(line, line + rows.width, [](std::uint32_t& pixel) { pixel |= 0xFF000000u; });
    }
    rows_ = {reinterpret_cast<const std::byte*>(own_.data()), rows.width, rows.height,
             std::ptrdiff_t{rows.width} * 4};
}

TColor PixelStore::Pixel(int x, int y) const {
    std::uint32_t pixel;
    std::memcpy(&pixel, rows_.top + y * rows_.stride + std::ptrdiff_t{x} * 4, sizeof pixel);
    return kScreenOrder.Color(pixel);
}

void PixelStore::SetPixel(int x, int y, TColor color) {
    if (own_.empty()) {
        MakeOwn();
    }
    // own_ is packed at width, so for width 3 the point (2,1) is word 5.
    own_[static_cast<std::size_t>(y) * rows_.width + x] = kScreenOrder.Word(color);
}

velbor::PixelWords PixelStore::Words() {
    MakeOwn();
    return {own_.data(), rows_.width, rows_.height, true};
}
