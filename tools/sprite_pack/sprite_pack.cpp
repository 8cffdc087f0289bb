/*
 * Reads painted PNGs with libpng's simplified API into row-major RGBA bytes, checks each picture
 * against its catalogue entry, and lists its fully opaque pixels. ReadPng refuses a file whose
 * header size differs from the expected one before decoding it. PictureProblems reports a size
 * mismatch alone, or else one line per broken pixel rule. Every pixel scan goes through PixelAt
 * and the four-byte layout that ReadPng asks libpng for.
 */
#include "tools/sprite_pack/sprite_pack.h"

#include <png.h>

#include <cstdio>
#include <functional>
#include <string_view>

namespace vantrell {
namespace {

constexpr std::uint8_t Transparent = 0;
constexpr std::uint8_t Opaque = 255;
constexpr int BytesPerPixel = 4;
constexpr std::string_view NameSuffix = "Sprite";

struct Rgba {
  std::uint8_t red, green, blue, alpha;
};

Rgba PixelAt(const RgbaImage& image, int x, int y) {
  // Row-major offset, widened before multiplying: in a 4-wide image, pixel (1, 2) starts at (2 * 4
  // + 1) * 4 = 36.
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * BytesPerPixel;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

bool IsPartlyTransparent(Rgba pixel) {
  // Only alpha 0 and 255 are allowed, so 1 to 254 breaks the rule.
  return pixel.alpha != Transparent && pixel.alpha != Opaque;
}
bool IsOpaqueBlack(Rgba pixel) {
  return pixel.alpha == Opaque && pixel.red == 0 && pixel.green == 0 && pixel.blue == 0;
}

// One line per broken rule: where it breaks first and how often.
void ReportPixels(const RgbaImage& image, const std::function<bool(Rgba)>& breaks,
                  const std::string& rule, std::vector<std::string>& problems) {
  int count = 0;
  int firstX = 0;
  int firstY = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!breaks(PixelAt(image, x, y))) continue;
      // The position is kept only on the first hit, so with the row-major scan it is the topmost,
      // then leftmost, offender.
      if (count++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (count > 0) {
    problems.push_back(rule + ": " + std::to_string(count) + " pixel(s), the first at (" +
                       std::to_string(firstX) + ", " + std::to_string(firstY) + ")");
  }
}

}  // namespace

std::string SpriteFileName(const SpriteInfo& info) {
  std::string_view name = info.name;
  // "PlanetMercurySprite" becomes "PlanetMercury"; a name without the suffix is kept whole.
  if (name.ends_with(NameSuffix)) name.remove_suffix(NameSuffix.size());
  char number[8];
  // Zero-padded to three digits: id 13 gives "013-".
  std::snprintf(number, sizeof number, "%03d-", info.id);
  return number + std::string(name) + ".png";
}

std::variant<RgbaImage, std::string> ReadPng(const std::filesystem::path& path, int expectedWidth,
                                             int expectedHeight) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    return std::string("not a readable PNG: ") + png.message;
  }
  if (static_cast<int>(png.width) != expectedWidth ||
      static_cast<int>(png.height) != expectedHeight) {
    const std::string size = std::to_string(png.width) + " x " + std::to_string(png.height);
    // The header was read, so its state is released here because finish_read will not run.
    png_image_free(&png);
    return "painted " + size + ", the catalogue says " + std::to_string(expectedWidth) + " x " +
           std::to_string(expectedHeight);
  }
  // libpng converts any stored format, such as grey or palette, to the four bytes per pixel that
  // PixelAt reads.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image{expectedWidth, expectedHeight, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
  // Row stride 0 means tightly packed rows of width times four bytes.
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    return std::string("damaged PNG: ") + png.message;
  }
  return image;
}

std::vector<std::string> PictureProblems(const RgbaImage& image, const SpriteInfo& info) {
  std::vector<std::string> problems;
  // A size mismatch returns at once, so the pixel rules never run on it.
  if (image.width != info.width || image.height != info.height) {
    problems.push_back("painted " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + ", the catalogue says " +
                       std::to_string(info.width) + " x " + std::to_string(info.height));
    return problems;
  }
  ReportPixels(image, IsPartlyTransparent, "partly transparent (alpha neither 0 nor 255)",
               problems);
  ReportPixels(image, IsOpaqueBlack, "opaque pure black (the game's transparent colour)", problems);
  return problems;
}

std::vector<PixelEntry> OpaquePixels(const RgbaImage& image) {
  std::vector<PixelEntry> pixels;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba pixel = PixelAt(image, x, y);
      // Partly transparent pixels are dropped as well as fully transparent ones.
      if (pixel.alpha != Opaque) continue;
      pixels.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), pixel.red,
                        pixel.green, pixel.blue});
    }
  }
  return pixels;
}

}  // namespace vantrell
