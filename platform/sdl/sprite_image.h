// A sprite's pixels as the CPU keeps them while the game draws into them.
// Plain data, so that what a sprite looks like can be checked without a
// window.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace vantrell::sdl {

// Bytes red, green, blue, alpha per pixel, rows top to bottom. Exactly black
// is transparent (alpha 0); every other colour is fully opaque.
class SpriteImage {
 public:
  static constexpr int BytesPerPixel = 4;
  // Larger sides are refused: no texture that big exists, and an absurd size
  // must not exhaust memory.
  static constexpr int LargestSide = 16384;

  static bool IsValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= LargestSide && height <= LargestSide;
  }

  // All transparent. The size must be valid.
  SpriteImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_ * BytesPerPixel; }
  const std::uint8_t* Rgba() const { return rgba_.data(); }

  // Pixels outside the image are left out.
  void SetPixel(std::int64_t x, std::int64_t y, Colour colour);
  void SetPixels(std::span<const PixelEntry> pixels);
  // Every pixel within `radius` of the centre (distance squared at most
  // radius squared), so radius 1 is the centre and its four neighbours.
  void FillDisc(std::int64_t centreX, std::int64_t centreY, std::int64_t radius, Colour colour);

  bool IsOpaque(int x, int y) const;
  // Black for a transparent pixel.
  Colour At(int x, int y) const;

 private:
  std::size_t Offset(std::int64_t x, std::int64_t y) const {
    return static_cast<std::size_t>((y * width_ + x) * BytesPerPixel);
  }
  void Store(std::size_t offset, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace vantrell::sdl
