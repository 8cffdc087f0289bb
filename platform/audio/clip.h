// A sound held whole in the mix format, as the WAV clips are: short enough
// that converting once at load beats converting on every play.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/voice.h"

namespace vantrell::audio {

class Clip final : public Voice {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;

  // `stereo` is interleaved left, right at the mix rate; it may be shared
  // with other plays of the same clip.
  explicit Clip(Samples stereo) : samples_(std::move(stereo)) {}
  explicit Clip(std::vector<float> stereo)
      : Clip(std::make_shared<const std::vector<float>>(std::move(stereo))) {}

  void Rewind() override { next_ = 0; }
  bool MixInto(std::span<float> out, float gain) override;

 private:
  Samples samples_;
  std::size_t next_ = 0;  // index into the samples, always at a frame's left sample
};

}  // namespace vantrell::audio
