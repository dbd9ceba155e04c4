#pragma once

#include "ui/types.h"

#include <cstddef>
#include <span>

// A picture built into the program as an uncompressed 32-bit bitmap file: its pixels, read
// in place, or nothing when the bytes are no such file.
PixelRows BitmapFilePixels(std::span<const std::byte> file);
