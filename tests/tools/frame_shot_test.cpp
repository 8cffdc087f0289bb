/*
 * Checks that ComposeFrame lays a headless platform's sprite draws over the frame's clear colour
 * in an 800 x 600 RGB image, and that each frame-shot scenario gives a picture with some nonzero
 * byte.
 */
#include "tools/frame_shot/frame_shot.h"

#include <gtest/gtest.h>

namespace vantrell {
namespace {

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Pixels run row by row at three bytes each, so (10, 10) starts at byte (10 * 800 + 10) * 3 =
// 24030.
Rgb PixelAt(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

TEST(FrameShot, DrawsAreLaidOverTheClearAsTheScreenShowsThem) {
  HeadlessPlatform platform;
  // A 2 x 1 sprite: one white pixel, one transparent.
  platform.SpriteCreate(7, 2, 1);
  platform.DrawingBegin(platform.SpriteDrawingTarget(7));
  platform.DrawPixel(0, 0, ColorRgb(255, 255, 255));
  platform.DrawingEnd();
  HeadlessPlatform::Frame frame;
  frame.clear = ColorRgb(0, 0, 100);
  // Each draw places sprite 7 (or 99, never created) at a position with an alpha; at (-1, 0) the
  // white pixel falls off the left edge, so (0, 0) keeps the clear colour.
  frame.draws = {{7, 10, 10, 255},   {7, 20, 20, 51}, {7, 30, 30, 0},
                 {7, 799, 599, 255}, {7, -1, 0, 255}, {99, 40, 40, 255}};
  const RgbImage image = ComposeFrame(platform, frame);
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 600);
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgb{0, 0, 100})) << "the clear colour";
  EXPECT_EQ(PixelAt(image, 10, 10), (Rgb{255, 255, 255})) << "opaque";
  EXPECT_EQ(PixelAt(image, 11, 10), (Rgb{0, 0, 100})) << "black is transparent";
  // Alpha 51 is a fifth: 255 / 5 = 51 for red and green, and 100 + (255 - 100) / 5 = 131 for blue.
  EXPECT_EQ(PixelAt(image, 20, 20), (Rgb{51, 51, 131})) << "a fifth of white over the blue";
  EXPECT_EQ(PixelAt(image, 30, 30), (Rgb{0, 0, 100})) << "alpha 0 draws nothing";
  EXPECT_EQ(PixelAt(image, 799, 599), (Rgb{255, 255, 255})) << "clipped at the edge";
  EXPECT_EQ(PixelAt(image, 40, 40), (Rgb{0, 0, 100})) << "a missing sprite draws nothing";
}

// Every scenario reaches the frame it pictures, and the picture is not empty.
TEST(FrameShot, EveryScenarioReachesItsFrame) {
  for (const FrameShotScenario& scenario : FrameShotScenarios()) {
    const auto picture = TakeFrameShot(scenario);
    ASSERT_TRUE(picture.has_value()) << scenario.name;
    const bool drewSomething = std::any_of(picture->rgb.begin(), picture->rgb.end(),
                                           [](std::uint8_t value) { return value != 0; });
    EXPECT_TRUE(drewSomething) << scenario.name;
  }
}

}  // namespace
}  // namespace vantrell
