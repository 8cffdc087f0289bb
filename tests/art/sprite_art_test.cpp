// The painted art as the game carries it: sizes, the rules every pixel list
// keeps, the pictures that must match each other, and the painted areas that
// the screens' placements count on.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <utility>

#include "art/sprite_assets.h"
#include "tests/art/sprite_images.h"
#include "tools/sprite_pack/sprite_pack.h"

namespace vantrell {
namespace {

using testing::Image;
using testing::ImageOf;
using testing::ListOf;

// Every test here looks sprites up in the single shared asset table through this.
const SpriteAsset& Asset(int sprite) {
  return SpriteAssets().Asset(sprite);
}

TEST(SpriteArt, EverySpriteIsPaintedAtItsCatalogueSize) {
  // Intact is checked first; after it, each catalogue entry must have its packed file in the
  // sprite folder and an asset whose id and size match it.
  EXPECT_TRUE(SpriteAssets().Intact());
  for (const SpriteInfo& info : SpriteCatalogue) {
    SCOPED_TRACE(std::string(info.name));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VANTRELL_SPRITE_FOLDER) /
                                        SpriteFileName(info)));
    EXPECT_EQ(Asset(info.id).id, info.id);
    EXPECT_EQ(Asset(info.id).width, info.width);
    EXPECT_EQ(Asset(info.id).height, info.height);
  }
}

TEST(SpriteArt, EveryPixelListNamesEachOpaquePixelOnceInRowMajorOrder) {
  // Sprites up to LastCircleSprite hold circles rather than pixel lists, so only those above it up
  // to SpriteCount inclusive are checked.
  for (int sprite = LastCircleSprite + 1; sprite <= SpriteCount; ++sprite) {
    SCOPED_TRACE(std::string(CatalogueEntry(sprite).name));
    const SpriteAsset& asset = Asset(sprite);
    ASSERT_TRUE(std::holds_alternative<PixelList>(asset.content));
    const PixelList pixels = ListOf(asset);
    EXPECT_FALSE(pixels.empty()) << "nothing painted";
    for (std::size_t index = 0; index < pixels.size(); ++index) {
      const PixelEntry& pixel = pixels[index];
      EXPECT_LT(pixel.x, asset.width);
      EXPECT_LT(pixel.y, asset.height);
      // An opaque Black pixel would be lost, since Black marks transparency in the images the
      // tests compare.
      EXPECT_NE(ColorRgb(pixel.red, pixel.green, pixel.blue), Black)
          << "black at (" << pixel.x << ", " << pixel.y << ")";
      if (index == 0) continue;
      // Strictly increasing in (y, x): sorted and no position twice.
      const PixelEntry& before = pixels[index - 1];
      // Pairs compare y first, so (5, 0) comes before (0, 1). Strict less-than also rejects two
      // entries at one position.
      EXPECT_LT(std::pair(before.y, before.x), std::pair(pixel.y, pixel.x)) << "at entry " << index;
    }
  }
}

TEST(SpriteArt, StarDotsAreCirclesOnTheirTopLeftPixel) {
  struct Star {
    int sprite;
    int radius;
    Colour colour;
  };
  const Star stars[] = {
      {StarBlueSprite, 2, ColorRgb(170, 150, 241)},
      {StarRedSprite, 2, ColorRgb(240, 100, 90)},
      {StarWhiteSprite, 1, ColorRgb(254, 201, 250)},
  };
  for (const Star& star : stars) {
    SCOPED_TRACE(star.sprite);
    // A star dot must be a circle centred on the sprite's top-left pixel, with exactly the listed
    // radius and colour.
    const auto* circle = std::get_if<SpriteCircle>(&Asset(star.sprite).content);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->centreX, 0);
    EXPECT_EQ(circle->centreY, 0);
    EXPECT_EQ(circle->radius, star.radius);
    EXPECT_EQ(circle->colour, star.colour);
  }
}

// --- Pictures that must match each other -----------------------------------

Image TurnedQuarterClockwise(const Image& image) {
  // The turned image has width and height swapped. Each turned pixel (x, y) takes the source pixel
  // at column y, row height - 1 - x, so the source's bottom-left corner becomes the top-left.
  Image turned{image.height, image.width, std::vector<Colour>(image.pixels.size())};
  for (int y = 0; y < turned.height; ++y) {
    for (int x = 0; x < turned.width; ++x) {
      turned.pixels[static_cast<std::size_t>(y * turned.width + x)] =
          image.At(y, image.height - 1 - x);
    }
  }
  return turned;
}

// Two quarter turns bring back the original width and height with every pixel at the opposite
// corner.
Image TurnedHalf(const Image& image) {
  return TurnedQuarterClockwise(TurnedQuarterClockwise(image));
}
Image Unchanged(const Image& image) {
  return image;
}

