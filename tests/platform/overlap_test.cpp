/*
 * Checks the headless platform's sprite overlap test, placing a 10 by 20 sprite at the origin
 * against a 5 by 5 one.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace vantrell {
namespace {

TEST(SpritesOverlap, TestsFullBoxesAndEdgesThatOnlyTouchDoNotCount) {
  HeadlessPlatform platform;
  platform.SpriteCreate(1, 10, 20);
  platform.SpriteCreate(2, 5, 5);
  struct Case {
    int xB, yB;
    bool overlap;
  };
  // A 5-wide sprite at x -5 ends at -1 and only touches x 0, so there is no overlap; at (-4,-4) it
  // covers the origin pixel. Boxes placed at the int limits must not be counted as overlapping.
  const Case cases[] = {
      {0, 0, true},         {9, 19, true},         {10, 0, false},  {0, 20, false},
      {-5, 0, false},       {-4, -4, true},        {0, -5, false},  {INT32_MIN, 0, false},
      {INT32_MAX, 0, false}, {0, INT32_MIN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform.SpritesOverlap(1, 0, 0, 2, c.xB, c.yB), c.overlap) << c.xB << "," << c.yB;
  }
  EXPECT_FALSE(platform.SpritesOverlap(1, INT32_MIN, INT32_MIN, 2, INT32_MAX - 2, INT32_MAX - 2));
  EXPECT_TRUE(platform.SpritesOverlap(1, INT32_MIN, INT32_MIN, 2, INT32_MIN, INT32_MIN));
}

TEST(SpritesOverlap, AMissingSpriteOverlapsNothing) {
  HeadlessPlatform platform;
  platform.SpriteCreate(1, 10, 10);
  EXPECT_FALSE(platform.SpritesOverlap(1, 0, 0, 99, 0, 0));
  EXPECT_FALSE(platform.SpritesOverlap(99, 0, 0, 1, 0, 0));
}

}  // namespace
}  // namespace vantrell
