#include "art/sprite_builder.h"

namespace vantrell {
namespace {

struct DrawContent {
  Platform& platform;
  void operator()(const SpriteCircle& circle) const {
    platform.DrawCircle(circle.centreX, circle.centreY, circle.radius, circle.colour);
  }
  // Each position occurs once in a list, so the bulk call paints the same
  // image as plotting the entries one by one.
  void operator()(PixelList pixels) const { platform.DrawPixels(pixels); }
};

void BuildSprite(Platform& platform, const SpriteAsset& asset) {
  platform.SpriteCreate(asset.id, asset.width, asset.height);
  platform.DrawingBegin(platform.SpriteDrawingTarget(asset.id));
  std::visit(DrawContent{platform}, asset.content);
  platform.DrawingEnd();
}

}  // namespace

void BuildSprites(Platform& platform, const SpriteAssetTable& assets) {
  for (int sprite = 1; sprite <= SpriteCount; ++sprite) BuildSprite(platform, assets.Asset(sprite));
}

void BuildSprites(Platform& platform) {
  BuildSprites(platform, SpriteAssets());
}

}  // namespace vantrell
