#include "tools/audio/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrell::audiotool {

namespace {

enum class Engine { Subtractive, Formant, Fm, Plucked };

struct Patch {
  Engine engine;
  double saw, pulse, pulseWidth, triangle, sub, noise;  // oscillator mix
  int unison;
  double detuneCents;
  double cutoffHz, envelopeOctaves, keyTrack, resonance;
  AdsrShape amp;
  AdsrShape filter;
  double vibratoCents, vibratoHz, vibratoDelay;
  double drive;  // 0 clean
  double fmRatio, fmIndex, fmIndexDecay;
  double level;
};

// Indexed by Voice.
constexpr std::array<Patch, 17> Patches = {{
    // WarmPad
    {Engine::Subtractive, 1.0, 0.0, 0.5, 0.0, 0.3, 0.0, 3, 12.0, 1300.0, 0.5, 0.3, 0.1,
     {0.9, 1.5, 0.85, 1.6}, {1.2, 2.0, 0.6, 1.5}, 4.0, 0.25, 0.0, 0.0, 0, 0, 0, 0.5},
    // GlassPad
    {Engine::Subtractive, 0.6, 0.6, 0.25, 0.0, 0.0, 0.0, 3, 9.0, 2600.0, 0.4, 0.2, 0.15,
     {1.3, 2.0, 0.8, 2.4}, {1.5, 2.0, 0.5, 2.0}, 5.0, 0.3, 0.0, 0.0, 0, 0, 0, 0.45},
    // DarkPad
    {Engine::Subtractive, 1.0, 0.0, 0.5, 0.0, 0.5, 0.0, 3, 8.0, 650.0, 0.6, 0.2, 0.2,
     {1.6, 2.0, 0.9, 2.6}, {2.0, 3.0, 0.5, 2.0}, 3.0, 0.2, 0.0, 0.0, 0, 0, 0, 0.55},
    // Choir
    {Engine::Formant, 1.0, 0.0, 0.5, 0.0, 0.0, 0.02, 3, 11.0, 3200.0, 0.0, 0.0, 0.0,
     {0.7, 1.0, 0.9, 1.3}, {0.1, 0.1, 1.0, 0.1}, 10.0, 5.0, 0.35, 0.0, 0, 0, 0, 0.9},
    // Strings
    {Engine::Subtractive, 1.0, 0.0, 0.5, 0.0, 0.0, 0.0, 3, 9.0, 2800.0, 0.3, 0.4, 0.05,
     {0.35, 1.0, 0.9, 0.8}, {0.4, 1.0, 0.7, 0.8}, 12.0, 5.5, 0.25, 0.0, 0, 0, 0, 0.6},
    // SubBass
    {Engine::Subtractive, 0.12, 0.0, 0.5, 1.0, 0.25, 0.0, 1, 0.0, 900.0, 0.0, 0.0, 0.0,
     {0.006, 0.3, 0.95, 0.12}, {0.01, 0.1, 1.0, 0.1}, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0.9},
    // RoundBass
    {Engine::Subtractive, 1.0, 0.0, 0.5, 0.0, 0.3, 0.0, 1, 0.0, 380.0, 2.0, 0.2, 0.2,
     {0.004, 0.3, 0.8, 0.1}, {0.002, 0.16, 0.1, 0.1}, 0.0, 0.0, 0.0, 0.3, 0, 0, 0, 0.75},
    // AcidBass
    {Engine::Subtractive, 1.0, 0.0, 0.5, 0.0, 0.15, 0.0, 1, 0.0, 260.0, 3.3, 0.3, 0.72,
     {0.003, 0.25, 0.7, 0.07}, {0.001, 0.17, 0.0, 0.1}, 0.0, 0.0, 0.0, 1.6, 0, 0, 0, 0.55},
    // GrowlBass
    {Engine::Subtractive, 1.0, 0.8, 0.5, 0.0, 0.25, 0.0, 2, 14.0, 330.0, 2.6, 0.3, 0.45,
     {0.003, 0.3, 0.8, 0.08}, {0.002, 0.22, 0.15, 0.1}, 0.0, 0.0, 0.0, 2.5, 0, 0, 0, 0.5},
    // SawLead
    {Engine::Subtractive, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 2, 8.0, 2000.0, 1.4, 0.5, 0.25,
     {0.01, 0.4, 0.8, 0.25}, {0.005, 0.3, 0.3, 0.3}, 16.0, 5.6, 0.3, 0.2, 0, 0, 0, 0.45},
    // SquareLead
    {Engine::Subtractive, 0.0, 1.0, 0.5, 0.0, 0.0, 0.0, 1, 0.0, 2600.0, 1.0, 0.5, 0.2,
     {0.008, 0.3, 0.75, 0.2}, {0.004, 0.25, 0.4, 0.2}, 14.0, 5.2, 0.3, 0.0, 0, 0, 0, 0.45},
    // FluteLead
    {Engine::Subtractive, 0.0, 0.0, 0.5, 1.0, 0.5, 0.06, 1, 0.0, 3000.0, 0.3, 0.4, 0.0,
     {0.07, 0.3, 0.85, 0.35}, {0.05, 0.3, 0.8, 0.3}, 12.0, 4.8, 0.35, 0.0, 0, 0, 0, 0.9},
    // BrassLead
    {Engine::Subtractive, 1.0, 0.0, 0.5, 0.0, 0.0, 0.0, 3, 6.0, 650.0, 2.2, 0.6, 0.15,
     {0.05, 0.5, 0.85, 0.25}, {0.08, 0.4, 0.5, 0.3}, 10.0, 5.0, 0.4, 0.3, 0, 0, 0, 0.4},
    // Pluck
    {Engine::Plucked, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 1, 0.0, 5000.0, 0.0, 0.0, 0.0,
     {0.001, 1.0, 0.0, 0.25}, {0.0, 0.0, 1.0, 0.0}, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 2.2},
    // ElectricPiano
    {Engine::Fm, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 1, 0.0, 0.0, 0.0, 0.0, 0.0,
     {0.003, 1.6, 0.25, 0.5}, {0.0, 0.0, 1.0, 0.0}, 0.0, 0.0, 0.0, 0.0, 1.0, 1.6, 0.5, 0.6},
    // Bell
    {Engine::Fm, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 1, 0.0, 0.0, 0.0, 0.0, 0.0,
     {0.002, 2.5, 0.0, 1.5}, {0.0, 0.0, 1.0, 0.0}, 0.0, 0.0, 0.0, 0.0, 3.5, 2.0, 0.35, 0.45},
    // PulseArp
    {Engine::Subtractive, 0.3, 1.0, 0.3, 0.0, 0.0, 0.0, 1, 0.0, 1500.0, 2.0, 0.5, 0.3,
     {0.002, 0.15, 0.35, 0.09}, {0.001, 0.09, 0.0, 0.1}, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0.45},
}};

// The filter coefficients need a tangent; refreshing them every few samples
// is indistinguishable and far cheaper.
constexpr int FilterRefreshSamples = 16;
// A sung "ah": the two formants that make the vowel.
constexpr double FirstFormantHz = 760.0, SecondFormantHz = 1180.0;
constexpr int MaxUnison = 3;

const Patch& PatchOf(Voice voice) { return Patches[static_cast<std::size_t>(voice)]; }

double UnisonOffsetCents(int index, int count, double spread) {
  if (count <= 1) return 0.0;
  return spread * (2.0 * index / (count - 1) - 1.0);
}

double VibratoFactor(const Patch& patch, double t) {
  if (patch.vibratoCents <= 0.0) return 1.0;
  const double fadeIn = Clamp01((t - patch.vibratoDelay) / 0.4);
  return std::pow(2.0, fadeIn * patch.vibratoCents * std::sin(TwoPi * patch.vibratoHz * t) / 1200.0);
}

void PlaySubtractive(const Patch& patch, const Note& note, double brightness, double rate,
                     StereoBus& bus, Random& random) {
  const auto start = static_cast<std::size_t>(note.start * rate);
  const auto frames = static_cast<std::size_t>(Envelope::TotalSeconds(patch.amp, note.length) * rate);
  Envelope amp(patch.amp, note.length, rate);
  Envelope filterEnvelope(patch.filter, note.length, rate);
  const double baseHz = MidiToHz(note.pitch);
  std::array<Phase, MaxUnison> phases;
  std::array<double, MaxUnison> ratios{};
  const int unison = std::clamp(patch.unison, 1, MaxUnison);
  for (int u = 0; u < unison; ++u) {
    phases[u] = Phase(random.Uniform());
    ratios[u] = std::pow(2.0, UnisonOffsetCents(u, unison, patch.detuneCents) / 1200.0);
  }
  Phase subPhase(random.Uniform());
  StateVariableFilter filter, formantOne, formantTwo;
  formantOne.Set(FirstFormantHz, 0.7, rate);
  formantTwo.Set(SecondFormantHz, 0.75, rate);
  const double keyFactor = std::pow(baseHz / 261.6, patch.keyTrack);
  const double energyFactor = ExpLerp(0.45, 1.0, Clamp01(brightness));
  const double unisonGain = 1.0 / std::sqrt(static_cast<double>(unison));
  const double level = patch.level * note.velocity;
  for (std::size_t i = 0; i < frames && start + i < bus.Frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = baseHz * VibratoFactor(patch, t);
    double value = 0.0;
    for (int u = 0; u < unison; ++u) {
      const double p = phases[u].Advance(hz * ratios[u], rate);
      const double step = phases[u].step();
      value += patch.saw * SawWave(p, step);
      if (patch.pulse > 0.0) value += patch.pulse * PulseWave(p, step, patch.pulseWidth);
      if (patch.triangle > 0.0) value += patch.triangle * TriangleWave(p);
    }
    value *= unisonGain;
    if (patch.sub > 0.0) value += patch.sub * SineWave(subPhase.Advance(hz * 0.5, rate));
    if (patch.noise > 0.0) value += patch.noise * random.Bipolar();
    const double filterLevel = filterEnvelope.Next();
    if (i % FilterRefreshSamples == 0) {
      const double cutoff = patch.cutoffHz * keyFactor * energyFactor *
                            std::pow(2.0, patch.envelopeOctaves * filterLevel);
      filter.Set(cutoff, patch.resonance, rate);
    }
    if (patch.engine == Engine::Formant) {
      value = formantOne.Band(value) + 0.7 * formantTwo.Band(value);
    }
    value = filter.Low(value);
    if (patch.drive > 0.0) value = SoftClip(value * (1.0 + patch.drive)) / (1.0 + 0.3 * patch.drive);
    bus.Add(start + i, level * amp.Next() * value, note.pan);
  }
}

void PlayFm(const Patch& patch, const Note& note, double brightness, double rate, StereoBus& bus) {
  const auto start = static_cast<std::size_t>(note.start * rate);
  const auto frames = static_cast<std::size_t>(Envelope::TotalSeconds(patch.amp, note.length) * rate);
  Envelope amp(patch.amp, note.length, rate);
  const double hz = MidiToHz(note.pitch);
  // Higher notes get a gentler index so their sidebands stay musical.
  const double indexScale = std::clamp(600.0 / hz, 0.35, 1.5) * Lerp(0.6, 1.0, Clamp01(brightness));
  Phase carrier, modulator;
  const double level = patch.level * note.velocity;
  for (std::size_t i = 0; i < frames && start + i < bus.Frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double index = patch.fmIndex * indexScale * std::exp(-t / patch.fmIndexDecay) +
                         0.15 * patch.fmIndex * indexScale;
    const double m = SineWave(modulator.Advance(hz * patch.fmRatio, rate));
    const double c = std::sin(TwoPi * carrier.Advance(hz, rate) + index * m);
    bus.Add(start + i, level * amp.Next() * c, note.pan);
  }
}

// A plucked string: a burst of noise circulating in a tuned, softly damped loop.
void PlayPlucked(const Patch& patch, const Note& note, double brightness, double rate,
                 StereoBus& bus, Random& random) {
  const auto start = static_cast<std::size_t>(note.start * rate);
  const auto frames = static_cast<std::size_t>(Envelope::TotalSeconds(patch.amp, note.length) * rate);
  Envelope amp(patch.amp, note.length + 0.5, rate);
  // The averaging in the loop delays by half a sample, which the length allows for.
  const double period = rate / MidiToHz(note.pitch) - 0.5;
  const auto length = static_cast<std::size_t>(std::max(2.0, std::round(period)));
  std::vector<double> loop(length);
  OnePoleLowPass pick;
  pick.Set(ExpLerp(1500.0, 7000.0, Clamp01(brightness)), rate);
  for (double& sample : loop) sample = pick.Process(random.Bipolar());
  // Unequal weights average less, so a bright string keeps its highs longer.
  const double weight = Lerp(0.5, 0.75, Clamp01(brightness));
  constexpr double Sustain = 0.997, Muted = 0.97;
  std::size_t index = 0;
  const double level = patch.level * note.velocity;
  // Past the key's release the string is muted quickly.
  const auto heldFrames = static_cast<std::size_t>(note.length * rate);
  for (std::size_t i = 0; i < frames && start + i < bus.Frames(); ++i) {
    const std::size_t next = (index + 1) % length;
    const double current = loop[index];
    const double loss = i < heldFrames ? Sustain : Muted;
    loop[index] = loss * (weight * current + (1.0 - weight) * loop[next]);
    index = next;
    bus.Add(start + i, level * amp.Next() * current, note.pan);
  }
}

}  // namespace

