/*
 * Reads a bitmap file's header in place and returns a view of its 32-bit uncompressed pixels.
 * Bottom-up files get a negative stride, so a caller always starts at the top row. Any failed
 * check gives an empty result.
 */
#include "ui/bitmap_file.h"

#include <cstdint>

PixelRows BitmapFilePixels(std::span<const std::byte> file) {
    const auto field = [&file](std::size_t offset, std::size_t size) {
        std::uint32_t value = 0;
        // The header fields are little-endian, so the value is built from the last byte down. For
        // example, bytes 36 00 00 00 give 0x36 = 54.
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
    // The height is widened before it is negated, so the most negative 32-bit height cannot
    // overflow.
    const std::int64_t rows = topDown ? -std::int64_t{height} : height;
    // Only 32 bits per pixel with no compression is accepted, and width × rows × 4 bytes must fit
    // in the file after the pixel offset.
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
