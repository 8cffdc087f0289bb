/*
 * Building blocks for the synthesizer. Oscillators take a phase in [0, 1) from Phase::Advance, and
 * saw and pulse soften their jumps with a polynomial correction sized by that phase step. The
 * envelope and filters are stepped one sample per call. The room reverb feeds comb and all-pass
 * delay lines for each stereo channel.
 */
#include "tools/audio/dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrell::audiotool {

namespace {

constexpr double MidiA4 = 69.0;
constexpr double HzA4 = 440.0;
constexpr double SemitonesPerOctave = 12.0;
// An exponential segment counts as finished once it is this far down (-60 dB).
constexpr double InaudibleLevel = 0.001;

}  // namespace

std::uint64_t Random::Next() {
  // splitmix64: tiny, fast and well mixed.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::Uniform() {
  constexpr double TwoToMinus53 = 1.0 / 9007199254740992.0;
  return static_cast<double>(Next() >> 11) * TwoToMinus53;
}

double Random::Bipolar() {
  return 2.0 * Uniform() - 1.0;
}

int Random::Range(int lowest, int highest) {
  // Both ends are included: Range(1, 6) adds 1 to Next() % 6.
  const auto span = static_cast<std::uint64_t>(highest - lowest + 1);
  return lowest + static_cast<int>(Next() % span);
}

double MidiToHz(double note) {
  // Note 69 gives 440 Hz, and each 12 notes double it, so note 81 gives 880 Hz.
  return HzA4 * std::pow(2.0, (note - MidiA4) / SemitonesPerOctave);
}

double DbToGain(double decibels) {
  return std::pow(10.0, decibels / 20.0);
}
double Clamp01(double x) {
  return std::clamp(x, 0.0, 1.0);
}
double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
double ExpLerp(double a, double b, double t) {
  // Geometric: from 100 to 400, t = 0.5 gives 200. `a` must be nonzero.
  return a * std::pow(b / a, t);
}
double SoftClip(double x) {
  return std::tanh(x);
}

double SineWave(double phase) {
  return std::sin(TwoPi * phase);
}

