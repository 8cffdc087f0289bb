#include "platform/audio/clip.h"

#include <algorithm>

namespace vantrell::audio {

bool Clip::MixInto(std::span<float> out, float gain) {
  const std::size_t count = std::min(out.size(), samples_.size() - next_);
  const float* source = samples_.data() + next_;
  for (std::size_t i = 0; i < count; ++i) out[i] += source[i] * gain;
  next_ += count;
  return next_ < samples_.size();
}

}  // namespace vantrell::audio
