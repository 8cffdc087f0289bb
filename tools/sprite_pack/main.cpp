// sprite_pack <sprite folder> <output blob>
//
// Packs the catalogue's pictures, in catalogue order, into the blob that the
// game embeds. A picture not painted yet packs as an empty list with a
// warning; a picture that breaks the rules fails the run and writes nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "art/sprite_blob.h"
#include "tools/sprite_pack/sprite_pack.h"

namespace {

using namespace vantrell;

// Gathered over the whole catalogue: one sprite per entry in order, the ids with no file, and a
// count of pictures that failed to read or broke the rules.
struct PackResult {
  std::vector<PackedSprite> sprites;
  std::vector<int> missing;
  int broken = 0;
};

// "4-9, 12, 20-31": runs of numbers, so a half-painted set fits on one line.
std::string Ranges(const std::vector<int>& numbers) {
  std::string text;
  // Expects ascending numbers: {4, 5, 6, 9} gives "4-6, 9". A repeated number starts a new run,
  // and an empty list gives an empty string.
  for (std::size_t first = 0; first < numbers.size();) {
    std::size_t last = first;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[first]);
    // A run of one number gets no dash.
    if (last > first) text += "-" + std::to_string(numbers[last]);
    first = last + 1;
  }
  return text;
}

// Always returns a sprite of the catalogue's size, with no pixels on any failure, so each blob
// position stays with its catalogue entry.
PackedSprite PackOne(const std::filesystem::path& folder, const SpriteInfo& info,
                     PackResult& result) {
  const std::filesystem::path path = folder / SpriteFileName(info);
  PackedSprite sprite{info.width, info.height, {}};
  if (!std::filesystem::exists(path)) {
    result.missing.push_back(info.id);
    return sprite;
  }
  std::variant<RgbaImage, std::string> read = ReadPng(path, info.width, info.height);
  if (const std::string* error = std::get_if<std::string>(&read)) {
    std::cerr << "error: " << path.string() << ": " << *error << "\n";
    ++result.broken;
    return sprite;
  }
  const RgbaImage& image = std::get<RgbaImage>(read);
  const std::vector<std::string> problems = PictureProblems(image, info);
  // Every problem is printed, not only the first.
  for (const std::string& problem : problems) {
    std::cerr << "error: " << path.string() << ": " << problem << "\n";
  }
  if (!problems.empty()) {
    ++result.broken;
    return sprite;
  }
  sprite.pixels = OpaquePixels(image);
  return sprite;
}

bool WriteAtomically(const std::filesystem::path& output, const std::vector<std::uint8_t>& bytes) {
  // Writes beside the output and renames it into place, so a failed write never leaves a
  // half-written blob under the output name.
  std::filesystem::path partial = output;
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  // The error_code form reports a failed rename as false instead of throwing.
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sprite_pack <sprite folder> <output blob>\n";
    // Exit code 2 for wrong usage, kept apart from 1 for a failed pack.
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path output = argv[2];

  PackResult result;
  for (const SpriteInfo& info : SpriteCatalogue) {
    result.sprites.push_back(PackOne(folder, info, result));
  }
  // One broken picture stops the run before anything is written, whatever the rest are.
  if (result.broken > 0) {
    std::cerr << "sprite_pack: " << result.broken
              << " picture(s) break the rules; nothing written\n";
    return 1;
  }
  if (!WriteAtomically(output, EncodeSprites(result.sprites))) {
    std::cerr << "sprite_pack: cannot write " << output.string() << "\n";
    return 1;
  }
  // Unpainted pictures only warn, after the blob is written, and the run still exits 0.
  if (!result.missing.empty()) {
    std::cerr << "warning: " << result.missing.size() << " of " << SpriteCount
              << " sprites are not painted yet and pack empty: " << Ranges(result.missing) << "\n";
  }
  return 0;
}
