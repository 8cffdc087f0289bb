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

// Running sums of the K-weighted power, summed over the channels, so that
// any window's mean is one subtraction.
std::vector<double> PowerPrefix(const LoudnessInput& input) {
  const auto channels = static_cast<std::size_t>(std::max(1, input.channels));
  const std::size_t frames = input.samples.size() / channels;
  std::vector<double> prefix(frames + 1, 0.0);
  std::vector<Biquad> shelves(channels, Shelf(input.rate));
  std::vector<Biquad> highPasses(channels, HighPass(input.rate));
  for (std::size_t i = 0; i < frames; ++i) {
    double power = 0.0;
    for (std::size_t c = 0; c < channels; ++c) {
      const double weighted =
          highPasses[c].Process(shelves[c].Process(input.samples[i * channels + c]));
      power += weighted * weighted;
    }
    prefix[i + 1] = prefix[i] + power;
  }
  return prefix;
}

double ToLufs(double meanPower) {
  return meanPower > 0.0 ? std::max(SilentLufs, LufsOffset + 10.0 * std::log10(meanPower))
                         : SilentLufs;
}

// Mean power of every window of the given hop; a sound shorter than one
// window gives one window, padded with silence.
std::vector<double> WindowPowers(const LoudnessInput& input, double hopSeconds) {
  const std::vector<double> prefix = PowerPrefix(input);
  const std::size_t frames = prefix.size() - 1;
  const auto window = static_cast<std::size_t>(std::lround(WindowSeconds * input.rate));
  const auto hop = std::max<std::size_t>(1, std::lround(hopSeconds * input.rate));
  std::vector<double> powers;
  if (frames <= window) {
    powers.push_back(prefix[frames] / static_cast<double>(window));
    return powers;
  }
  for (std::size_t start = 0; start + window <= frames; start += hop) {
    powers.push_back((prefix[start + window] - prefix[start]) / static_cast<double>(window));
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
