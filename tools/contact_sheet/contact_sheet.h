// One picture of every sprite as the game builds it, each on its full box and
// labelled with its number, for looking the art over at a glance.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace vantrell {

// Three bytes per pixel, red, green, blue, row by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Lays out sprites 1 to SpriteCount as the platform holds them.
RgbImage RenderContactSheet(const HeadlessPlatform& platform);

// Every pixel becomes a scale x scale block.
RgbImage Enlarged(const RgbImage& image, int scale);

}  // namespace vantrell
