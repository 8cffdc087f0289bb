// A sound held whole in the mix format, as the WAV clips are: short enough
// that converting once at load beats converting on every play.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/voice.h"

namespace vantrell::audio {

class Clip final : public Voice {
 public:
  // `stereo` is interleaved left, right at the mix rate.
  explicit Clip(std::vector<float> stereo) : samples_(std::move(stereo)) {}

  void Rewind() override { next_ = 0; }
  bool MixInto(std::span<float> out, float gain) override;

 private:
  std::vector<float> samples_;
  std::size_t next_ = 0;  // index into samples_, always at a frame's left sample
};

}  // namespace vantrell::audio
