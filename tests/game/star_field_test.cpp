/*
 * Checks StarField, which holds three layers of stars. Fill scatters them from the platform's
 * random source. Move shifts each one left by its layer's speed plus the boost and respawns it
 * once it has gone past zero. Draw renders each layer with its own sprite. Every test shares one
 * HeadlessPlatform seeded with 7, so its draws can be replayed with RandomSource(7). Layers and
 * stars are numbered from 1, and At returns a writable star, so tests can set positions directly
 * without calling Fill.
 */
#include "game/star_field.h"

#include <gtest/gtest.h>

#include "art/sprite_catalogue.h"
#include "platform/headless/headless_platform.h"

namespace vantrell {
namespace {

class StarFieldTest : public ::testing::Test {
 protected:
  // The 7 is the seed that the fill-order test replays with its own RandomSource(7).
  HeadlessPlatform platform{7};
};

TEST_F(StarFieldTest, FillsEveryStarInsideTheAreaWithItsLayersBrightness) {
  // The counts are 10, 21 and 59 stars for layers 1 to 3, with boost 0; the 80 is layer 3's lowest
  // brightness, while layers 1 and 2 draw from 185 up.
  StarField stars({10, 21, 59}, 0, 80);
  stars.Fill(platform);
  for (int layer = 1; layer <= 3; ++layer) {
    // Stars run from 1 to Count(layer) inside each layer.
    for (int i = 1; i <= stars.Count(layer); ++i) {
      const Star& star = stars.At(layer, i);
      EXPECT_GE(star.x, 1);
      EXPECT_LE(star.x, 800);
      EXPECT_GE(star.y, 1);
      EXPECT_LE(star.y, 590);
      EXPECT_GE(star.brightness, layer == 3 ? 80 : 185);
      EXPECT_LE(star.brightness, 255);
    }
  }
}

TEST_F(StarFieldTest, FillDrawsXThenYThenBrightnessForEachStarInLayerOrder) {
  StarField stars({1, 1, 1}, 0, 80);
  stars.Fill(platform);
  // With one star per layer, Fill must draw x, y and brightness for layer 1, then layer 2, then
  // layer 3; any other order makes the replayed values differ.
  RandomSource same(7);
  for (int layer = 1; layer <= 3; ++layer) {
    EXPECT_EQ(stars.At(layer, 1).x, same.Range(1, 800));
    EXPECT_EQ(stars.At(layer, 1).y, same.Range(1, 590));
    EXPECT_EQ(stars.At(layer, 1).brightness, same.Range(layer == 3 ? 80 : 185, 255));
  }
}

TEST_F(StarFieldTest, LayersMoveAtTheirSpeedPlusStarBoost) {
  struct Case {
    int boost;
    int moved[3];
  };
  // StarBoost -2 leaves layer 2 still and drives layer 3 to the right.
  const Case cases[] = {
      {0, {-3, -2, -1}}, {1, {-4, -3, -2}}, {-2, {-1, 0, 1}}, {11, {-14, -13, -12}}};
  // Layers 1, 2 and 3 step 3, 2 and 1 px, and the boost is added to each; for example, boost 11
  // moves layer 1 from 400 to 386.
  for (const Case& c : cases) {
    StarField stars({1, 1, 1}, c.boost, 80);
    // An x of 400 keeps each star inside the area, so Move only shifts it and never respawns it.
    for (int layer = 1; layer <= 3; ++layer) stars.At(layer, 1).x = 400;
    stars.Move(platform);
    for (int layer = 1; layer <= 3; ++layer) {
      EXPECT_EQ(stars.At(layer, 1).x, 400 + c.moved[layer - 1]) << c.boost << " " << layer;
    }
  }
}

TEST_F(StarFieldTest, AStarAtZeroMovesOnceMoreBeforeItRespawnsOnTheRight) {
  StarField stars({1, 1, 1}, 1, 80);
  for (int layer = 1; layer <= 3; ++layer) stars.At(layer, 1) = {0, 300, 200};
  stars.Move(platform);
  for (int layer = 1; layer <= 3; ++layer) {
    // With boost 1, layer 1 steps 4, from 0 to -4, which is -(4 - 1) - 1; a star at exactly 0 is
    // not yet respawned.
    EXPECT_EQ(stars.At(layer, 1).x, -(4 - layer) - 1);
    EXPECT_EQ(stars.At(layer, 1).y, 300) << "a moving star keeps its height";
  }
  // On this second move x is below zero, so the star is put back at x 800..1005 with a fresh y.
  stars.Move(platform);
  for (int layer = 1; layer <= 3; ++layer) {
    const Star& star = stars.At(layer, 1);
    EXPECT_GE(star.x, 800) << "respawned stars wait right of the visible area";
    EXPECT_LE(star.x, 1005);
    EXPECT_GE(star.y, 1);
    EXPECT_LE(star.y, 590);
  }
}

TEST_F(StarFieldTest, AStarDrivenRightIsNeverWrapped) {
  // Layer 3's speed of 1 plus boost -2 moves the star 1 px right per call, so 100 moves take it
  // from 1200 to exactly 1300 with no wrap.
  StarField stars({0, 0, 1}, -2, 80);
  stars.At(3, 1).x = 1200;
  for (int i = 0; i < 100; ++i) stars.Move(platform);
  EXPECT_EQ(stars.At(3, 1).x, 1300);
}

TEST_F(StarFieldTest, StarsAddedByARaisedCountFirstAppearFromTheRight) {
  StarField stars({0, 0, 2}, 0, 80);
  stars.Fill(platform);
  // Raising layer 3 from 2 to 4 adds stars 3 and 4 as zeroed stars; the first move takes x from 0
  // to -1, and the next respawns them.
  stars.SetCount(3, 4);
  EXPECT_EQ(stars.At(3, 3).x, 0);
  EXPECT_EQ(stars.At(3, 3).brightness, 0) << "invisible until respawned";
  stars.Move(platform);
  EXPECT_EQ(stars.At(3, 4).x, -1);
  stars.Move(platform);
  EXPECT_GE(stars.At(3, 4).x, 800);
  EXPECT_GE(stars.At(3, 4).brightness, 80);
}

TEST_F(StarFieldTest, DrawsEachLayerWithItsSpriteAtItsBrightness) {
  // Creates the three star sprites so that the headless platform has them to draw.
  for (int sprite : {StarBlueSprite, StarRedSprite, StarWhiteSprite}) {
    platform.SpriteCreate(sprite, 2, 2);
  }
  StarField stars({1, 2, 1}, 0, 80);
  stars.At(1, 1) = {10, 20, 190};
  stars.At(2, 1) = {11, 21, 0};
  stars.At(2, 2) = {12, 22, 255};
  stars.At(3, 1) = {13, 23, 80};
  platform.ScreenClear(Black);
  stars.Draw(platform);
  platform.ScreenFlip();
  // Draws go layer by layer and, within a layer, in star order; a star with brightness 0 is still
  // drawn.
  const std::vector<HeadlessPlatform::Draw> expected = {{StarBlueSprite, 10, 20, 190},
                                                        {StarRedSprite, 11, 21, 0},
                                                        {StarRedSprite, 12, 22, 255},
                                                        {StarWhiteSprite, 13, 23, 80}};
  EXPECT_EQ(platform.LastFrame().draws, expected);
}

}  // namespace
}  // namespace vantrell
