#include "form.h"

#include <QImage>
#include <QString>

#include <utility>

// The pictures are generated at build time and built in as ":/tables/<control>.bmp".
void TForm1::LoadTablePictures() {
    const std::pair<TImage*, const char*> pictures[] = {
        {Image4, "Image4"}, {Image5, "Image5"}, {Image6, "Image6"},   {Image7, "Image7"},
        {Image8, "Image8"}, {Image9, "Image9"}, {Image10, "Image10"},
    };
    for (const auto& [image, name] : pictures) {
        image->LoadPicture(QImage(QStringLiteral(":/tables/%1.bmp").arg(QLatin1String(name))));
    }
}

velbor::FactorialTables TForm1::Tables() const {
    return {{Image4, Image6, Image7, Image8, Image9, Image10}, Image5};
}
