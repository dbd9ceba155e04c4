#pragma once

#include "ui/types.h"

#include <cstdint>
#include <vector>

// A picture shown larger or smaller than its own pixels, as both backends show the images
// on a scaled display. Each shown pixel is the average of the picture's pixels under it,
// weighted by how much of each it covers. Nearest neighbour at 125 % doubles every fourth
// row and column, so thin lines such as the rims of the portrait's glasses come out uneven;
// bilinear blurs every edge. Weighing by area keeps a picture pixel's own colour wherever a
// shown pixel lies inside it and blends only those that straddle two, so lines keep their
// weight and edges stay sharp; at 200 % it is plain doubling.
// The result is width x height pixels, top-down, laid out as PixelRows has them (the
// unused byte 0xFF).
std::vector<std::uint32_t> ScalePixels(const PixelRows& picture, int width, int height);
