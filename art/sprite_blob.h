// The packed form of the sprite pictures, as the build writes it and the game
// reads it back from the data it carries:
//
//   "VSPR", sprite count (u32), then per sprite
//   width (u16), height (u16), entry count (u32), entries of x (u16), y (u16),
//   red, green, blue (one byte each),
//
// all numbers little-endian. The writer is the build's packer, so a blob is
// trusted only as far as its own lengths agree: decoding never reads past its
// end and turns any disagreement into "no blob".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace vantrell {

struct PackedSprite {
  int width = 0;
  int height = 0;
  std::vector<PixelEntry> pixels;
};

std::vector<std::uint8_t> EncodeSprites(std::span<const PackedSprite> sprites);
std::optional<std::vector<PackedSprite>> DecodeSprites(std::span<const std::uint8_t> blob);

}  // namespace vantrell
