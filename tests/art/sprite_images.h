// Pictures as whole images, for comparing sprites with each other and with
// what the platform built.
#pragma once

#include <vector>

#include "art/sprite_assets.h"
#include "platform/platform.h"

namespace vantrell::testing {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // row-major; Black is transparent
  Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool operator==(const Image&) const = default;
};

inline Image ImageOf(int width, int height, PixelList pixels) {
  Image image{width, height, std::vector<Colour>(static_cast<std::size_t>(width * height), Black)};
  for (const PixelEntry& pixel : pixels) {
    image.pixels[static_cast<std::size_t>(pixel.y * width + pixel.x)] =
        ColorRgb(pixel.red, pixel.green, pixel.blue);
  }
  return image;
}

inline PixelList ListOf(const SpriteAsset& asset) {
  return std::get<PixelList>(asset.content);
}

inline Image ImageOf(const SpriteAsset& asset) {
  return ImageOf(asset.width, asset.height, ListOf(asset));
}

}  // namespace vantrell::testing
