// How the SDL back end paints a frame: runs of opaque pixels, copied or
// blended, clipped at every edge, and a clear that repaints only what was
// painted since the last clear of the same colour.
#include "platform/sdl/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vantrell::sdl {
namespace {

constexpr CanvasPixel Red = 0xFF0000;
constexpr CanvasPixel Blue = 0x0000FF;

// A 3 x 2 sprite: red, hole, blue / hole, red, red.
SpriteImage Pattern() {
  SpriteImage image(3, 2);
  image.SetPixel(0, 0, ColorRgb(255, 0, 0));
  image.SetPixel(2, 0, ColorRgb(0, 0, 255));
  image.SetPixel(1, 1, ColorRgb(255, 0, 0));
  image.SetPixel(2, 1, ColorRgb(255, 0, 0));
  return image;
}

class CanvasTest : public ::testing::Test {
 protected:
  static constexpr int Width = 6;
  static constexpr int Height = 4;
  static constexpr int Stride = 8;  // rows farther apart than they are wide
  std::vector<CanvasPixel> pixels = std::vector<CanvasPixel>(Stride * Height, 0x123456);
  PixelArea area{pixels.data(), Width, Height, Stride};
  Canvas canvas;
  SpriteRuns sprite{Pattern()};

  std::vector<CanvasPixel> Row(int y) const {
    return {pixels.begin() + y * Stride, pixels.begin() + y * Stride + Width};
  }
};

TEST_F(CanvasTest, RunsHoldExactlyTheOpaquePixels) {
  ASSERT_EQ(sprite.Runs().size(), 3u);
  EXPECT_EQ(sprite.Pixels(), (std::vector<CanvasPixel>{Red, Blue, Red, Red}));
}

TEST_F(CanvasTest, DrawCopiesOpaquePixelsAndLeavesHolesAndTheRestAlone) {
  canvas.Clear(area, Colour{0});
  canvas.Draw(area, sprite, 2, 1);
  EXPECT_EQ(Row(0), (std::vector<CanvasPixel>(Width, 0)));
  EXPECT_EQ(Row(1), (std::vector<CanvasPixel>{0, 0, Red, 0, Blue, 0}));
  EXPECT_EQ(Row(2), (std::vector<CanvasPixel>{0, 0, 0, Red, Red, 0}));
  EXPECT_EQ(pixels[Stride - 1], 0x123456u) << "nothing outside the area's width";
}

TEST_F(CanvasTest, SpritesAreClippedAtEveryEdgeWhereverTheyStand) {
  canvas.Clear(area, Colour{0});
  canvas.Draw(area, sprite, -2, -1);  // only its bottom right corner shows
  EXPECT_EQ(Row(0), (std::vector<CanvasPixel>{Red, 0, 0, 0, 0, 0}));
  canvas.Draw(area, sprite, 5, 3);  // only its top left pixel shows
  EXPECT_EQ(Row(3), (std::vector<CanvasPixel>{0, 0, 0, 0, 0, Red}));
  for (const auto& [x, y] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {INT_MIN, 0}, {0, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {-3, 0}, {6, 0}}) {
    canvas.Draw(area, sprite, x, y);
  }
  EXPECT_EQ(pixels[Stride - 1], 0x123456u);
  EXPECT_EQ(Row(1), (std::vector<CanvasPixel>(Width, 0)));
}

TEST_F(CanvasTest, AlphaBlendsOverWhatIsUnderAndAtTheEndsCopiesOrDrawsNothing) {
  canvas.Clear(area, ColorRgb(0, 0, 255));
  canvas.DrawAlpha(area, sprite, 0, 0, 128);
  // Red at 128 over blue: (255 x 128 + 127) / 255 and (255 x 127 + 127) / 255.
  EXPECT_EQ(Row(0)[0], 0x80007Fu);
  canvas.DrawAlpha(area, sprite, 0, 2, 0);
  EXPECT_EQ(Row(2)[0], Blue);
  canvas.DrawAlpha(area, sprite, 0, 2, 300);
  EXPECT_EQ(Row(2)[0], Red);
}

TEST_F(CanvasTest, AClearRepaintsEverythingPaintedSinceAndAnotherColourEverything) {
  canvas.Clear(area, Colour{0});
  canvas.Draw(area, sprite, 1, 1);
  canvas.Clear(area, Colour{0});
  for (int y = 0; y < Height; ++y) EXPECT_EQ(Row(y), (std::vector<CanvasPixel>(Width, 0)));
  canvas.Clear(area, ColorRgb(9, 9, 9));
  for (int y = 0; y < Height; ++y) EXPECT_EQ(Row(y), (std::vector<CanvasPixel>(Width, 0x090909)));
  // The area's pixels changed behind the canvas's back, as a new window
  // surface would: the next clear covers all of it.
  std::vector<CanvasPixel> other(Stride * Height, 0xABCDEF);
  const PixelArea moved{other.data(), Width, Height, Stride};
  canvas.Clear(moved, ColorRgb(9, 9, 9));
  EXPECT_EQ(other[Stride + 3], 0x090909u);
}

}  // namespace
}  // namespace vantrell::sdl
