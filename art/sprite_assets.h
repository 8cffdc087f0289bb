// The pictures of the 173 sprites as the game carries them: the three star
// dots as filled circles, every other sprite as the list of its opaque pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "art/sprite_blob.h"
#include "art/sprite_catalogue.h"
#include "platform/platform.h"

namespace vantrell {

// The opaque pixels of a picture, row by row from the top, left to right in a
// row; every pixel it leaves out stays transparent.
using PixelList = std::span<const PixelEntry>;

// A filled disc around its centre, clipped to the sprite's image.
struct SpriteCircle {
  int centreX = 0;
  int centreY = 0;
  int radius = 0;
  Colour colour = Black;
};

struct SpriteAsset {
  int id = 0;
  int width = 0;
  int height = 0;
  std::variant<SpriteCircle, PixelList> content;
};

// The star dots are the only sprites drawn as circles.
inline constexpr int LastCircleSprite = StarWhiteSprite;
inline constexpr bool IsCircleSprite(int sprite) {
  return sprite >= 1 && sprite <= LastCircleSprite;
}

class SpriteAssetTable {
 public:
  // A blob that does not decode into one picture per catalogue sprite leaves
  // every picture empty at its catalogue size: the game then shows holes
  // where the art should be, but runs.
  explicit SpriteAssetTable(std::span<const std::uint8_t> packed);
  SpriteAssetTable(const SpriteAssetTable&) = delete;
  SpriteAssetTable& operator=(const SpriteAssetTable&) = delete;
  SpriteAssetTable(SpriteAssetTable&&) = default;
  SpriteAssetTable& operator=(SpriteAssetTable&&) = default;

  // sprite is 1 to SpriteCount.
  const SpriteAsset& Asset(int sprite) const {
    return assets_[static_cast<std::size_t>(sprite - 1)];
  }
  // The picture as it was painted, also for the star dots that the game draws
  // as circles (their painted squares show what the circles cover).
  PixelList PaintedPixels(int sprite) const;
  bool Intact() const { return intact_; }

 private:
  std::vector<PackedSprite> painted_;
  std::array<SpriteAsset, SpriteCount> assets_{};
  bool intact_ = false;
};

// The game's own pictures, read once from the data inside the program.
const SpriteAssetTable& SpriteAssets();

}  // namespace vantrell
