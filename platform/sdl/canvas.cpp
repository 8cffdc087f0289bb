/*
 * Paints frames on a CPU pixel area by copying or blending each sprite's opaque runs, clipped to
 * the area. A SpriteRuns is built once from an image; Draw and DrawAlpha both go through
 * PaintRuns, which clips each run and records the sprite's clipped bounding box in painted_. Clear
 * refills only those boxes when the area's pointer, size and fill match the previous clear,
 * otherwise the whole area, and empties the record either way, so the shortcut is right only while
 * all painting since the last clear went through this object.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cstring>

namespace vantrell::sdl {

namespace {

constexpr int Opaque = 255;

// The channels come from ColourRed, ColourGreen and ColourBlue, so each is already 0 to 255 and
// needs no mask.
CanvasPixel ToCanvas(int red, int green, int blue) {
  return static_cast<CanvasPixel>(red) << 16 | static_cast<CanvasPixel>(green) << 8 |
         static_cast<CanvasPixel>(blue);
}

// (source x alpha + under x (255 - alpha)) / 255, rounded, per channel.
CanvasPixel Blend(CanvasPixel source, CanvasPixel under, std::uint32_t alpha) {
  // DrawAlpha only passes alpha 1 to 254, so rest stays positive; adding Opaque / 2 rounds to
  // nearest, e.g. source red 200 over red 100 at alpha 128 gives (25600 + 12700 + 127) / 255 =
  // 150.
  const std::uint32_t rest = Opaque - alpha;
  CanvasPixel blended = 0;
  // Shifts 0, 8 and 16 take blue, green and red; the top byte of the result stays zero.
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = source >> shift & 0xFF;
    const std::uint32_t u = under >> shift & 0xFF;
    blended |= (s * alpha + u * rest + Opaque / 2) / Opaque << shift;
  }
  return blended;
}

}  // namespace

// A run starts at each opaque pixel after a transparent one and ends at the next transparent pixel
// or the row's end; a row "..XX.X" gives runs at x 2 (length 2, firstPixel 0) and x 5 (length 1,
// firstPixel 2).
SpriteRuns::SpriteRuns(const SpriteImage& image) : width_(image.Width()), height_(image.Height()) {
  for (int y = 0; y < height_; ++y) {
    int x = 0;
    while (x < width_) {
      if (!image.IsOpaque(x, y)) {
        ++x;
        continue;
      }
      // firstPixel is taken before the run's colours are pushed, so they sit contiguously from
      // that index.
      Run run{y, x, 0, static_cast<std::uint32_t>(pixels_.size())};
      for (; x < width_ && image.IsOpaque(x, y); ++x, ++run.length) {
        const Colour colour = image.At(x, y);
        pixels_.push_back(ToCanvas(ColourRed(colour), ColourGreen(colour), ColourBlue(colour)));
      }
      runs_.push_back(run);
    }
  }
}

namespace {

// Past this many painted places a clear of the whole area is cheaper.
constexpr std::size_t MostPaintedPlaces = 4096;

}  // namespace

// The rect must lie inside the area; a black fill clears each row with memset, any other colour
// fills the first row and copies it down.
void Canvas::Fill(const PixelArea& area, Rect rect, CanvasPixel fill) {
  const std::size_t bytes = static_cast<std::size_t>(rect.width) * sizeof(CanvasPixel);
  CanvasPixel* first = area.pixels + rect.y * area.stride + rect.x;
  if (fill == 0) {
    for (int y = 0; y < rect.height; ++y) std::memset(first + y * area.stride, 0, bytes);
    return;
  }
  std::fill_n(first, rect.width, fill);
  for (int y = 1; y < rect.height; ++y) std::memcpy(first + y * area.stride, first, bytes);
}

void Canvas::Clear(const PixelArea& area, Colour colour) {
  // A missing or empty area changes nothing, not even the record of the last clear.
  if (area.pixels == nullptr || area.width <= 0 || area.height <= 0) return;
  const CanvasPixel fill = ToCanvas(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
  // A new surface, a new size or another fill colour fails this test and forces a full clear.
  const bool sameAsBefore = cleared_.pixels == area.pixels && cleared_.width == area.width &&
                            cleared_.height == area.height && cleared_.fill == fill;
  if (sameAsBefore && !paintedEverywhere_) {
    for (const Rect& rect : painted_) Fill(area, rect, fill);
  } else {
    Fill(area, {0, 0, area.width, area.height}, fill);
  }
  cleared_ = {area.pixels, area.width, area.height, fill};
  painted_.clear();
  paintedEverywhere_ = false;
}

// Calls paint(target, source, count) for the part of each run that falls on
// the area, and notes the place painted. Positions are 64-bit, so no
// far-off place can wrap around.
template <typename Paint>
void Canvas::PaintRuns(const PixelArea& area, const SpriteRuns& sprite, std::int64_t x,
                       std::int64_t y, Paint paint) {
  // A sprite wholly off the area returns here, before anything is recorded, so it costs nothing at
  // the next clear either.
  if (area.pixels == nullptr || x >= area.width || y >= area.height || x + sprite.Width() <= 0 ||
      y + sprite.Height() <= 0) {
    return;
  }
  const CanvasPixel* source = sprite.Pixels().data();
  for (const SpriteRuns::Run& run : sprite.Runs()) {
    const std::int64_t row = y + run.y;
    if (row < 0 || row >= area.height) continue;
    // With x = -3 and a run at x 1 of length 5, start is 0 and end 3, so painting begins 2 pixels
    // into the run and copies 3.
    const std::int64_t start = std::max<std::int64_t>(x + run.x, 0);
    const std::int64_t end = std::min<std::int64_t>(x + run.x + run.length, area.width);
    if (start >= end) continue;
    paint(area.pixels + row * area.stride + start, source + run.firstPixel + (start - x - run.x),
          static_cast<std::size_t>(end - start));
  }
  // Once 4096 boxes are held, nothing more is recorded and the next clear covers the whole area.
  if (painted_.size() >= MostPaintedPlaces) {
    paintedEverywhere_ = true;
    return;
  }
  // The whole clipped bounding box is recorded, not just the runs; the early return guarantees a
  // positive width and height.
  const auto left = static_cast<int>(std::max<std::int64_t>(x, 0));
  const auto top = static_cast<int>(std::max<std::int64_t>(y, 0));
  const auto right = static_cast<int>(std::min<std::int64_t>(x + sprite.Width(), area.width));
  const auto bottom = static_cast<int>(std::min<std::int64_t>(y + sprite.Height(), area.height));
  painted_.push_back({left, top, right - left, bottom - top});
}

void Canvas::Draw(const PixelArea& area, const SpriteRuns& sprite, std::int64_t x, std::int64_t y) {
  PaintRuns(area, sprite, x, y,
            [](CanvasPixel* target, const CanvasPixel* source, std::size_t count) {
              std::memcpy(target, source, count * sizeof(CanvasPixel));
            });
}

void Canvas::DrawAlpha(const PixelArea& area, const SpriteRuns& sprite, std::int64_t x,
                       std::int64_t y, int alpha) {
  // Zero or less returns before PaintRuns, so nothing is recorded; 255 or more goes to Draw,
  // leaving Blend only 1 to 254.
  if (alpha <= 0) return;
  if (alpha >= Opaque) return Draw(area, sprite, x, y);
  const auto a = static_cast<std::uint32_t>(alpha);
  PaintRuns(area, sprite, x, y,
            [a](CanvasPixel* target, const CanvasPixel* source, std::size_t count) {
              for (std::size_t i = 0; i < count; ++i) target[i] = Blend(source[i], target[i], a);
            });
}

}  // namespace vantrell::sdl
