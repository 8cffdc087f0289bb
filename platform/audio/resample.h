// Bringing a clip recorded at a lower rate up to the mix rate.
#pragma once

#include <span>
#include <vector>

namespace vantrell::audio {

// Interleaved stereo at `sourceRate` in, interleaved stereo at MixRate out.
// The result lasts as long as the source, rounded up to a whole frame, so the
// clip's last frames are never cut.
std::vector<float> ResampleToMixRate(std::span<const float> stereo, int sourceRate);

}  // namespace vantrell::audio
