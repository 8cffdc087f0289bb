/*
 * Maps sound-slot names to effect recipes and track scores by linear search. It renders an effect
 * into WAV bytes and a track into encoded bytes before writing the file.
 */
#include "tools/audio/clips.h"

#include <algorithm>

#include "tools/audio/effects.h"
#include "tools/audio/music.h"

namespace vantrell::audiotool {

namespace {

const EffectRecipe* FindEffect(std::string_view name) {
  for (const EffectRecipe& recipe : Effects()) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

const TrackScore* FindTrack(std::string_view name) {
  for (const TrackScore& score : Tracks()) {
    if (score.name == name) return &score;
  }
  return nullptr;
}

}  // namespace

// Effects come first, then tracks, each in its list's order.
std::vector<std::string_view> ClipNames() {
  std::vector<std::string_view> names;
  for (const EffectRecipe& recipe : Effects()) names.push_back(recipe.name);
  for (const TrackScore& score : Tracks()) names.push_back(score.name);
  return names;
}

bool IsClip(std::string_view name) {
  return FindEffect(name) || FindTrack(name);
}

std::string_view ClipExtension(std::string_view name) {
  // Any name that is not a track gets "wav", unknown names included.
  return FindTrack(name) ? "ogg" : "wav";
}

bool RenderClipToFile(std::string_view name, const std::filesystem::path& path,
                      std::string& error) {
  // Effects are searched first, so a name shared with a track is rendered as an effect.
  if (const EffectRecipe* recipe = FindEffect(name)) {
    return WriteFile(path, EncodeWav(RenderEffect(*recipe), recipe->format), error);
  }
  if (const TrackScore* score = FindTrack(name)) {
    const std::vector<std::uint8_t> bytes = EncodeTrack(*score, RenderTrack(*score));
    // An empty encoding counts as the encoder's failure, and nothing is written.
    if (bytes.empty()) {
      error = "the Vorbis encoder refused " + std::string(name);
      return false;
    }
    return WriteFile(path, bytes, error);
  }
  error = "no clip is called " + std::string(name);
  return false;
}

}  // namespace vantrell::audiotool
