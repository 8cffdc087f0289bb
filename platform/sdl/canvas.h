// The drawing area as the CPU paints it, and each sprite as the runs of its
// opaque pixels. A sprite costs one copy (or one blend) per opaque pixel
// and nothing for its transparent ones; a sprite off the area costs nothing.
// The pixels painted may be the window's own (where SDL gives the window a
// surface of this layout) or a buffer that goes to the screen at the flip.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sprite_image.h"

namespace vantrell::sdl {

// One pixel as the canvas paints it: 0x00RRGGBB, or with an alpha byte on
// top that nothing reads.
using CanvasPixel = std::uint32_t;

// A sprite's opaque pixels, row by row, as horizontal runs.
class SpriteRuns {
 public:
  SpriteRuns() = default;
  explicit SpriteRuns(const SpriteImage& image);

  int Width() const { return width_; }
  int Height() const { return height_; }

  struct Run {
    std::int32_t y;
    std::int32_t x;
    std::int32_t length;
    std::uint32_t firstPixel;  // index into Pixels()
  };
  const std::vector<Run>& Runs() const { return runs_; }
  const std::vector<CanvasPixel>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Run> runs_;
  std::vector<CanvasPixel> pixels_;
};

// Pixels to paint on: `stride` pixels from one row to the next.
struct PixelArea {
  CanvasPixel* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  CanvasPixel At(int x, int y) const { return pixels[y * stride + x]; }
};

// Paints frames on a pixel area. Every frame starts with a clear, nearly
// always to black, while the sprites cover a small part of the area: a clear
// to the colour of the clear before only repaints what was painted since.
class Canvas {
 public:
  // The area may move between frames (SDL makes a window's surface anew
  // when it must); its pixels are then cleared whole.
  void Clear(const PixelArea& area, Colour colour);
  // Opaque pixels replace what is under them; any position, clipped.
  void Draw(const PixelArea& area, const SpriteRuns& sprite, std::int64_t x, std::int64_t y);
  // Blended over what is under them: alpha 255 is Draw, 0 or less draws
  // nothing, more than 255 is 255.
  void DrawAlpha(const PixelArea& area, const SpriteRuns& sprite, std::int64_t x, std::int64_t y,
                 int alpha);
  // Whatever the area holds, the next clear covers all of it.
  void Forget() { cleared_ = {}; }

 private:
  struct Rect {
    int x, y, width, height;
  };
  template <typename Paint>
  void PaintRuns(const PixelArea& area, const SpriteRuns& sprite, std::int64_t x, std::int64_t y,
                 Paint paint);
  static void Fill(const PixelArea& area, Rect rect, CanvasPixel fill);

  // What the area looked like after the last clear, and what was painted
  // over it since.
  struct LastClear {
    const CanvasPixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    CanvasPixel fill = 0;
  };
  LastClear cleared_;
  std::vector<Rect> painted_;
  bool paintedEverywhere_ = false;
};

}  // namespace vantrell::sdl
