// The game's sound effects, each drawn in code from oscillators, noise and
// envelopes.
#pragma once

#include <span>
#include <string_view>

#include "tools/audio/sound.h"

namespace vantrell::audiotool {

// How the game plays an effect: once per event, or restarted in every frame
// while a contact lasts, so that only its first frame is heard, over and over.
enum class Playing { Once, EveryFrame };

struct EffectRecipe {
  std::string_view name;
  int rate;
  int channels;
  SampleFormat format;
  double seconds;
  void (*paint)(StereoBus& bus, double rate);
  Playing playing;
  int slotVolume;    // what the game sets before it plays the clip
  double heardLufs;  // the loudness a player should hear, see balance.h
};

std::span<const EffectRecipe> Effects();
// Renders the clip at exactly its length, levelled and ready to write.
Sound RenderEffect(const EffectRecipe& recipe);

}  // namespace vantrell::audiotool
