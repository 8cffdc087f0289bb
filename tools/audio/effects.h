// The game's sound effects, each drawn in code from oscillators, noise and
// envelopes.
#pragma once

#include <span>
#include <string_view>

#include "tools/audio/sound.h"

namespace vantrell::audiotool {

struct EffectRecipe {
  std::string_view name;
  int rate;
  int channels;
  SampleFormat format;
  double seconds;
  void (*paint)(StereoBus& bus, double rate);
};

std::span<const EffectRecipe> Effects();
// Renders the clip at exactly its length, levelled and ready to write.
Sound RenderEffect(const EffectRecipe& recipe);

}  // namespace vantrell::audiotool
