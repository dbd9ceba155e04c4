#include "window/form.h"

#include "ui/platform.h"

#include <string>
#include <utility>

// The pictures are generated at build time and built into the program under their
// controls' names. They are read in place, never copied: they are hidden and only read.
void TForm1::LoadTablePictures() {
    const std::pair<TImage*, const char*> pictures[] = {
        {Image4, "Image4"}, {Image5, "Image5"}, {Image6, "Image6"},   {Image7, "Image7"},
        {Image8, "Image8"}, {Image9, "Image9"}, {Image10, "Image10"},
    };
    for (const auto& [image, name] : pictures) {
        image->LoadPicture(BitmapFilePixels(BuiltInResource(name)));
    }
}

velbor::FactorialTables TForm1::Tables() const {
    return {{&Image4->Canvas(), &Image6->Canvas(), &Image7->Canvas(), &Image8->Canvas(),
             &Image9->Canvas(), &Image10->Canvas()},
            &Image5->Canvas()};
}
