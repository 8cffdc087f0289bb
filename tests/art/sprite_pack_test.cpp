// The build's packer: what it accepts from the painters, what it refuses, and
// the blob it hands to the game.
#include "tools/sprite_pack/sprite_pack.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "art/sprite_blob.h"

namespace vantrell {
namespace {

bool SamePixels(const std::vector<PixelEntry>& a, const std::vector<PixelEntry>& b) {
  // Uses the four-iterator form, so lists of different lengths compare unequal.
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const PixelEntry& p, const PixelEntry& q) {
        return p.x == q.x && p.y == q.y && p.red == q.red && p.green == q.green && p.blue == q.blue;
      });
}

// A 3 x 2 picture: a transparent corner, a near-black pixel, and colours
// whose bytes would show a swapped channel or a shifted row.
RgbaImage SmallPicture() {
  // clang-format off
  return {3, 2, {
       0,  0,  0,   0,    1,  0,  0, 255,   200, 10, 20, 255,
      30, 40, 50, 255,    0,  0,  0,   0,    60, 70, 80, 255,
  }};
  // clang-format on
}
// Borrows StarBlueSprite's id with a 3 x 2 size, so PictureProblems checks against this entry
// rather than the catalogue's.
const SpriteInfo SmallInfo{StarBlueSprite, "SmallSprite", 3, 2};

TEST(SpritePack, OpaquePixelsAreListedRowByRowWithTheirColours) {
  // Row by row, the transparent (0, 0) and (1, 1) are skipped and the near-black (1, 0, 0) is
  // kept.
  const std::vector<PixelEntry> expected = {
      {1, 0, 1, 0, 0}, {2, 0, 200, 10, 20}, {0, 1, 30, 40, 50}, {2, 1, 60, 70, 80}};
  EXPECT_TRUE(SamePixels(OpaquePixels(SmallPicture()), expected));
  EXPECT_TRUE(PictureProblems(SmallPicture(), SmallInfo).empty());
}

TEST(SpritePack, PicturesThatBreakTheDrawingRulesAreRefused) {
  struct Case {
    const char* broken;
    std::function<void(RgbaImage&)> paint;
    const char* complaint;
  };
  const Case cases[] = {
      {"half-transparent pixel", [](RgbaImage& image) { image.rgba[3] = 128; },
       "partly transparent"},
      {"nearly opaque pixel", [](RgbaImage& image) { image.rgba[7] = 254; }, "partly transparent"},
      {"opaque black", [](RgbaImage& image) { image.rgba[3] = 255; }, "pure black"},
      {"wrong size",
       [](RgbaImage& image) {
         image.width = 2;
         image.height = 3;
       },
       "the catalogue says 3 x 2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.broken);
    RgbaImage image = SmallPicture();
    test.paint(image);
    const std::vector<std::string> problems = PictureProblems(image, SmallInfo);
    // Each break must give exactly one complaint, naming the fault in its text.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(test.complaint), std::string::npos) << problems[0];
  }
}

TEST(SpritePack, FileNamesDropTheTrailingSpriteOnly) {
  // Each name is the three-digit sprite number, a dash and the name without a trailing Sprite;
  // ShotSprite1 keeps its Sprite because it is not at the end.
  const std::pair<int, const char*> names[] = {
      {StarBlueSprite, "001-StarBlue.png"},           {ShotSprite1, "011-ShotSprite1.png"},
      {PlanetMercurySprite, "013-PlanetMercury.png"}, {LetterSpriteA, "125-LetterSpriteA.png"},
      {RowArrowSprite, "173-RowArrow.png"},
  };
  for (const auto& [sprite, name] : names) EXPECT_EQ(SpriteFileName(CatalogueEntry(sprite)), name);
}

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs apart, and TearDown removes the folder with everything
    // written in it.
    folder_ = std::filesystem::temp_directory_path() /
              ("vantrell_sprite_pack_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(const char* name, const RgbaImage& image) {
    const std::filesystem::path path = folder_ / name;
    // libpng's simplified API needs the struct zeroed and its version set. Row stride 0 lets
    // libpng work out the stride from the width, and no colour map is passed.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    EXPECT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr));
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(PngFiles, APaintedPictureReadsBackUnchanged) {
  // ReadPng takes the expected width and height and returns either the image or an error message.
  const auto read = ReadPng(Write("small.png", SmallPicture()), 3, 2);
  ASSERT_TRUE(std::holds_alternative<RgbaImage>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<RgbaImage>(read).rgba, SmallPicture().rgba);
}

TEST_F(PngFiles, DamagedOrMisSizedFilesAreReportedNotDecoded) {
  const std::filesystem::path good = Write("small.png", SmallPicture());
  std::string bytes(std::filesystem::file_size(good), '\0');
  std::ifstream(good, std::ios::binary)
      .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::filesystem::path cut = folder_ / "cut.png";
  std::ofstream(cut, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  const std::filesystem::path text = folder_ / "text.png";
  std::ofstream(text) << "not a picture";

  // A sound file read with the wrong expected size is refused too, just like the half file, the
  // text file and the missing file.
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadPng(good, 2, 3)));
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadPng(cut, 3, 2)));
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadPng(text, 3, 2)));
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadPng(folder_ / "absent.png", 3, 2)));
}

TEST(SpriteBlob, DecodesWhatWasEncoded) {
  const std::vector<PackedSprite> sprites = {
      {3, 2, OpaquePixels(SmallPicture())}, {1, 1, {}}, {600, 300, {{599, 299, 1, 2, 3}}}};
  const auto decoded = DecodeSprites(EncodeSprites(sprites));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), sprites.size());
  for (std::size_t index = 0; index < sprites.size(); ++index) {
    EXPECT_EQ((*decoded)[index].width, sprites[index].width);
    EXPECT_EQ((*decoded)[index].height, sprites[index].height);
    EXPECT_TRUE(SamePixels((*decoded)[index].pixels, sprites[index].pixels));
  }
}

TEST(SpriteBlob, EveryCutOrPaddedBlobIsRefused) {
  const std::vector<std::uint8_t> blob =
      EncodeSprites(std::vector<PackedSprite>{{3, 2, OpaquePixels(SmallPicture())}, {1, 1, {}}});
  // Every shorter prefix, down to zero bytes, must fail, and so must one extra zero byte.
  for (std::size_t length = 0; length < blob.size(); ++length) {
    EXPECT_FALSE(DecodeSprites({blob.data(), length})) << "cut to " << length;
  }
  std::vector<std::uint8_t> padded = blob;
  padded.push_back(0);
  EXPECT_FALSE(DecodeSprites(padded));
}

TEST(SpriteBlob, CountsLargerThanTheirImagesAreRefused) {
  // Sprite count, then entry count, each rewritten to claim far more than
  // is there or could fit.
  std::vector<std::uint8_t> manySprites = EncodeSprites(std::vector<PackedSprite>{{1, 1, {}}});
  manySprites[7] = 0xFF;
  EXPECT_FALSE(DecodeSprites(manySprites));

  std::vector<std::uint8_t> tooManyEntries =
      EncodeSprites(std::vector<PackedSprite>{{1, 1, {{0, 0, 5, 5, 5}}}});
  tooManyEntries[12] = 2;
  EXPECT_FALSE(DecodeSprites(tooManyEntries));
}

}  // namespace
}  // namespace vantrell
