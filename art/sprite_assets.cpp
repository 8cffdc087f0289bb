/*
 * Turns the packed sprite blob into one drawable asset per catalogue sprite. The blob is decoded
 * once, checked against the catalogue's sizes and kept in painted_. Each asset then holds either a
 * fixed circle (the star dots) or a span over its painted pixels. SpriteAssets builds the table
 * from the embedded blob on its first call and returns that same table afterwards.
 */
#include "art/sprite_assets.h"

#include "assets/embedded.h"

VANTRELL_DECLARE_BLOB(vantrell_sprite_pixels);

namespace vantrell {
namespace {

// The star dots, centred on their top-left pixel: radius 2 covers the whole
// 2 x 2 image and radius 1 the single pixel, so each is a solid square.
constexpr std::array<SpriteCircle, LastCircleSprite> StarCircles = {{
    {0, 0, 2, ColorRgb(170, 150, 241)},
    {0, 0, 2, ColorRgb(240, 100, 90)},
    {0, 0, 1, ColorRgb(254, 201, 250)},
}};

// Only the sprite count and each width and height are compared; the pixel lists themselves are not
// checked.
bool MatchesCatalogue(const std::vector<PackedSprite>& sprites) {
  if (sprites.size() != SpriteCatalogue.size()) return false;
  for (std::size_t index = 0; index < sprites.size(); ++index) {
    if (sprites[index].width != SpriteCatalogue[index].width ||
        sprites[index].height != SpriteCatalogue[index].height) {
      return false;
    }
  }
  return true;
}

std::vector<PackedSprite> EmptyPictures() {
  std::vector<PackedSprite> sprites;
  for (const SpriteInfo& info : SpriteCatalogue) sprites.push_back({info.width, info.height, {}});
  return sprites;
}

}  // namespace

SpriteAssetTable::SpriteAssetTable(std::span<const std::uint8_t> packed) {
  std::optional<std::vector<PackedSprite>> decoded = DecodeSprites(packed);
  intact_ = decoded && MatchesCatalogue(*decoded);
  // The pixel spans built in the loop below point into painted_'s vectors, so painted_ is filled
  // first and is not resized afterwards.
  painted_ = intact_ ? std::move(*decoded) : EmptyPictures();
  for (int sprite = 1; sprite <= SpriteCount; ++sprite) {
    const PackedSprite& picture = painted_[static_cast<std::size_t>(sprite - 1)];
    SpriteAsset& asset = assets_[static_cast<std::size_t>(sprite - 1)];
    asset.id = sprite;
    asset.width = picture.width;
    asset.height = picture.height;
    if (IsCircleSprite(sprite)) {
      asset.content = StarCircles[static_cast<std::size_t>(sprite - 1)];
    } else {
      asset.content = PixelList(picture.pixels);
    }
  }
}

PixelList SpriteAssetTable::PaintedPixels(int sprite) const {
  return painted_[static_cast<std::size_t>(sprite - 1)].pixels;
}

const SpriteAssetTable& SpriteAssets() {
  static const SpriteAssetTable table(VANTRELL_BLOB(vantrell_sprite_pixels).Bytes());
  return table;
}

}  // namespace vantrell