void PlayNote(Voice voice, const Note& note, double brightness, double rate, StereoBus& bus,
              Random& random) {
  const Patch& patch = PatchOf(voice);
  switch (patch.engine) {
    case Engine::Subtractive:
    case Engine::Formant:
      PlaySubtractive(patch, note, brightness, rate, bus, random);
      return;
    case Engine::Fm:
      PlayFm(patch, note, brightness, rate, bus);
      return;
    case Engine::Plucked:
      PlayPlucked(patch, note, brightness, rate, bus, random);
      return;
  }
}

namespace {

struct KitShape {
  double kickStartHz, kickEndHz, kickSweepSeconds, kickDecay, kickDrive;
  double snareToneHz, snareToneDecay, snareNoiseDecay, snareNoiseHz;
  double hatHz, closedHatDecay, openHatDecay;
  double tomHz;
  double level;
};

// Indexed by Kit.
constexpr std::array<KitShape, 5> KitShapes = {{
    // Soft: brushed and round
    {110.0, 50.0, 0.05, 0.2, 0.0, 190.0, 0.06, 0.12, 2500.0, 6500.0, 0.035, 0.25, 110.0, 0.8},
    // Electro
    {150.0, 50.0, 0.05, 0.22, 0.4, 200.0, 0.05, 0.16, 3500.0, 8000.0, 0.04, 0.3, 120.0, 1.0},
    // Punchy
    {170.0, 52.0, 0.045, 0.2, 0.8, 210.0, 0.05, 0.14, 4000.0, 8500.0, 0.035, 0.28, 130.0, 1.0},
    // Heavy
    {190.0, 50.0, 0.045, 0.24, 1.6, 180.0, 0.08, 0.2, 3000.0, 7500.0, 0.04, 0.35, 100.0, 1.0},
    // Industrial
    {220.0, 48.0, 0.04, 0.26, 3.0, 160.0, 0.09, 0.22, 2200.0, 6000.0, 0.05, 0.4, 90.0, 1.0},
}};

constexpr double DrumSeconds = 1.6;
constexpr std::array<double, 6> MetalRatios = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};