TEST(SpriteArt, SpritesDerivedFromOthersMatchThem) {
  struct Derived {
    int sprite;
    int source;
    std::function<Image(const Image&)> how;
    const char* relation;
  };
  const Derived cases[] = {
      {ShotSprite2, ShotSprite1, Unchanged, "copy"},
      {ShotSprite3, ShotSprite1, Unchanged, "copy"},
      {SmallDigitSprite0, LetterSpriteO, Unchanged, "copy"},
      {PipeVerticalSprite, PipeHorizontalSprite, TurnedQuarterClockwise, "quarter turn"},
      {LevelMarkerSprite, JourneyMarkerSprite, TurnedHalf, "half turn"},
  };
  for (const Derived& derived : cases) {
    SCOPED_TRACE(std::string(CatalogueEntry(derived.sprite).name) + " is a " + derived.relation +
                 " of " + std::string(CatalogueEntry(derived.source).name));
    // Whole images are compared, transparent pixels included, so an extra or missing pixel also
    // fails.
    EXPECT_EQ(ImageOf(Asset(derived.sprite)), derived.how(ImageOf(Asset(derived.source))));
  }
}

std::set<std::pair<int, int>> OpaquePositions(int sprite) {
  std::set<std::pair<int, int>> positions;
  // Only positions are kept, so equal sets mean the same shape whatever the colours.
  for (const PixelEntry& pixel : ListOf(Asset(sprite))) positions.insert({pixel.x, pixel.y});
  return positions;
}

TEST(SpriteArt, ColourVariantsShareTheirShapeButNotTheirColours) {
  const std::vector<std::vector<int>> families = {
      {EnergyGaugeSprite1, EnergyGaugeSprite2, EnergyGaugeSprite3, EnergyGaugeSprite4,
       EnergyGaugeSprite5},
      {BlueLaserSprite, RedLaserSprite},
  };
  for (const std::vector<int>& family : families) {
    for (std::size_t a = 0; a < family.size(); ++a) {
      // Each pair is compared once; for five gauges that makes ten pairs.
      for (std::size_t b = a + 1; b < family.size(); ++b) {
        SCOPED_TRACE(std::to_string(family[a]) + " and " + std::to_string(family[b]));
        EXPECT_EQ(OpaquePositions(family[a]), OpaquePositions(family[b]));
        // Same shape, so a difference can only come from colour.
        EXPECT_NE(ImageOf(Asset(family[a])), ImageOf(Asset(family[b])));
      }
    }
  }
}

TEST(SpriteArt, SolidSpritesHaveNoTransparentPixel) {
  for (int sprite : {BlueLaserSprite, CruiserArmouredSprite, BarrelArmouredSprite, RedLaserSprite,
                     LetterSpriteI, CursorBarSprite}) {
    SCOPED_TRACE(std::string(CatalogueEntry(sprite).name));
    const SpriteAsset& asset = Asset(sprite);
    // The list holds each opaque pixel once, so a count of width x height means no pixel is
    // transparent.
    EXPECT_EQ(ListOf(asset).size(), static_cast<std::size_t>(asset.width * asset.height));
  }
  // Pins the blue laser's exact pixel count as well.
  EXPECT_EQ(ListOf(Asset(BlueLaserSprite)).size(), 210u);
}

// --- Painted areas -----------------------------------------------------------

