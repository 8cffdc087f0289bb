/*
 * Checks WhiteFlash and FlashIntro by hooking each headless flip and recording the frame's clear
 * colour. Every flash frame must be a plain grey clear with no draws. The greys start at the level
 * passed in and fall to the end: from the opening level there are 127 greys from 254 down to 2,
 * from the closing level 128 odd greys from 255 down to 1, and from 0 there are none. FlashIntro
 * runs the flash only in its first Clear and stops sound slot 8 on every Clear.
 */
#include "game/white_flash.h"

#include <gtest/gtest.h>

#include "game/sound_slots.h"
#include "platform/headless/headless_platform.h"

namespace vantrell {
namespace {

// Installs an onFlip hook that rejects any frame with draws or with red unequal to blue, then
// stores red as that frame's grey. The hook stays installed afterwards.
std::vector<int> ShownGreys(HeadlessPlatform& platform, int from) {
  std::vector<int> greys;
  platform.onFlip = [&](HeadlessPlatform&, const HeadlessPlatform::Frame& frame) {
    EXPECT_TRUE(frame.draws.empty()) << "a flash shows only the plain grey";
    EXPECT_EQ(ColourRed(frame.clear), ColourBlue(frame.clear));
    greys.push_back(ColourRed(frame.clear));
  };
  // A local copy, so the caller's value is untouched whatever WhiteFlash does with it.
  int level = from;
  WhiteFlash(platform, level);
  return greys;
}

TEST(WhiteFlash, FromTheOpeningLevelShows127GreysAndEndsWithABlackClear) {
  HeadlessPlatform platform;
  const std::vector<int> greys = ShownGreys(platform, OpeningFlashLevel);
  ASSERT_EQ(greys.size(), 127u);
  // The greys fall by 2 per frame: 254 - 2 × 126 = 2, which gives 127 frames.
  EXPECT_EQ(greys.front(), 254);
  EXPECT_EQ(greys.back(), 2);
  // The clear left for the frame that goes on is black.
  platform.onFlip = nullptr;
  platform.ScreenFlip();
  EXPECT_EQ(platform.LastFrame().clear, Black);
}

TEST(WhiteFlash, FromTheClosingLevelShows128OddGreys) {
  HeadlessPlatform platform;
  const std::vector<int> greys = ShownGreys(platform, ClosingFlashLevel);
  ASSERT_EQ(greys.size(), 128u);
  EXPECT_EQ(greys.front(), 255);
  EXPECT_EQ(greys.back(), 1);
}

TEST(WhiteFlash, AtLevelZeroOnlyClearsToBlack) {
  HeadlessPlatform platform;
  EXPECT_TRUE(ShownGreys(platform, 0).empty());
}

TEST(FlashIntro, FlashesInTheFirstFrameOnlyAndCutsFlashSoundEveryFrame) {
  HeadlessPlatform platform;
  FlashIntro flash;
  // Arm loads sound 8, sets its volume to 29 and plays it, in that order.
  flash.Arm(platform);
  EXPECT_EQ(platform.log, (std::vector<std::string>{"SoundLoadFromMemory 8", "SoundSetVolume 8 29",
                                                    "SoundPlay 8"}));
  flash.Clear(platform);
  // 127 flips matches a flash from OpeningFlashLevel, and the flash leaves Level at 0.
  EXPECT_EQ(platform.flips, 127);
  EXPECT_EQ(flash.Level(), 0);
  flash.Clear(platform);
  EXPECT_EQ(platform.flips, 127) << "later frames show nothing extra";
  EXPECT_EQ(platform.Count("SoundStop 8"), 2);
}

}  // namespace
}  // namespace vantrell
