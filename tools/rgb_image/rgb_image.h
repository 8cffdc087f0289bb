// A plain picture in memory and its PNG file, for the tools that draw what
// the game would show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrell {

// Three bytes per pixel, red, green, blue, row by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// False, with the reason on standard error, when the file cannot be written.
bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace vantrell
