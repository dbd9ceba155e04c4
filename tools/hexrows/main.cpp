// Turns a picture file into the compiled-in hex rows of one of the two built-in pictures.
//   hexrows portrait <image> <out.inc>   105 x 89, three planes
//   hexrows swap <image> <out.inc>       51 x 75, blue and green only

#include "pictures/portrait.h"
#include "pictures/row_layout.h"
#include "pictures/swap_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <string>

namespace {

// Prints the message to stderr with a "hexrows:" prefix and returns 1, so each caller can return
// the result as the exit status.
int Fail(const std::string& message) {
    std::fprintf(stderr, "hexrows: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return Fail("usage: hexrows portrait|swap <image> <out.inc>");
    }
    const std::string layout = argv[1];
    // The path is decoded from the local 8-bit encoding, as command-line arguments arrive.
    const QString input = QString::fromLocal8Bit(argv[2]);
    const bool portrait = layout == "portrait";
    if (!portrait && layout != "swap") {
        return Fail("unknown layout '" + layout + "'");
    }

    QImage image(input);
    if (image.isNull()) {
        return Fail("cannot read " + input.toStdString());
    }
    // After conversion each pixel is three bytes in red, green, blue order, which the loop reads
    // at 3*x, 3*x+1 and 3*x+2, whatever format the file was stored in.
    image = image.convertToFormat(QImage::Format_RGB888);
    const int width = portrait ? velbor::kPortraitWidth : velbor::kSwapPictureWidth;
    const int height = portrait ? velbor::kPortraitHeight : velbor::kSwapPictureHeight;
    // The size must match exactly; the picture is never scaled.
    if (image.width() != width || image.height() != height) {
        return Fail("expected " + std::to_string(width) + " x " + std::to_string(height) +
                    ", got " + std::to_string(image.width()) + " x " +
                    std::to_string(image.height()));
    }

    velbor::PicturePlanes planes(width, height);
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // The planes are row-major: pixel x,y is at y*width+x.
            const auto i = static_cast<std::size_t>(y * width + x);
            planes.red[i] = line[3 * x];
            planes.green[i] = line[3 * x + 1];
            planes.blue[i] = line[3 * x + 2];
            // The swap picture carries no red plane; red in its source would be lost.
            if (!portrait && planes.red[i] != 0) {
                return Fail("red at " + std::to_string(x) + "," + std::to_string(y) +
                            ": the swap picture takes blue and green only");
            }
        }
    }

    // The picture's own row builder turns the planes into rows, and the include text is labelled
    // with the input's file name only.
    const auto rows = portrait ? velbor::PortraitRowSetsOf(planes) : velbor::SwapRowSetsOf(planes);
    const std::string text = velbor::RowsAsInclude(rows, QFileInfo(input).fileName().toStdString());
    QFile out(QString::fromLocal8Bit(argv[3]));
    // A write that is shorter than the text counts as a failure, just as a failed open does.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        return Fail("cannot write " + std::string(argv[3]));
    }
    return 0;
}
