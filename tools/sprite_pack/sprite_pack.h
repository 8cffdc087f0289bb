// Turns the painted PNGs into the pixel lists that the game carries. A picture
// that breaks the drawing rules (wrong size, half-transparent pixels, opaque
// pure black, which the game would show as a hole) stops the build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "art/sprite_catalogue.h"
#include "platform/platform.h"

namespace vantrell {

// Four bytes per pixel, red, green, blue, alpha, row by row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// "013-PlanetMercury.png": the number, then the catalogue name without its
// trailing "Sprite".
std::string SpriteFileName(const SpriteInfo& info);

// The image, or why it could not be read. A file whose header announces a
// size other than the expected one is not decoded at all.
std::variant<RgbaImage, std::string> ReadPng(const std::filesystem::path& path, int expectedWidth,
                                             int expectedHeight);

// Every way the picture breaks the rules for its catalogue entry; none means
// it packs.
std::vector<std::string> PictureProblems(const RgbaImage& image, const SpriteInfo& info);

// The opaque pixels in row-major order.
std::vector<PixelEntry> OpaquePixels(const RgbaImage& image);

}  // namespace vantrell
