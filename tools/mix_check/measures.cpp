/*
 * Reads numbers off a rendered Mix: sample peaks, the frame of the loudest sample, the peak of two
 * mixes summed, loudness through the audiotool loudness functions, and the share of dropouts in a
 * held sound. Each reader except LoudestFrame and PeakOfSumDbfs narrows the mix to a Stretch
 * through SamplesOf, and every level in dB passes through DbOf.
 */
#include "tools/mix_check/measures.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "tools/audio/loudness.h"

namespace vantrell::mixcheck {

namespace {

// The floor that DbOf holds every level to, so silence reads as a finite number.
constexpr double SilenceDbfs = -120.0;
// A gap: a stretch of a few milliseconds well under the sound's own level,
// where a held sound drops out before its next restart.
constexpr double GapBlockSeconds = 0.005;
// 10 dB in power is a factor of ten, so the gate below is a tenth of the mean block power.
constexpr double GapDepthDb = 10.0;

std::span<const float> SamplesOf(const Mix& mix, Stretch stretch) {
  // The end is clamped to the mix first and then the start to the end, so a stretch past the end
  // reads fewer samples and a reversed stretch reads none.
  const std::size_t end = std::min(stretch.end, mix.Frames());
  const std::size_t first = std::min(stretch.first, end);
  return std::span<const float>(mix.samples)
      .subspan(first * audio::MixChannels, (end - first) * audio::MixChannels);
}

// Hands the clamped samples to the loudness functions together with the mix's channel count and
// rate.
audiotool::LoudnessInput InputOf(const Mix& mix, Stretch stretch) {
  return {SamplesOf(mix, stretch), audio::MixChannels, audio::MixRate};
}

}  // namespace

// For example, an amplitude of 0.5 gives about -6.0 dBFS, and 1e-7 would give -140, which is held
// at -120; zero or a negative amplitude gives -120 straight away.
double DbOf(double amplitude) {
  return amplitude > 0.0 ? std::max(SilenceDbfs, 20.0 * std::log10(amplitude)) : SilenceDbfs;
}

double PeakDbfs(const Mix& mix, Stretch stretch) {
  double peak = 0.0;
  for (float s : SamplesOf(mix, stretch)) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return DbOf(peak);
}

// Of equal peaks, max_element keeps the first; dividing its sample index by the channel count
// gives its frame, whichever channel it lies in. An empty mix gives frame 0.
std::size_t LoudestFrame(const Mix& mix) {
  const auto loudest =
      std::max_element(mix.samples.begin(), mix.samples.end(),
                       [](float a, float b) { return std::fabs(a) < std::fabs(b); });
  return static_cast<std::size_t>(loudest - mix.samples.begin()) / audio::MixChannels;
}

// `at` counts frames, so it is scaled to an interleaved sample index; past the end of `base` the
// base counts as silence. Nothing is clamped, so two samples of 0.8 read as 1.6, about +4.1 dBFS.
double PeakOfSumDbfs(const Mix& base, std::size_t at, const Mix& added) {
  const std::size_t first = at * audio::MixChannels;
  double peak = 0.0;
  for (std::size_t i = 0; i < added.samples.size(); ++i) {
    const double under = first + i < base.samples.size() ? base.samples[first + i] : 0.0;
    peak = std::max(peak, std::fabs(under + added.samples[i]));
  }
  return DbOf(peak);
}

double MomentaryLufs(const Mix& mix, Stretch stretch) {
  return audiotool::MaxMomentaryLufs(InputOf(mix, stretch));
}

double IntegratedLufs(const Mix& mix, Stretch stretch) {
  return audiotool::IntegratedLufs(InputOf(mix, stretch));
}

double GapsPercent(const Mix& mix, Stretch stretch) {
  const std::span<const float> samples = SamplesOf(mix, stretch);
  // Blocks are whole frames in both channels; a trailing part block is left out.
  const auto blockSamples =
      static_cast<std::size_t>(GapBlockSeconds * audio::MixRate) * audio::MixChannels;
  std::vector<double> powers;
  for (std::size_t at = 0; at + blockSamples <= samples.size(); at += blockSamples) {
    double sum = 0.0;
    for (std::size_t i = at; i < at + blockSamples; ++i) sum += samples[i] * samples[i];
    powers.push_back(sum / static_cast<double>(blockSamples));
  }
  // A stretch shorter than one block reports no gaps.
  if (powers.empty()) return 0.0;
  double mean = 0.0;
  for (double power : powers) mean += power / static_cast<double>(powers.size());
  // The gate is set against the mean power of all blocks, not against the loudest block: a mean of
  // 0.01 gives a gate of 0.001.
  const double gate = mean * std::pow(10.0, -GapDepthDb / 10.0);
  const auto gaps = std::count_if(powers.begin(), powers.end(), [&](double p) { return p < gate; });
  // For example, 3 of 150 blocks under the gate give 2.0 per cent.
  return 100.0 * static_cast<double>(gaps) / static_cast<double>(powers.size());
}

}  // namespace vantrell::mixcheck
