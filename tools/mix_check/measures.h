// What the mix check reads off a rendered mix.
#pragma once

#include <cstddef>

#include "tools/mix_check/scene.h"

namespace vantrell::mixcheck {

// A stretch of a mix, by frame.
struct Stretch {
  std::size_t first = 0;
  std::size_t end = 0;  // one past the last frame
};

double DbOf(double amplitude);
double PeakDbfs(const Mix& mix, Stretch stretch);
std::size_t LoudestFrame(const Mix& mix);
// The peak of two mixes sounding together, `added` starting at frame `at` of
// `base`. The mixer adds its voices and then holds the sum to full scale;
// this reads the sum before any holding, so it shows how far past full
// scale it would go.
double PeakOfSumDbfs(const Mix& base, std::size_t at, const Mix& added);
double MomentaryLufs(const Mix& mix, Stretch stretch);
double IntegratedLufs(const Mix& mix, Stretch stretch);
// How often a sound that should hold steady drops out: the share, in per
// cent, of 5 ms blocks of the stretch that lie 10 dB or more under its mean.
double GapsPercent(const Mix& mix, Stretch stretch);

}  // namespace vantrell::mixcheck
