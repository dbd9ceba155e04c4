#pragma once

#include "base/color.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The generated table pictures as stored bytes, read without any image library.
class StoredPicture : public velbor::PixelSource {
  public:
    explicit StoredPicture(const std::string& name)
        : bytes_(ReadAll(std::filesystem::path(VELBOR_TABLE_PICTURE_DIR) / (name + ".bmp"))) {}

    const std::string& Bytes() const { return bytes_; }
    std::uint32_t Field(std::size_t offset, int size) const {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(bytes_.at(offset + i));
        }
        return value;
    }
    // Offset of the pixel in the file: rows are stored bottom-up.
    std::size_t PixelOffset(int x, int y) const {
        return 54 + (static_cast<std::size_t>(Height() - 1 - y) * Width() + x) * 4;
    }

    int Width() const override { return static_cast<int>(Field(18, 4)); }
    int Height() const override { return static_cast<int>(Field(22, 4)); }
    velbor::TColor Pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
            return 0xFFFFFFFFu;
        }
        const std::size_t at = PixelOffset(x, y);
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes_[at + i]); };
        // Stored as blue, green, red: the number's high, middle and low byte.
        return velbor::RGBColor(byte(2), byte(1), byte(0));
    }

  private:
    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string bytes_;
};