// Six detuned squares: the metallic clang under every cymbal.
double Metal(double baseHz, double t) {
  double sum = 0.0;
  for (double ratio : MetalRatios) sum += std::sin(TwoPi * baseHz * ratio * t) > 0.0 ? 1.0 : -1.0;
  return sum / static_cast<double>(MetalRatios.size());
}

std::vector<float> MakeDrum(Drum drum, const KitShape& k, double rate, Random& random) {
  const auto frames = static_cast<std::size_t>(DrumSeconds * rate);
  std::vector<float> out(frames, 0.0f);
  StateVariableFilter noiseFilter, toneFilter;
  Phase phase;
  double shakerLevel = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double white = random.Bipolar();
    double v = 0.0;
    switch (drum) {
      case Drum::Kick: {
        const double hz = ExpLerp(k.kickStartHz, k.kickEndHz, Clamp01(t / k.kickSweepSeconds));
        const double body = SineWave(phase.Advance(hz, rate)) * std::exp(-t / k.kickDecay);
        const double click = white * std::exp(-t / 0.002) * 0.3;
        v = SoftClip((body + click) * (1.0 + k.kickDrive)) / SoftClip(1.0 + k.kickDrive);
        break;
      }
      case Drum::Snare: {
        noiseFilter.Set(k.snareNoiseHz, 0.1, rate);
        const double tone = SineWave(phase.Advance(k.snareToneHz * (1.0 + 0.5 * std::exp(-t / 0.01)), rate));
        v = 0.6 * tone * std::exp(-t / k.snareToneDecay) +
            0.8 * noiseFilter.High(white) * std::exp(-t / k.snareNoiseDecay);
        break;
      }
      case Drum::Clap: {
        noiseFilter.Set(1300.0, 0.4, rate);
        // Three quick slaps, then the room's answer.
        constexpr double SlapSpacing = 0.011, Slaps = 3.0;
        const bool slapping = t < SlapSpacing * Slaps;
        const double slap = slapping ? std::exp(-std::fmod(t, SlapSpacing) / 0.003) : 0.0;
        const double tail = slapping ? 0.0 : 0.6 * std::exp(-(t - SlapSpacing * Slaps) / 0.12);
        v = noiseFilter.Band(white) * (slap + tail) * 1.6;
        break;
      }
      case Drum::ClosedHat:
      case Drum::OpenHat: {
        noiseFilter.Set(k.hatHz, 0.2, rate);
        const double decay = drum == Drum::ClosedHat ? k.closedHatDecay : k.openHatDecay;
        v = noiseFilter.High(0.6 * white + 0.5 * Metal(420.0, t)) * std::exp(-t / decay) * 0.7;
        break;
      }
      case Drum::Ride: {
        noiseFilter.Set(5000.0, 0.2, rate);
        v = noiseFilter.High(0.3 * white + Metal(560.0, t)) * std::exp(-t / 0.5) * 0.35;
        break;
      }
      case Drum::Crash: {
        noiseFilter.Set(3800.0, 0.1, rate);
        v = noiseFilter.High(0.8 * white + 0.6 * Metal(380.0, t)) * std::exp(-t / 0.55) *
            std::min(1.0, t / 0.002) * 0.7;
        break;
      }
      case Drum::LowTom:
      case Drum::HighTom: {
        const double base = drum == Drum::LowTom ? k.tomHz : k.tomHz * 1.5;
        const double hz = base * (1.0 + 0.6 * std::exp(-t / 0.04));
        v = SineWave(phase.Advance(hz, rate)) * std::exp(-t / 0.25) + 0.1 * white * std::exp(-t / 0.01);
        break;
      }
      case Drum::Shaker: {
        noiseFilter.Set(6000.0, 0.4, rate);
        shakerLevel = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.04);
        v = noiseFilter.Band(white) * shakerLevel * 0.8;
        break;
      }
      case Drum::Count:
        break;
    }
    out[i] = static_cast<float>(v * k.level);
  }
  return out;
}

}  // namespace

DrumKit::DrumKit(Kit kit, double rate, std::uint64_t seed) {
  Random random(seed);
  const KitShape& shape = KitShapes[static_cast<std::size_t>(kit)];
  for (std::size_t d = 0; d < static_cast<std::size_t>(Drum::Count); ++d) {
    samples_.push_back(MakeDrum(static_cast<Drum>(d), shape, rate, random));
  }
}

}  // namespace vantrell::audiotool
