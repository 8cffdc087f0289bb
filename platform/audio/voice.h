// One loaded sound as the mixer sees it: something that can add its next
// frames into the mix and start over from its first frame.
#pragma once

#include <cstdint>
#include <span>

namespace vantrell::audio {

// Every decoder hands over 16-bit samples; this is the one scale that turns
// them into the mix's -1..1 floats, so a streamed track and a whole decode of
// it come out alike.
inline float PcmToFloat(std::int16_t sample) {
  return static_cast<float>(sample) / 32768.0f;
}

class Voice {
 public:
  virtual ~Voice() = default;

  // Back to the first frame, so the next frames mixed are the sound's start.
  virtual void Rewind() = 0;

  // Adds the next frames, times gain, to interleaved stereo `out`. Returns
  // false once the sound has given its last frame: the rest of `out` is left
  // as it was.
  virtual bool MixInto(std::span<float> out, float gain) = 0;
};

}  // namespace vantrell::audio
