/*
 * Adds a clip's shared samples into the mix from where the last call stopped.
 */
#include "platform/audio/clip.h"

#include <algorithm>

namespace vantrell::audio {

bool Clip::MixInto(std::span<float> out, float gain) {
  const std::vector<float>& samples = *samples_;
  const std::size_t count = std::min(out.size(), samples.size() - next_);
  const float* source = samples.data() + next_;
  for (std::size_t i = 0; i < count; ++i) out[i] += source[i] * gain;
  next_ += count;
  // False once every sample has been mixed; Mixer::Mix then marks the slot as not playing.
  return next_ < samples.size();
}

}  // namespace vantrell::audio
