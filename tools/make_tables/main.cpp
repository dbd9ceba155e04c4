// Writes the pictures that hold n! for n from 250 to 2000: six digit tables, where each
// row carries the digit part of one n in groups of seven, and one column of zero counts.

#include "factorial/chunked.h"
#include "factorial/table_layout.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using velbor::kDigitTableRanges;
using velbor::kFirstTableArgument;
using velbor::kTableGroupWidth;

// The last n whose factorial goes into the pictures.
constexpr int kLastArgument = 2000;

// Each pixel holds one number, here a group of seven digits or a zero count, and starts at 0.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // row-major, top row first

    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Writes the lowest byte first, as the bitmap header fields need.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Uncompressed 32-bit bitmap file, bottom row first, each pixel as blue, green, red, 0.
std::string BitmapFile(const Picture& picture) {
    const auto w = static_cast<std::uint32_t>(picture.width);
    const auto h = static_cast<std::uint32_t>(picture.height);
    // Four bytes per pixel make each row a multiple of four bytes long, so rows need no padding.
    const std::uint32_t imageSize = w * h * 4;
    std::string out;
    out.reserve(54 + imageSize);
    out += "BM";
    PutLittleEndian(out, 54 + imageSize, 4);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 0, 2);
    // The pixel data starts at 54, after the 14-byte file header and the 40-byte info header.
    PutLittleEndian(out, 54, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, w, 4);
    PutLittleEndian(out, h, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, imageSize, 4);
    for (int i = 0; i < 4; ++i) {
        PutLittleEndian(out, 0, 4);
    }
    // A positive height in the header means rows are stored bottom row first. Only the low 24 bits
    // of each value are written, and 9999999, the largest seven-digit group, is below 2^24 =
    // 16777216, so every group survives.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t value = picture.pixels[static_cast<std::size_t>(y) * w + x];
            out.push_back(static_cast<char>((value >> 16) & 0xFF));
            out.push_back(static_cast<char>((value >> 8) & 0xFF));
            out.push_back(static_cast<char>(value & 0xFF));
            out.push_back(0);
        }
    }
    return out;
}

int GroupCount(std::string_view digits) {
    // Rounds up: 19 digits give (19 + 6) / 7 = 3 groups.
    return static_cast<int>((digits.size() + kTableGroupWidth - 1) / kTableGroupWidth);
}

// Groups of seven cut from the right, the last group in the last column.
bool WriteRow(Picture& picture, int y, std::string_view digits) {
    if (GroupCount(digits) > picture.width) {
        return false;
    }
    // Rows are right-aligned. A shorter row leaves its leftmost columns at 0: "123456789" puts
    // 3456789 in the last column and 12 in the one before it.
    int x = picture.width - 1;
    for (auto end = digits.size(); end > 0; --x) {
        const auto begin = end > kTableGroupWidth ? end - kTableGroupWidth : 0;
        picture.At(x, y) =
            static_cast<std::uint32_t>(std::stoul(std::string(digits.substr(begin, end - begin))));
        end = begin;
    }
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write reports a failure to open as well as a failure to write.
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    std::filesystem::create_directories(outputDir);

    // Each step's digit part, kept until the width of its picture is known.
    std::vector<std::string> digitParts(kLastArgument + 1);
    // One column, with one row per n from the first tabled argument to 2000; from 250 that is 1751
    // rows.
    Picture zeroCounts(1, kLastArgument - kFirstTableArgument + 1);
    velbor::SevenDigitState state(6000);
    // Steps run in order from 1 on one shared state, but only those from kFirstTableArgument on
    // are recorded.
    for (int i = 1; i <= kLastArgument; ++i) {
        velbor::SevenDigitStep(state, i);
        if (i >= kFirstTableArgument) {
            // The digits are copied out because the next step changes state.working.
            digitParts[i] = std::string(state.working.Digits());
            zeroCounts.At(0, i - kFirstTableArgument) =
                static_cast<std::uint32_t>(state.zeros.size());
        }
    }

    // Names pair with kDigitTableRanges by position.
    const char* const names[] = {"Image4", "Image6", "Image7", "Image8", "Image9", "Image10"};
    for (std::size_t t = 0; t < kDigitTableRanges.size(); ++t) {
        const auto [first, last] = kDigitTableRanges[t];
        // The width comes from the digit part of the range's last n. WriteRow still checks each
        // row, so a longer row in the range stops the run with an error.
        Picture picture(GroupCount(digitParts[last]), last - first + 1);
        for (int n = first; n <= last; ++n) {
            if (!WriteRow(picture, n - first, digitParts[n])) {
                std::fprintf(stderr, "digit part of %d! does not fit %s\n", n, names[t]);
                return 1;
            }
        }
        if (!WriteFile(outputDir / (std::string(names[t]) + ".bmp"), BitmapFile(picture))) {
            std::fprintf(stderr, "cannot write %s\n", names[t]);
            return 1;
        }
    }
    // Image5 gets one pixel per n, holding that n's zero count.
    if (!WriteFile(outputDir / "Image5.bmp", BitmapFile(zeroCounts))) {
        std::fprintf(stderr, "cannot write Image5\n");
        return 1;
    }
    return 0;
}
