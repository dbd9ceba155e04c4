/*
 * TImage draws through an ImageCanvas over a PixelStore. A loaded picture is held in place, and
 * any access to an empty store first makes it white at the control's size. Each write marks the
 * changed area for the peer to draw again.
 */
#include "ui/image.h"

#include "ui/peers.h"

#include <utility>

TImage::TImage(TForm& owner, std::string name, const TRect& bounds)
    : TControl(owner, std::move(name)) {
    Attach(CreatePeer(*this), bounds);
}

ImagePeer& TImage::Native() const {
    // The peer is the ImagePeer that the constructor attached through CreatePeer(TImage&).
    return static_cast<ImagePeer&>(Peer());
}

void TImage::LoadPicture(PixelRows picture) {
    canvas_.Load(picture);
    Native().Invalidate({0, 0, picture.width, picture.height});
}

bool TImage::HasPicture() const {
    return canvas_.Exists();
}

const PixelRows& TImage::Pixels() const {
    // Copies a held picture first, so callers always get rows the control owns.
    canvas_.MakeOwn();
    return canvas_.Rows();
}

void TImage::ImageCanvas::MakeWhite() const {
    const TRect bounds = image_.BoundsRect();
    store_.MakeWhite(bounds.width, bounds.height);
}

void TImage::ImageCanvas::MakeOwn() const {
    Store();
    store_.MakeOwn();
}

int TImage::ImageCanvas::Width() const {
    return Rows().width;
}

int TImage::ImageCanvas::Height() const {
    return Rows().height;
}

TColor TImage::ImageCanvas::Pixel(int x, int y) const {
    if (!Store().Inside(x, y)) {
        return 0xFFFFFFFFu;
    }
    return store_.Pixel(x, y);
}

void TImage::ImageCanvas::SetPixel(int x, int y, TColor color) {
    if (!Store().Inside(x, y)) {
        return;
    }
    store_.SetPixel(x, y, color);
    image_.Native().Invalidate({x, y, 1, 1});
}

velbor::PixelWords TImage::ImageCanvas::Words() {
    Store();
    return store_.Words();
}

// After a bulk write through Words, the whole picture is drawn again.
void TImage::ImageCanvas::WordsWritten() {
    const PixelRows& rows = Store().Rows();
    image_.Native().Invalidate({0, 0, rows.width, rows.height});
}
