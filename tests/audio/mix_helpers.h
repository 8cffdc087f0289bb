// Listening to a mixer in a test: pull frames as the audio thread would.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/mixer.h"

namespace vantrell::audio::testing {

inline std::vector<float> MixFrames(Mixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * MixChannels, 0.5f);  // not silent, so a missed write shows
  mixer.Mix(out);
  return out;
}

inline bool IsSilent(const std::vector<float>& samples) {
  for (float s : samples) {
    if (s != 0.0f) return false;
  }
  return true;
}

inline float Left(const std::vector<float>& stereo, std::size_t frame) {
  return stereo[frame * MixChannels];
}

inline float Right(const std::vector<float>& stereo, std::size_t frame) {
  return stereo[frame * MixChannels + 1];
}

}  // namespace vantrell::audio::testing
