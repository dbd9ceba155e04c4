#pragma once

#include "base/canvas.h"
#include "ui/control.h"
#include "ui/pixel_store.h"

#include <string>

class ImagePeer;

// Shows its canvas at its top left, a canvas pixel to a designed pixel: on a scaled display
// the canvas fills its box scaled to the screen (ui/scaled_pixels.h). The canvas is created
// white, at the control's size, the first time it is used; reads and writes outside it do
// nothing.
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
        velbor::PixelWords Words() override;
        void WordsWritten() override;

        void Load(PixelRows picture) { store_.Hold(picture); }
        bool Exists() const { return !store_.Empty(); }
        // Made white at the control's size on first use. Inline, as the painters call the
        // pixel functions by the ten thousand before the window is first shown.
        const PixelStore& Store() const {
            if (store_.Empty()) {
                MakeWhite();
            }
            return store_;
        }
        const PixelRows& Rows() const { return Store().Rows(); }
        void MakeOwn() const;

      private:
        void MakeWhite() const;

        TImage& image_;
        mutable PixelStore store_;
    };

    ImagePeer& Native() const;

    ImageCanvas canvas_{*this};
};
