// Any bytes at all, loaded as the score file the player chose: the loader
// must neither crash, hang nor grow without bound, must leave the file as it
// was, and whatever table it takes in must save and load back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_platform.h"
#include "scores/score_file.h"
#include "scores/score_file_io.h"

namespace {

constexpr char ChosenPath[] = "VNT_scores.dat";

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrell;
  HeadlessPlatform platform;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform.storage.files[ChosenPath] = bytes;
  const std::optional<ScoreTable> table = ReadScoreFile(platform, ChosenPath);
  Require(platform.storage.files[ChosenPath] == bytes);
  if (table) Require(DecodeScoreFile(EncodeScoreFile(*table)) == *table);
  return 0;
}
