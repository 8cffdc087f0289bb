// contact_sheet <output.png> [scale]
//
// Builds all sprites on the headless platform, exactly as the title screen
// builds them, and writes them side by side into one PNG.
#include <charconv>
#include <iostream>
#include <string_view>

#include "art/sprite_builder.h"
#include "tools/contact_sheet/contact_sheet.h"

namespace {

constexpr int LargestScale = 8;

int ParseScale(std::string_view text) {
  int scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  if (error != std::errc{} || end != text.data() + text.size()) return 0;
  return scale >= 1 && scale <= LargestScale ? scale : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 3 ? ParseScale(argv[2]) : 1;
  if (argc < 2 || argc > 3 || scale == 0) {
    std::cerr << "usage: contact_sheet <output.png> [scale 1.." << LargestScale << "]\n";
    return 2;
  }
  vantrell::HeadlessPlatform platform;
  vantrell::BuildSprites(platform);
  vantrell::RgbImage sheet = vantrell::RenderContactSheet(platform);
  if (scale > 1) sheet = vantrell::Enlarged(sheet, scale);
  return vantrell::WritePng(argv[1], sheet) ? 0 : 1;
}
