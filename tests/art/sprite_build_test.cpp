// Building the sprites on the headless platform, as the title screen does on
// every entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "art/sprite_blob.h"
#include "art/sprite_builder.h"
#include "platform/headless/headless_platform.h"
#include "tests/art/sprite_images.h"

namespace vantrell {
namespace {

using testing::Image;
using testing::ImageOf;

Image Built(const HeadlessPlatform& platform, int sprite) {
  // A sprite the platform never built comes back as an empty 0 x 0 image, which differs from any
  // sized picture.
  const HeadlessPlatform::SpriteImage* image = platform.Sprite(sprite);
  if (image == nullptr) return {};
  return {image->width, image->height, image->pixels};
}

std::map<int, Image> AllBuilt(const HeadlessPlatform& platform) {
  std::map<int, Image> images;
  // Covers sprite numbers 1 to SpriteCount inclusive, circles included.
  for (int sprite = 1; sprite <= SpriteCount; ++sprite) images[sprite] = Built(platform, sprite);
  return images;
}

TEST(BuildSprites, EveryPictureShowsExactlyItsListedPixels) {
  HeadlessPlatform platform;
  BuildSprites(platform);
  for (int sprite = LastCircleSprite + 1; sprite <= SpriteCount; ++sprite) {
    SCOPED_TRACE(std::string(CatalogueEntry(sprite).name));
    // The built sprite must match its pixel list drawn over Black, pixel for pixel.
    EXPECT_EQ(Built(platform, sprite), ImageOf(SpriteAssets().Asset(sprite)));
  }
}

TEST(BuildSprites, StarDotsAreSolidSquaresThatMatchTheirPaintedPictures) {
  struct Star {
    int sprite;
    int opaquePixels;
    Colour colour;
  };
  const Star stars[] = {
      {StarBlueSprite, 4, ColorRgb(170, 150, 241)},
      {StarRedSprite, 4, ColorRgb(240, 100, 90)},
      {StarWhiteSprite, 1, ColorRgb(254, 201, 250)},
  };
  HeadlessPlatform platform;
  BuildSprites(platform);
  for (const Star& star : stars) {
    SCOPED_TRACE(star.sprite);
    const Image built = Built(platform, star.sprite);
    const SpriteInfo& info = CatalogueEntry(star.sprite);
    // The expected pixel vector holds opaquePixels entries, so this also requires the catalogue
    // size to give exactly that many pixels, all in the star's colour.
    EXPECT_EQ(
        built,
        (Image{info.width, info.height,
               std::vector<Colour>(static_cast<std::size_t>(star.opaquePixels), star.colour)}));
    EXPECT_EQ(built, ImageOf(info.width, info.height, SpriteAssets().PaintedPixels(star.sprite)));
  }
}

TEST(BuildSprites, ASecondTitleEntryMakesTheSameImagesUnderTheSameNumbers) {
  HeadlessPlatform platform;
  BuildSprites(platform);
  const std::map<int, Image> first = AllBuilt(platform);
  // Reopening the screen at another size before rebuilding must not change any image or its
  // number.
  platform.ScreenOpenInWindow(platform.WindowHandle(0), 0, 0, 640, 480);
  BuildSprites(platform);
  EXPECT_EQ(AllBuilt(platform), first);

  HeadlessPlatform another;
  // A fresh platform must produce the same images too.
  BuildSprites(another);
  EXPECT_EQ(AllBuilt(another), first);
}

// A set of pictures in which only the maker's logo holds anything.
std::vector<std::uint8_t> BlobWithLogo(std::vector<PixelEntry> logo) {
  std::vector<PackedSprite> sprites;
  // Every catalogue entry gets its size and no pixels. Sprite numbers start at 1, so the logo sits
  // at index MakerLogoSprite - 1.
  for (const SpriteInfo& info : SpriteCatalogue) sprites.push_back({info.width, info.height, {}});
  sprites[MakerLogoSprite - 1].pixels = std::move(logo);
  return EncodeSprites(sprites);
}

TEST(BuildSprites, NearBlackPixelsDrawOpaqueAndUnlistedOnesStayTransparent) {
  // An outline letter: the dark rim is listed, the hole inside is not.
  const std::vector<std::uint8_t> blob = BlobWithLogo({
      {4, 2, 1, 0, 0},
      {5, 2, 7, 7, 7},
      {6, 2, 1, 0, 0},
  });
  const SpriteAssetTable assets(blob);
  ASSERT_TRUE(assets.Intact());
  HeadlessPlatform platform;
  BuildSprites(platform, assets);
  const Image logo = Built(platform, MakerLogoSprite);
  // Near-black colours such as (1, 0, 0) differ from Black, so they are drawn rather than taken as
  // transparent.
  EXPECT_EQ(logo.At(4, 2), ColorRgb(1, 0, 0));
  EXPECT_EQ(logo.At(5, 2), ColorRgb(7, 7, 7));
  EXPECT_EQ(logo.At(6, 2), ColorRgb(1, 0, 0));
  EXPECT_EQ(logo.At(5, 1), Black);
  EXPECT_EQ(logo.At(5, 3), Black);
  // Only the three listed pixels may be visible.
  EXPECT_EQ(std::count_if(logo.pixels.begin(), logo.pixels.end(),
                          [](Colour colour) { return colour != Black; }),
            3);
}

TEST(BuildSprites, DamagedPicturesLeaveEmptySpritesOfTheRightSize) {
  // A one-pixel logo makes a valid blob to damage: emptied, cut by one byte, short of one sprite,
  // or with the player ship one pixel too wide.
  const std::vector<std::uint8_t> good = BlobWithLogo({{0, 0, 9, 9, 9}});
  std::vector<PackedSprite> oneTooFew = *DecodeSprites(good);
  oneTooFew.pop_back();
  std::vector<PackedSprite> wrongSize = *DecodeSprites(good);
  wrongSize[PlayerShipSprite - 1].width += 1;

  const std::pair<const char*, std::vector<std::uint8_t>> damaged[] = {
      {"nothing", {}},
      {"cut short", {good.begin(), good.end() - 1}},
      {"one sprite missing", EncodeSprites(oneTooFew)},
      {"a size that is not the catalogue's", EncodeSprites(wrongSize)},
  };
  for (const auto& [damage, blob] : damaged) {
    SCOPED_TRACE(damage);
    const SpriteAssetTable assets(blob);
    EXPECT_FALSE(assets.Intact());
    HeadlessPlatform platform;
    BuildSprites(platform, assets);
    for (int sprite = 1; sprite <= SpriteCount; ++sprite) {
      const Image built = Built(platform, sprite);
      // Even from a refused table, each sprite must be built at the catalogue's size.
      ASSERT_EQ(built.width, CatalogueEntry(sprite).width) << sprite;
      ASSERT_EQ(built.height, CatalogueEntry(sprite).height) << sprite;
      const bool empty = std::all_of(built.pixels.begin(), built.pixels.end(),
                                     [](Colour colour) { return colour == Black; });
      // The star dots are drawn, not painted, so they survive.
      EXPECT_EQ(empty, !IsCircleSprite(sprite)) << sprite;
    }
  }
}

}  // namespace
}  // namespace vantrell
