#include "platform/audio/resample.h"

#include <algorithm>
#include <cstdint>

#include "platform/audio/mixer.h"

namespace vantrell::audio {
namespace {

// Catmull-Rom: a cubic through the two frames around the point that also
// follows the slope of their neighbours, which keeps far more of a clip's
// treble than a straight line between two frames would.
float CatmullRom(float before, float from, float to, float after, float t) {
  const float a = -0.5f * before + 1.5f * from - 1.5f * to + 0.5f * after;
  const float b = before - 2.5f * from + 2.0f * to - 0.5f * after;
  const float c = -0.5f * before + 0.5f * to;
  return ((a * t + b) * t + c) * t + from;
}

// The clip's sample at a frame index. Beyond its ends the clip goes on in a
// straight line from its two outermost frames, so the first and last frames
// are bent no more than the ones between.
float SampleAt(std::span<const float> stereo, std::int64_t frame, int channel) {
  const std::int64_t lastFrame = static_cast<std::int64_t>(stereo.size() / MixChannels) - 1;
  auto sample = [&](std::int64_t at) {
    return stereo[static_cast<std::size_t>(at * MixChannels + channel)];
  };
  if (frame >= 0 && frame <= lastFrame) return sample(frame);
  if (lastFrame == 0) return sample(0);
  const std::int64_t edge = frame < 0 ? 0 : lastFrame;
  const std::int64_t inner = frame < 0 ? 1 : lastFrame - 1;
  const auto distance = static_cast<float>(frame < 0 ? -frame : frame - lastFrame);
  return sample(edge) + (sample(edge) - sample(inner)) * distance;
}

}  // namespace

std::vector<float> ResampleToMixRate(std::span<const float> stereo, int sourceRate) {
  const std::int64_t sourceFrames = static_cast<std::int64_t>(stereo.size() / MixChannels);
  if (sourceFrames == 0 || sourceRate <= 0) return {};
  const std::int64_t outFrames = (sourceFrames * MixRate + sourceRate - 1) / sourceRate;
  std::vector<float> out(static_cast<std::size_t>(outFrames * MixChannels));
  for (std::int64_t frame = 0; frame < outFrames; ++frame) {
    // Exact rational position, so a long clip does not drift.
    const std::int64_t scaled = frame * sourceRate;
    const std::int64_t whole = scaled / MixRate;
    const float t = static_cast<float>(static_cast<double>(scaled % MixRate) / MixRate);
    for (int channel = 0; channel < MixChannels; ++channel) {
      out[static_cast<std::size_t>(frame * MixChannels + channel)] =
          CatmullRom(SampleAt(stereo, whole - 1, channel), SampleAt(stereo, whole, channel),
                     SampleAt(stereo, whole + 1, channel), SampleAt(stereo, whole + 2, channel), t);
    }
  }
  return out;
}

}  // namespace vantrell::audio