struct Area {
  // All four bounds are inclusive.
  int firstColumn;
  int lastColumn;
  int firstRow;
  int lastRow;
  bool operator==(const Area&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Area& area) {
  // lastColumn stays at -1 only when PaintedArea saw no pixel.
  if (area.lastColumn < 0) return out << "nothing painted";
  return out << "columns " << area.firstColumn << "-" << area.lastColumn << ", rows "
             << area.firstRow << "-" << area.lastRow;
}

Area PaintedArea(PixelList pixels) {
  // Starts from impossible bounds, so an empty list comes back as {INT_MAX, -1, INT_MAX, -1}.
  Area area{INT_MAX, -1, INT_MAX, -1};
  for (const PixelEntry& pixel : pixels) {
    area.firstColumn = std::min<int>(area.firstColumn, pixel.x);
    area.lastColumn = std::max<int>(area.lastColumn, pixel.x);
    area.firstRow = std::min<int>(area.firstRow, pixel.y);
    area.lastRow = std::max<int>(area.lastRow, pixel.y);
  }
  return area;
}

// The bounds must match exactly, for example the menu pointer painting columns 0 to 31 but only
// rows 4 to 25.
TEST(SpriteArt, PicturesWithAMarginFillExactlyTheirPaintedArea) {
  const std::pair<int, Area> areas[] = {
      {MenuPointerSprite, {0, 31, 4, 25}},   {PlanetMercurySprite, {10, 94, 0, 89}},
      {LifeIconSprite, {1, 23, 3, 22}},      {PlanetVenusSprite, {0, 86, 0, 99}},
      {EnergyGaugeSprite1, {0, 31, 10, 28}}, {EnergyGaugeSprite2, {0, 31, 10, 28}},
      {EnergyGaugeSprite3, {0, 31, 10, 28}}, {EnergyGaugeSprite4, {0, 31, 10, 28}},
      {EnergyGaugeSprite5, {0, 31, 10, 28}}, {AppleCoreSprite, {5, 26, 0, 31}},
      {GarbageBagSprite, {6, 45, 0, 50}},    {BottleSprite, {11, 38, 0, 50}},
      {CanSprite, {8, 34, 0, 39}},           {WheelieBinSprite, {7, 52, 1, 63}},
      {BarrelSprite, {10, 40, 0, 49}},       {ProgressRulerSprite, {6, 275, 2, 13}},
      {CruiserSprite, {3, 74, 0, 51}},       {BarrelWreckSprite, {8, 43, 0, 50}},
  };
  for (const auto& [sprite, area] : areas) {
    SCOPED_TRACE(std::string(CatalogueEntry(sprite).name));
    EXPECT_EQ(PaintedArea(ListOf(Asset(sprite))), area);
  }
}

// --- Solid pictures -----------------------------------------------------------

// How many transparent pixels of the image no path of transparent pixels
// joins to the box's border: holes the stars would shine through.
int EnclosedHoles(const Image& image) {
  // Flood fill from the border: outside marks transparent pixels reached so far, and open is the
  // stack still to spread from, moving to four neighbours only.
  std::vector<bool> outside(image.pixels.size(), false);
  std::vector<std::pair<int, int>> open;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const auto at = static_cast<std::size_t>(y * image.width + x);
    // The fill stops at opaque pixels and at pixels it has already marked, so each pixel is pushed
    // at most once.
    if (outside[at] || image.pixels[at] != Black) return;
    outside[at] = true;
    open.emplace_back(x, y);
  };
  // Seeds every border pixel; the comma operator runs both calls on each pass.
  for (int x = 0; x < image.width; ++x) reach(x, 0), reach(x, image.height - 1);
  for (int y = 0; y < image.height; ++y) reach(0, y), reach(image.width - 1, y);
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  int holes = 0;
  for (std::size_t at = 0; at < image.pixels.size(); ++at) {
    // Counts pixels, not holes, so one enclosed gap of three pixels gives 3.
    if (image.pixels[at] == Black && !outside[at]) ++holes;
  }
  return holes;
}

TEST(SpriteArt, PlanetsAndTheExplosionAreSolidWithNoHolesForStars) {
  for (int sprite : {ExplosionSprite, PlanetVenusSprite, PlanetEarthSprite, PlanetMarsSprite,
                     PlanetJupiterSprite}) {
    SCOPED_TRACE(std::string(CatalogueEntry(sprite).name));
    EXPECT_EQ(EnclosedHoles(ImageOf(Asset(sprite))), 0);
  }
}

// A whole planet keeps its night side: its painted box is as tall as it is
// wide (Jupiter a little flattened, as it spins fast), not an egg cut by the
// dark.
TEST(SpriteArt, WholePlanetsAreRound) {
  constexpr int MostOffRound = 6;  // pixels, Jupiter's flattening
  for (int sprite : {PlanetEarthSprite, PlanetMarsSprite, PlanetJupiterSprite}) {
    SCOPED_TRACE(std::string(CatalogueEntry(sprite).name));
    const Area area = PaintedArea(ListOf(Asset(sprite)));
    const int width = area.lastColumn - area.firstColumn + 1;
    const int height = area.lastRow - area.firstRow + 1;
    // For example, a box 100 wide and 94 tall passes, while 100 by 93 fails.
    EXPECT_LE(std::abs(width - height), MostOffRound) << area;
  }
}

TEST(SpriteArt, BigDigitsTogetherFillColumnsThreeToThirteen) {
  constexpr Area DigitArea{3, 13, 2, 15};
  std::vector<PixelEntry> allDigits;
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    const PixelList pixels = ListOf(Asset(BigDigitSprite(digit)));
    const Area area = PaintedArea(pixels);
    // Each digit may sit anywhere within columns 3 to 13 but must span rows 2 to 15 exactly.
    // Together the digits must fill columns 3 to 13 exactly.
    EXPECT_GE(area.firstColumn, DigitArea.firstColumn);
    EXPECT_LE(area.lastColumn, DigitArea.lastColumn);
    EXPECT_EQ(area.firstRow, DigitArea.firstRow);
    EXPECT_EQ(area.lastRow, DigitArea.lastRow);
    allDigits.insert(allDigits.end(), pixels.begin(), pixels.end());
  }
  EXPECT_EQ(PaintedArea(allDigits), DigitArea);
}

}  // namespace
}  // namespace vantrell
