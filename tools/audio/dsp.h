// The building blocks every effect and instrument is made of: a seeded random
// source, oscillators, envelopes, filters and a small room.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrell::audiotool {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;

// The same seed always gives the same sounds, on every machine, so the
// standard library's distributions (whose algorithms vary) are not used.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // 0 <= x < 1
  double Bipolar();  // -1 <= x < 1
  int Range(int lowest, int highest);
  bool Chance(double probability) { return Uniform() < probability; }

 private:
  std::uint64_t state_;
};

double MidiToHz(double note);
double DbToGain(double decibels);
double Clamp01(double x);
double Lerp(double a, double b, double t);
// Interpolates on a logarithmic scale: right for frequencies.
double ExpLerp(double a, double b, double t);
double SoftClip(double x);  // a gentle saturation that never leaves -1..1

// Waveforms over a phase in [0, 1). The band-limited ones take the phase step
// so their edges do not alias.
double SineWave(double phase);
double TriangleWave(double phase);
double SawWave(double phase, double step);
double PulseWave(double phase, double step, double width);

// Keeps a phase in [0, 1) while it advances by hz / rate per sample.
class Phase {
 public:
  explicit Phase(double start = 0.0) : value_(start) {}
  double value() const { return value_; }
  double step() const { return step_; }
  double Advance(double hz, double rate);

 private:
  double value_;
  double step_ = 0.0;
};

struct AdsrShape {
  double attack = 0.01;  // seconds, linear rise
  double decay = 0.1;    // seconds to fall most of the way to sustain
  double sustain = 1.0;  // level while held
  double release = 0.1;  // seconds to fall most of the way to silence
};

// Attack, decay, sustain, release, stepped per sample; the gate closes after
// the held time.
class Envelope {
 public:
  Envelope(const AdsrShape& shape, double heldSeconds, double rate);
  double Next();
  // Samples until the release has fallen below hearing.
  static double TotalSeconds(const AdsrShape& shape, double heldSeconds);

 private:
  AdsrShape shape_;
  double rate_;
  std::int64_t heldSamples_;
  std::int64_t position_ = 0;
  double level_ = 0.0;
  double decayCoefficient_;
  double releaseCoefficient_;
};

// Zero-delay state-variable filter: low, band and high pass at once.
class StateVariableFilter {
 public:
  struct Outputs {
    double low, band, high;
  };
  void Set(double cutoffHz, double resonance, double rate);
  Outputs Process(double x);
  double Low(double x) { return Process(x).low; }
  double Band(double x) { return Process(x).band; }
  double High(double x) { return Process(x).high; }

 private:
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.0;
  double s1_ = 0.0, s2_ = 0.0;
};

class OnePoleLowPass {
 public:
  void Set(double cutoffHz, double rate);
  double Process(double x);

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

class OnePoleHighPass {
 public:
  void Set(double cutoffHz, double rate) { lowPass_.Set(cutoffHz, rate); }
  double Process(double x) { return x - lowPass_.Process(x); }

 private:
  OnePoleLowPass lowPass_;
};

struct RoomShape {
  double size = 0.8;     // 0..1, how long the tail rings
  double damping = 0.4;  // 0..1, how fast the highs die
  double width = 1.0;    // 0 mono tail .. 1 fully decorrelated sides
  double preDelaySeconds = 0.02;
};

// A parallel-comb, serial-allpass room in the classic arrangement, tuned
// per channel so the two sides decorrelate.
class Room {
 public:
  Room(const RoomShape& shape, double rate);
  ~Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  // Adds the room's answer to a mono send into left and right.
  void Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right);

 private:
  struct Channel;
  RoomShape shape_;
  double rate_;
  std::unique_ptr<Channel> left_;
  std::unique_ptr<Channel> right_;
};

}  // namespace vantrell::audiotool