double TriangleWave(double phase) {
  return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

namespace {

// The polynomial correction that rounds off a jump at phase 0.
double BandLimitStep(double phase, double step) {
  // Just after the jump, t runs from 0 to 1 and the result from -1 to 0. Just before it, t runs
  // from -1 to 0 and the result (t + 1)^2 from 0 to 1.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double SawWave(double phase, double step) {
  // The naive ramp leaps from +1 to -1 at phase 0. Subtracting the correction pulls both sides to
  // 0 there: at phase 0, -1 - (-1) = 0.
  return 2.0 * phase - 1.0 - BandLimitStep(phase, step);
}

double PulseWave(double phase, double step, double width) {
  // The falling edge sits at `width`, so the same correction is applied to the phase measured from
  // there, with the opposite sign.
  double falling = phase - width;
  if (falling < 0.0) falling += 1.0;
  const double naive = phase < width ? 1.0 : -1.0;
  return naive + BandLimitStep(phase, step) - BandLimitStep(falling, step);
}

double Phase::Advance(double hz, double rate) {
  const double current = value_;
  // Capped at half a cycle per sample: 441 Hz at 44100 Hz steps 0.01. The returned phase is the
  // one before the step.
  step_ = std::min(hz / rate, 0.5);
  value_ += step_;
  value_ -= std::floor(value_);
  return current;
}

Envelope::Envelope(const AdsrShape& shape, double heldSeconds, double rate)
    : shape_(shape),
      rate_(rate),
      heldSamples_(static_cast<std::int64_t>(heldSeconds * rate)),
      decayCoefficient_(std::pow(InaudibleLevel, 1.0 / std::max(1.0, shape.decay * rate))),
      releaseCoefficient_(std::pow(InaudibleLevel, 1.0 / std::max(1.0, shape.release * rate))) {}

double Envelope::Next() {
  const double attackSamples = std::max(1.0, shape_.attack * rate_);
  if (position_ < heldSamples_) {
    if (position_ < attackSamples) {
      // A linear ramp to 1 across the attack, and max keeps an already higher level from dropping.
      // A note held shorter than its attack is released from wherever the ramp got to.
      level_ = std::max(level_, (position_ + 1) / attackSamples);
    } else {
      // Each sample shrinks the gap to sustain by the decay coefficient, leaving a thousandth of
      // it after decay * rate samples, for example 4410 samples for 0.1 s at 44100 Hz.
      level_ = shape_.sustain + (level_ - shape_.sustain) * decayCoefficient_;
    }
  } else {
    level_ *= releaseCoefficient_;
  }
  ++position_;
  return level_;
}

double Envelope::TotalSeconds(const AdsrShape& shape, double heldSeconds) {
  return heldSeconds + shape.release;
}

void StateVariableFilter::Set(double cutoffHz, double resonance, double rate) {
  const double nyquistGuard = 0.49 * rate;
  // The cutoff is kept between 10 Hz and 0.49 of the rate, so tan stays finite; it would not at
  // half the rate.
  const double g = std::tan(Pi * std::clamp(cutoffHz, 10.0, nyquistGuard) / rate);
  // resonance 0 is a gentle Q of 0.5; towards 1 the filter rings.
  k_ = 2.0 - 1.96 * Clamp01(resonance);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(double x) {
  const double v3 = x - s2_;
  const double v1 = a1_ * s1_ + a2_ * v3;
  const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  // Low-pass, band-pass and high-pass, in that order.
  return {v2, v1, x - k_ * v1 - v2};
}

void OnePoleLowPass::Set(double cutoffHz, double rate) {
  // 1000 Hz at 44100 Hz gives 1 - exp(-0.1425), so each sample closes about 0.133 of the gap.
  coefficient_ = 1.0 - std::exp(-TwoPi * cutoffHz / rate);
}

double OnePoleLowPass::Process(double x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

namespace {

// Delay lengths in samples at 44100 Hz, mutually prime so the echoes never
// line up into a buzz.
constexpr std::array<int, 8> CombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> AllpassLengths = {556, 441, 341, 225};
constexpr int RightChannelOffset = 23;
constexpr double ReferenceRate = 44100.0;
constexpr double AllpassFeedback = 0.5;
constexpr double CombInputScale = 0.015;

class DelayLine {
 public:
  explicit DelayLine(int length) : buffer_(std::max(1, length), 0.0f) {}
  float Read() const { return buffer_[index_]; }
  void Write(float x) {
    buffer_[index_] = x;
    index_ = (index_ + 1) % buffer_.size();
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

}  // namespace

struct Room::Channel {
  struct Comb {
    DelayLine line;
    float filtered = 0.0f;
  };
  std::vector<Comb> combs;
  std::vector<DelayLine> allpasses;

  Channel(int offset, double scale) {
    for (int length : CombLengths) {
      // Lengths scale with the rate: 1116 becomes 1214 at 48000 Hz. The right channel first adds
      // 23 to each length, so its echoes fall apart from the left's.
      combs.push_back({DelayLine(static_cast<int>((length + offset) * scale))});
    }
    for (int length : AllpassLengths) {
      allpasses.emplace_back(static_cast<int>((length + offset) * scale));
    }
  }

  float Process(float input, float feedback, float damping) {
    float sum = 0.0f;
    for (Comb& comb : combs) {
      const float out = comb.line.Read();
      // Each comb low-passes its own feedback, so more damping darkens the tail.
      comb.filtered = out * (1.0f - damping) + comb.filtered * damping;
      comb.line.Write(input + comb.filtered * feedback);
      sum += out;
    }
    for (DelayLine& allpass : allpasses) {
      const float delayed = allpass.Read();
      allpass.Write(sum + delayed * static_cast<float>(AllpassFeedback));
      sum = delayed - sum;
    }
    return sum;
  }
};

Room::Room(const RoomShape& shape, double rate)
    : shape_(shape),
      rate_(rate),
      left_(std::make_unique<Channel>(0, rate / ReferenceRate)),
      right_(std::make_unique<Channel>(RightChannelOffset, rate / ReferenceRate)) {}

// Defaulted here, where Channel is a complete type, so the unique_ptr members can destroy it.
Room::~Room() = default;

void Room::Process(const std::vector<float>& send, std::vector<float>& left,
                   std::vector<float>& right) {
  // Size maps feedback to 0.7 .. 0.98, and damping maps to 0 .. 0.4. Width 1 keeps the channels
  // apart, and width 0 mixes them half and half.
  const auto feedback = static_cast<float>(0.7 + 0.28 * Clamp01(shape_.size));
  const auto damping = static_cast<float>(0.4 * Clamp01(shape_.damping));
  const auto preDelay = static_cast<std::size_t>(shape_.preDelaySeconds * rate_);
  const double direct = 0.5 + 0.5 * Clamp01(shape_.width);
  const double cross = 1.0 - direct;
  const std::size_t frames = std::min({send.size(), left.size(), right.size()});
  // The reverb is added onto left and right rather than written over them. The first preDelay
  // frames get none, and the delay lines' state carries into the next call.
  for (std::size_t i = preDelay; i < frames; ++i) {
    const auto input = static_cast<float>(send[i - preDelay] * CombInputScale);
    const double l = left_->Process(input, feedback, damping);
    const double r = right_->Process(input, feedback, damping);
    left[i] += static_cast<float>(direct * l + cross * r);
    right[i] += static_cast<float>(direct * r + cross * l);
  }
}

}  // namespace vantrell::audiotool
