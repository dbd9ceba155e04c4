/*
 * Scales a 32-bit picture by area. Spans works out, once per axis, which picture pixels each shown
 * pixel covers and by how much. ScalePixels weighs each covered pixel by the product of its row
 * and column overlaps, sums the three colour channels in 64-bit integers and rounds to nearest.
 */
#include "ui/scaled_pixels.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Along one axis, which picture pixels each shown pixel covers and by how much. Lengths are
// in units of 1 / (picture * shown): a picture pixel is `shown` units long, a shown pixel
// `picture` units.
struct Span {
    int first = 0;
    std::vector<std::int64_t> weights;
};

// Example, picture 4 and shown 5: shown pixel 1 runs from 4 to 8, where a picture pixel is 5 units
// long. It starts in picture pixel 0 (4 / 5), takes 1 unit of it and 3 of pixel 1, so its weights
// are {1, 3}. Each span's weights add up to picture.
std::vector<Span> Spans(int picture, int shown) {
    std::vector<Span> spans(static_cast<std::size_t>(shown));
    for (int j = 0; j < shown; ++j) {
        const std::int64_t begin = std::int64_t{j} * picture;
        const std::int64_t end = begin + picture;
        Span& span = spans[static_cast<std::size_t>(j)];
        span.first = static_cast<int>(begin / shown);
        // The loop stops at the first picture pixel that starts at or past the end, so no weight
        // of 0 is stored.
        for (std::int64_t i = span.first; i * shown < end; ++i) {
            const std::int64_t from = std::max(begin, i * shown);
            const std::int64_t to = std::min(end, (i + 1) * shown);
            span.weights.push_back(to - from);
        }
    }
    return spans;
}

std::uint32_t PixelAt(const PixelRows& picture, int x, int y) {
    std::uint32_t pixel;
    // memcpy reads the four bytes without assuming their alignment; the stride may be negative,
    // which the signed offset allows.
    std::memcpy(&pixel, picture.top + y * picture.stride + std::ptrdiff_t{x} * 4, sizeof pixel);
    return pixel;
}

} // namespace

std::vector<std::uint32_t> ScalePixels(const PixelRows& picture, int width, int height) {
    assert(width >= 0 && height >= 0 && picture.width > 0 && picture.height > 0);
    const std::vector<Span> columns = Spans(picture.width, width);
    const std::vector<Span> rows = Spans(picture.height, height);
    // Row weights add up to picture.height and column weights to picture.width, so one shown
    // pixel's weights add up to total; dividing by it averages, and adding half first rounds to
    // nearest.
    const std::int64_t total = std::int64_t{picture.width} * picture.height;
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            std::int64_t sums[3] = {};
            for (std::size_t dy = 0; dy < row.weights.size(); ++dy) {
                for (std::size_t dx = 0; dx < column.weights.size(); ++dx) {
                    const std::uint32_t pixel =
                        PixelAt(picture, column.first + static_cast<int>(dx),
                                row.first + static_cast<int>(dy));
                    const std::int64_t weight = row.weights[dy] * column.weights[dx];
                    for (int channel = 0; channel < 3; ++channel) {
                        sums[channel] += weight * (pixel >> (8 * channel) & 0xFF);
                    }
                }
            }
            // Channels 0 to 2 are blue, green and red; the unused top byte is set to 0xFF.
            std::uint32_t pixel = 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel) {
                pixel |= static_cast<std::uint32_t>((sums[channel] + total / 2) / total)
                         << (8 * channel);
            }
            shown[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    }
    return shown;
}
