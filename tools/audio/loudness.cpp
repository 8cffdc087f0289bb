#include "tools/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantrell::audiotool {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The meter's fixed offset, so a full-scale 1 kHz sine in one channel reads
// -3.01 LUFS.
constexpr double LufsOffset = -0.691;
constexpr double WindowSeconds = 0.4;
constexpr double MomentaryHopSeconds = 0.01;
constexpr double GatingHopSeconds = 0.1;
constexpr double AbsoluteGateLufs = -70.0;
constexpr double RelativeGateLu = -10.0;

// The two stages of the K filter (a high shelf for the head, a high pass for
// the ear), given as analogue prototypes so they fit any sample rate.
constexpr double ShelfHz = 1681.974450955533, ShelfGainDb = 3.999843853973347;
constexpr double ShelfQ = 0.7071752369554196, ShelfBandExponent = 0.4996667741545416;
constexpr double HighPassHz = 38.13547087602444, HighPassQ = 0.5003270373238773;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

Biquad Shelf(int rate) {
  const double k = std::tan(Pi * ShelfHz / rate);
  const double vh = std::pow(10.0, ShelfGainDb / 20.0);
  const double vb = std::pow(vh, ShelfBandExponent);
  const double a0 = 1.0 + k / ShelfQ + k * k;
  return {(vh + vb * k / ShelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
          (vh - vb * k / ShelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
          (1.0 - k / ShelfQ + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double k = std::tan(Pi * HighPassHz / rate);
  const double a0 = 1.0 + k / HighPassQ + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / HighPassQ + k * k) / a0};
}

// The K-weighted power, summed over the channels, of every stretch of
// `step` frames, in order; a last stretch that is cut short counts as far as
// it goes.
std::vector<double> StepPowers(const LoudnessInput& input, std::size_t step) {
  const auto channels = static_cast<std::size_t>(std::max(1, input.channels));
  const std::size_t frames = input.samples.size() / channels;
  std::vector<Biquad> shelves(channels, Shelf(input.rate));
  std::vector<Biquad> highPasses(channels, HighPass(input.rate));
  std::vector<double> sums;
  sums.reserve(frames / step + 1);
  for (std::size_t first = 0; first < frames; first += step) {
    double sum = 0.0;
    for (std::size_t i = first; i < std::min(frames, first + step); ++i) {
      for (std::size_t c = 0; c < channels; ++c) {
        const double weighted =
            highPasses[c].Process(shelves[c].Process(input.samples[i * channels + c]));
        sum += weighted * weighted;
      }
    }
    sums.push_back(sum);
  }
  return sums;
}

double ToLufs(double meanPower) {
  return meanPower > 0.0 ? std::max(SilentLufs, LufsOffset + 10.0 * std::log10(meanPower))
                         : SilentLufs;
}

// Mean power of every window of the given hop (a whole share of the
// window); a sound shorter than one window gives one window, padded with
// silence.
std::vector<double> WindowPowers(const LoudnessInput& input, double hopSeconds) {
  const auto window = static_cast<std::size_t>(std::lround(WindowSeconds * input.rate));
  const auto hop = std::max<std::size_t>(1, std::lround(hopSeconds * input.rate));
  const std::size_t hopsPerWindow = std::max<std::size_t>(1, window / hop);
  const std::vector<double> steps = StepPowers(input, hop);
  const auto windowFrames = static_cast<double>(hop * hopsPerWindow);
  std::vector<double> powers;
  if (steps.size() <= hopsPerWindow) {
    double sum = 0.0;
    for (double step : steps) sum += step;
    powers.push_back(sum / windowFrames);
    return powers;
  }
  double sum = 0.0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    sum += steps[k];
    if (k >= hopsPerWindow) sum -= steps[k - hopsPerWindow];
    if (k + 1 >= hopsPerWindow) powers.push_back(std::max(0.0, sum) / windowFrames);
  }
  return powers;
}

double MeanAbove(const std::vector<double>& powers, double gateLufs) {
  double sum = 0.0;
  std::size_t count = 0;
  for (double power : powers) {
    if (ToLufs(power) <= gateLufs) continue;
    sum += power;
    ++count;
  }
  return count ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace

double MaxMomentaryLufs(const LoudnessInput& input) {
  const std::vector<double> powers = WindowPowers(input, MomentaryHopSeconds);
  return ToLufs(*std::max_element(powers.begin(), powers.end()));
}

double IntegratedLufs(const LoudnessInput& input) {
  const std::vector<double> powers = WindowPowers(input, GatingHopSeconds);
  const double ungated = ToLufs(MeanAbove(powers, AbsoluteGateLufs));
  return ToLufs(MeanAbove(powers, std::max(AbsoluteGateLufs, ungated + RelativeGateLu)));
}

}  // namespace vantrell::audiotool
