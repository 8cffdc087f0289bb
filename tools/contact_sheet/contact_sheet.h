// One picture of every sprite as the game builds it, each on its full box and
// labelled with its number, for looking the art over at a glance.
#pragma once

#include "platform/headless/headless_platform.h"
#include "tools/rgb_image/rgb_image.h"

namespace vantrell {

// Lays out sprites 1 to SpriteCount as the platform holds them.
RgbImage RenderContactSheet(const HeadlessPlatform& platform);

// Every pixel becomes a scale x scale block.
RgbImage Enlarged(const RgbImage& image, int scale);

}  // namespace vantrell
