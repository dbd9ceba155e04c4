#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velbor {

// An 8-bit RGB picture split into its planes; pixel (x, y) from 0 at index y * width + x.
struct PicturePlanes {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> red;
    std::vector<std::uint8_t> green;
    std::vector<std::uint8_t> blue;

    PicturePlanes(int w, int h);
};

// Row y (from 0) of one plane as upper-case hex pairs, leftmost pixel first.
std::string HexRowOf(const std::vector<std::uint8_t>& plane, int width, int y);

// All hex rows of the three portrait row sets, set after set, top row first:
// blue; red on odd rows (counted from 1) and green on even; green on odd and red on even.
std::vector<std::string> PortraitRowSetsOf(const PicturePlanes& picture);

// The blue rows, then the green rows.
std::vector<std::string> SwapRowSetsOf(const PicturePlanes& picture);

// The rows as a list of C++ string literals, one per line, to be compiled in.
std::string RowsAsInclude(const std::vector<std::string>& rows, std::string_view source);

} // namespace velbor
