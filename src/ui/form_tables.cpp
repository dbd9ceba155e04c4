#include "ui/form.h"

#include <QByteArray>
#include <QImage>
#include <QResource>
#include <QString>
#include <QtEndian>

#include <utility>

namespace {

// The built-in pictures are uncompressed 32-bit bitmaps whose pixel bytes already have
// the layout of Format_RGB32, so they are used in place and only turned top-down: far
// quicker at start-up than the general image reader, which stays as the fallback.
QImage TablePicture(const QString& path) {
    const QByteArray bytes = QResource(path).uncompressedData();
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto field = [data](int offset) { return qFromLittleEndian<quint32>(data + offset); };
    if (bytes.size() < 54 || !bytes.startsWith("BM") || field(10) != 54 ||
        qFromLittleEndian<quint16>(data + 28) != 32 || field(30) != 0) {
        return QImage::fromData(bytes);
    }
    const auto width = static_cast<qint32>(field(18));
    const auto height = static_cast<qint32>(field(22));
    if (width <= 0 || height <= 0 || bytes.size() < 54 + qsizetype{width} * height * 4) {
        return QImage::fromData(bytes);
    }
    // Rows are stored bottom-up.
    return QImage(data + 54, width, height, qsizetype{width} * 4, QImage::Format_RGB32).mirrored();
}

} // namespace

// The pictures are generated at build time and built in as ":/tables/<control>.bmp".
// They stay hidden and are read only by the larger factorials, so each is turned into an
// image on its first use: 3 MB less to copy before the window first shows.
void TForm1::LoadTablePictures() {
    const std::pair<TImage*, const char*> pictures[] = {
        {Image4, "Image4"}, {Image5, "Image5"}, {Image6, "Image6"},   {Image7, "Image7"},
        {Image8, "Image8"}, {Image9, "Image9"}, {Image10, "Image10"},
    };
    for (const auto& [image, name] : pictures) {
        image->LoadPictureOnFirstUse(
            [path = QStringLiteral(":/tables/%1.bmp").arg(QLatin1String(name))] {
                return TablePicture(path);
            });
    }
}

velbor::FactorialTables TForm1::Tables() const {
    return {{Image4, Image6, Image7, Image8, Image9, Image10}, Image5};
}
