// Loudness as a listener hears it: K-weighted mean square in LUFS, the way
// broadcast meters measure it, so a bright clip counts louder than a dull one
// of the same peak. Both the synthesizer (to level what it renders) and the
// mix check (to judge what the game plays) measure with this one meter.
#pragma once

#include <span>

namespace vantrell::audiotool {

// What silence measures as: far below anything that can be heard.
inline constexpr double SilentLufs = -120.0;

// Interleaved samples with `channels` channels at `rate` Hz. Every channel
// counts with weight 1, as the left and right of a stereo mix do.
struct LoudnessInput {
  std::span<const float> samples;
  int channels;
  int rate;
};

// The loudest 400 ms window (momentary loudness), stepped every 10 ms. A
// sound shorter than the window is measured as the window sees it: a click
// measures quieter than a held note of the same level.
double MaxMomentaryLufs(const LoudnessInput& input);

// The whole sound's loudness with the usual gates (blocks under -70 LUFS, and
// blocks 10 LU under the first estimate, are left out), so pauses in a piece
// of music do not lower it.
double IntegratedLufs(const LoudnessInput& input);

}  // namespace vantrell::audiotool
