/*
 * Keeps a sprite's RGBA bytes on the CPU. Every write goes through Store, which sets alpha from
 * the colour itself. SetPixel and FillDisc clip to the image, and SetPixels skips entries past the
 * right or bottom edge. IsOpaque and At read without bounds checks, so callers must pass
 * coordinates inside the image.
 */
#include "platform/sdl/sprite_image.h"

#include <algorithm>

namespace vantrell::sdl {
namespace {

constexpr std::uint8_t Opaque = 255;
constexpr std::uint8_t Transparent = 0;

}  // namespace

SpriteImage::SpriteImage(int width, int height)
    : width_(width),
      height_(height),
      rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel) {}

void SpriteImage::Store(std::size_t offset, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue) {
  // Only exact black turns transparent, so (0,0,1) stays fully opaque. This is why At returns
  // black for a transparent pixel.
  const bool transparent = red == 0 && green == 0 && blue == 0;
  rgba_[offset] = red;
  rgba_[offset + 1] = green;
  rgba_[offset + 2] = blue;
  rgba_[offset + 3] = transparent ? Transparent : Opaque;
}

void SpriteImage::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Store(Offset(x, y), static_cast<std::uint8_t>(ColourRed(colour)),
        static_cast<std::uint8_t>(ColourGreen(colour)),
        static_cast<std::uint8_t>(ColourBlue(colour)));
}

void SpriteImage::SetPixels(std::span<const PixelEntry> pixels) {
  for (const PixelEntry& pixel : pixels) {
    if (pixel.x >= width_ || pixel.y >= height_) continue;
    Store(Offset(pixel.x, pixel.y), pixel.red, pixel.green, pixel.blue);
  }
}

void SpriteImage::FillDisc(std::int64_t centreX, std::int64_t centreY, std::int64_t radius,
                           Colour colour) {
  // A negative radius draws nothing, and radius 0 sets only the centre.
  if (radius < 0) return;
  // Only the rows and columns of the image are visited, so a huge radius or
  // a far-off centre costs no more than the image itself.
  const std::int64_t firstY = std::max<std::int64_t>(0, centreY - radius);
  const std::int64_t lastY = std::min<std::int64_t>(height_ - 1, centreY + radius);
  const std::int64_t firstX = std::max<std::int64_t>(0, centreX - radius);
  const std::int64_t lastX = std::min<std::int64_t>(width_ - 1, centreX + radius);
  const std::int64_t radiusSquared = radius * radius;
  for (std::int64_t y = firstY; y <= lastY; ++y) {
    for (std::int64_t x = firstX; x <= lastX; ++x) {
      const std::int64_t dx = x - centreX;
      const std::int64_t dy = y - centreY;
      // With centre (5,5) and radius 2, pixel (5,7) gives 0+4 <= 4 and is set. Pixel (6,7) gives
      // 1+4 = 5 and is left out.
      if (dx * dx + dy * dy <= radiusSquared) SetPixel(x, y, colour);
    }
  }
}

bool SpriteImage::IsOpaque(int x, int y) const {
  // Byte 3 of each pixel is its alpha.
  return rgba_[Offset(x, y) + 3] == Opaque;
}

Colour SpriteImage::At(int x, int y) const {
  const std::size_t offset = Offset(x, y);
  return ColorRgb(rgba_[offset], rgba_[offset + 1], rgba_[offset + 2]);
}

}  // namespace vantrell::sdl
