/*
 * Writes an RgbImage to a PNG file through libpng's simplified write interface.
 */
#include "tools/rgb_image/rgb_image.h"

#include <png.h>

#include <iostream>

namespace vantrell {

bool WritePng(const std::string& path, const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 has libpng take rows packed at width times 3 bytes, so rgb must hold
  // width*height*3 bytes.
  if (png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr)) return true;
  std::cerr << "cannot write " << path << ": " << png.message << "\n";
  return false;
}

}  // namespace vantrell
