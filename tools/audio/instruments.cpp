/*
 * Renders single notes on the voices and builds the drum kits, all by direct synthesis into sample
 * buffers. PlayNote looks up the voice's row in the patch table and hands the note to one of three
 * renderers chosen by its engine: subtractive (which also serves the formant engine), FM, or
 * plucked string. Each renderer finds its start frame and length from the amplitude envelope and
 * adds into the shared stereo bus, stopping at the bus's end. DrumKit renders every drum of a kit
 * once from one KitShape row, drawing all noise from one Random seeded by the caller, so the same
 * seed and rate rebuild the same kit.
 */
#include "tools/audio/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrell::audiotool {

namespace {

// Formant runs through the subtractive renderer, which adds two fixed band-pass formants before
// the low pass.
enum class Engine { Subtractive, Formant, Fm, Plucked };

// Unset fields stay zero, which every renderer reads as that feature switched off.
struct Patch {
  Engine engine = Engine::Subtractive;
  // The oscillator mix: band-limited saw and pulse, triangle, a sine an
  // octave down and a breath of noise.
  double saw = 0.0, pulse = 0.0, pulseWidth = 0.5, triangle = 0.0, sub = 0.0, noise = 0.0;
  // Clamped to 1..MaxUnison when played.
  int unison = 1;
  double detuneCents = 0.0;
  // The cutoff is cutoffHz scaled by key tracking, brightness and 2 raised to envelopeOctaves
  // times the filter envelope's level; keyTrack is the exponent applied to the pitch's ratio to
  // 261.6 Hz.
  double cutoffHz = 0.0, envelopeOctaves = 0.0, keyTrack = 0.0, resonance = 0.0;
  AdsrShape amp;
  AdsrShape filter;
  // Depth in cents, rate in Hz, and seconds before the depth starts its 0.4 s fade-in.
  double vibratoCents = 0.0, vibratoHz = 0.0, vibratoDelay = 0.0;
  double drive = 0.0;  // 0 is clean
  // Read only by PlayFm; fmIndexDecay divides time there, so an FM patch needs it nonzero.
  double fmRatio = 0.0, fmIndex = 0.0, fmIndexDecay = 0.0;
  // Multiplied by the note's velocity.
  double level = 0.0;
};

// Indexed by Voice. Unnamed fields are zero: no such oscillator, no filter
// sweep, no vibrato.
// clang-format off
constexpr std::array<Patch, 17> Patches = {{
    // WarmPad
    {.engine = Engine::Subtractive, .saw = 1.0, .sub = 0.3, .unison = 3, .detuneCents = 12.0,
     .cutoffHz = 1300.0, .envelopeOctaves = 0.5, .keyTrack = 0.3, .resonance = 0.1,
     .amp = {0.9, 1.5, 0.85, 1.6}, .filter = {1.2, 2.0, 0.6, 1.5}, .vibratoCents = 4.0,
     .vibratoHz = 0.25, .level = 0.5},
    // GlassPad
    {.engine = Engine::Subtractive, .saw = 0.6, .pulse = 0.6, .pulseWidth = 0.25, .unison = 3,
     .detuneCents = 9.0, .cutoffHz = 2600.0, .envelopeOctaves = 0.4, .keyTrack = 0.2,
     .resonance = 0.15, .amp = {1.3, 2.0, 0.8, 2.4}, .filter = {1.5, 2.0, 0.5, 2.0},
     .vibratoCents = 5.0, .vibratoHz = 0.3, .level = 0.45},
    // DarkPad
    {.engine = Engine::Subtractive, .saw = 1.0, .sub = 0.5, .unison = 3, .detuneCents = 8.0,
     .cutoffHz = 650.0, .envelopeOctaves = 0.6, .keyTrack = 0.2, .resonance = 0.2,
     .amp = {1.6, 2.0, 0.9, 2.6}, .filter = {2.0, 3.0, 0.5, 2.0}, .vibratoCents = 3.0,
     .vibratoHz = 0.2, .level = 0.55},
    // Choir
    {.engine = Engine::Formant, .saw = 1.0, .noise = 0.02, .unison = 3, .detuneCents = 11.0,
     .cutoffHz = 3200.0, .amp = {0.7, 1.0, 0.9, 1.3}, .filter = {0.1, 0.1, 1.0, 0.1},
     .vibratoCents = 10.0, .vibratoHz = 5.0, .vibratoDelay = 0.35, .level = 0.9},
    // Strings
    {.engine = Engine::Subtractive, .saw = 1.0, .unison = 3, .detuneCents = 9.0,
     .cutoffHz = 2800.0, .envelopeOctaves = 0.3, .keyTrack = 0.4, .resonance = 0.05,
     .amp = {0.35, 1.0, 0.9, 0.8}, .filter = {0.4, 1.0, 0.7, 0.8}, .vibratoCents = 12.0,
     .vibratoHz = 5.5, .vibratoDelay = 0.25, .level = 0.6},
    // SubBass
    {.engine = Engine::Subtractive, .saw = 0.12, .triangle = 1.0, .sub = 0.25, .cutoffHz = 900.0,
     .amp = {0.006, 0.3, 0.95, 0.12}, .filter = {0.01, 0.1, 1.0, 0.1}, .level = 0.55},
    // RoundBass
    {.engine = Engine::Subtractive, .saw = 1.0, .sub = 0.3, .cutoffHz = 380.0,
     .envelopeOctaves = 2.0, .keyTrack = 0.2, .resonance = 0.2, .amp = {0.004, 0.3, 0.8, 0.1},
     .filter = {0.002, 0.16, 0.1, 0.1}, .drive = 0.3, .level = 0.75},
    // AcidBass
    {.engine = Engine::Subtractive, .saw = 1.0, .sub = 0.15, .cutoffHz = 260.0,
     .envelopeOctaves = 3.3, .keyTrack = 0.3, .resonance = 0.72, .amp = {0.003, 0.25, 0.7, 0.07},
     .filter = {0.001, 0.17, 0.0, 0.1}, .drive = 1.6, .level = 0.55},
    // GrowlBass
    {.engine = Engine::Subtractive, .saw = 1.0, .pulse = 0.8, .sub = 0.25, .unison = 2,
     .detuneCents = 14.0, .cutoffHz = 330.0, .envelopeOctaves = 2.6, .keyTrack = 0.3,
     .resonance = 0.45, .amp = {0.003, 0.3, 0.8, 0.08}, .filter = {0.002, 0.22, 0.15, 0.1},
     .drive = 2.5, .level = 0.5},
    // SawLead (the pulse is kept narrow: a half-amplitude square at 50 % would
    // cancel the saw's fundamental)
    {.engine = Engine::Subtractive, .saw = 1.0, .pulse = 0.4, .pulseWidth = 0.22, .unison = 2,
     .detuneCents = 8.0, .cutoffHz = 2000.0, .envelopeOctaves = 1.4, .keyTrack = 0.5,
     .resonance = 0.25, .amp = {0.01, 0.4, 0.8, 0.25}, .filter = {0.005, 0.3, 0.3, 0.3},
     .vibratoCents = 16.0, .vibratoHz = 5.6, .vibratoDelay = 0.3, .drive = 0.2, .level = 0.7},
    // SquareLead
    {.engine = Engine::Subtractive, .pulse = 1.0, .cutoffHz = 2600.0, .envelopeOctaves = 1.0,
     .keyTrack = 0.5, .resonance = 0.2, .amp = {0.008, 0.3, 0.75, 0.2},
     .filter = {0.004, 0.25, 0.4, 0.2}, .vibratoCents = 14.0, .vibratoHz = 5.2,
     .vibratoDelay = 0.3, .level = 0.45},
    // FluteLead
    {.engine = Engine::Subtractive, .triangle = 1.0, .sub = 0.5, .noise = 0.06,
     .cutoffHz = 3000.0, .envelopeOctaves = 0.3, .keyTrack = 0.4, .amp = {0.07, 0.3, 0.85, 0.35},
     .filter = {0.05, 0.3, 0.8, 0.3}, .vibratoCents = 12.0, .vibratoHz = 4.8,
     .vibratoDelay = 0.35, .level = 0.6},
    // BrassLead
    {.engine = Engine::Subtractive, .saw = 1.0, .unison = 3, .detuneCents = 6.0,
     .cutoffHz = 650.0, .envelopeOctaves = 2.2, .keyTrack = 0.6, .resonance = 0.15,
     .amp = {0.05, 0.5, 0.85, 0.25}, .filter = {0.08, 0.4, 0.5, 0.3}, .vibratoCents = 10.0,
     .vibratoHz = 5.0, .vibratoDelay = 0.4, .drive = 0.3, .level = 0.8},
    // Pluck
    {.engine = Engine::Plucked, .cutoffHz = 5000.0, .amp = {0.001, 1.0, 0.0, 0.25},
     .filter = {0.0, 0.0, 1.0, 0.0}, .level = 2.2},
    // ElectricPiano
    {.engine = Engine::Fm, .amp = {0.003, 1.6, 0.25, 0.5}, .filter = {0.0, 0.0, 1.0, 0.0},
     .fmRatio = 1.0, .fmIndex = 1.6, .fmIndexDecay = 0.5, .level = 0.9},
    // Bell
    {.engine = Engine::Fm, .amp = {0.002, 2.5, 0.0, 1.5}, .filter = {0.0, 0.0, 1.0, 0.0},
     .fmRatio = 3.5, .fmIndex = 2.0, .fmIndexDecay = 0.35, .level = 0.75},
    // PulseArp
    {.engine = Engine::Subtractive, .saw = 0.3, .pulse = 1.0, .pulseWidth = 0.3,
     .cutoffHz = 1500.0, .envelopeOctaves = 2.0, .keyTrack = 0.5, .resonance = 0.3,
     .amp = {0.002, 0.15, 0.35, 0.09}, .filter = {0.001, 0.09, 0.0, 0.1}, .level = 0.45},
}};
// clang-format on

// The filter coefficients need a tangent; refreshing them every few samples
// is indistinguishable and far cheaper.
constexpr int FilterRefreshSamples = 16;
// A sung "ah": the two formants that make the vowel.
constexpr double FirstFormantHz = 760.0, SecondFormantHz = 1180.0;
// Sizes the per-voice phase arrays in PlaySubtractive, which is why larger unison counts are
// clamped.
constexpr int MaxUnison = 3;

// Indexes by the enum's value with no range check, so the table's rows must stay in Voice order.
const Patch& PatchOf(Voice voice) {
  return Patches[static_cast<std::size_t>(voice)];
}

// Spreads the voices evenly from -spread to +spread cents: with count 3 and spread 12, indices 0,
// 1 and 2 get -12, 0 and +12.
double UnisonOffsetCents(int index, int count, double spread) {
  if (count <= 1) return 0.0;
  return spread * (2.0 * index / (count - 1) - 1.0);
}

// Returns a frequency multiplier; before vibratoDelay the fade-in clamps to 0 and the factor is 1,
// and at full depth 10 cents peaks at 2^(10/1200), about 1.0058.
double VibratoFactor(const Patch& patch, double t) {
  if (patch.vibratoCents <= 0.0) return 1.0;
  const double fadeIn = Clamp01((t - patch.vibratoDelay) / 0.4);
  return std::pow(2.0,
                  fadeIn * patch.vibratoCents * std::sin(TwoPi * patch.vibratoHz * t) / 1200.0);
}

// Sums the oscillator mix, runs it through the optional formants, the low pass and the drive, and
// shapes it with the amplitude envelope.
void PlaySubtractive(const Patch& patch, const Note& note, double brightness, double rate,
                     StereoBus& bus, Random& random) {
  // The start is truncated to a whole frame.
  const auto start = static_cast<std::size_t>(note.start * rate);
  // The length covers the held time and the release, as the envelope reports it.
  const auto frames =
      static_cast<std::size_t>(Envelope::TotalSeconds(patch.amp, note.length) * rate);
  Envelope amp(patch.amp, note.length, rate);
  Envelope filterEnvelope(patch.filter, note.length, rate);
  const double baseHz = MidiToHz(note.pitch);
  // Each unison voice starts at a random phase, so the stacked copies do not begin in step.
  std::array<Phase, MaxUnison> phases;
  std::array<double, MaxUnison> ratios{};
  const int unison = std::clamp(patch.unison, 1, MaxUnison);
  for (int u = 0; u < unison; ++u) {
    phases[u] = Phase(random.Uniform());
    ratios[u] = std::pow(2.0, UnisonOffsetCents(u, unison, patch.detuneCents) / 1200.0);
  }
  Phase subPhase(random.Uniform());
  StateVariableFilter filter, formantOne, formantTwo;
  // The formants never move, so they are set once; they are only used by the Formant engine.
  formantOne.Set(FirstFormantHz, 0.7, rate);
  formantTwo.Set(SecondFormantHz, 0.75, rate);
  // With keyTrack 0.5, a note an octave above 261.6 Hz gives 2^0.5, about 1.41; a keyTrack of 0
  // leaves the factor at 1.
  const double keyFactor = std::pow(baseHz / 261.6, patch.keyTrack);
  // Brightness 0 scales the cutoff by 0.45, brightness 1 leaves it unscaled.
  const double energyFactor = ExpLerp(0.45, 1.0, Clamp01(brightness));
  // Three detuned voices add roughly in power, so 1/sqrt(3), about 0.577, keeps the stack near one
  // voice's loudness.
  const double unisonGain = 1.0 / std::sqrt(static_cast<double>(unison));
  const double level = patch.level * note.velocity;
  // A note that runs past the bus's end is cut there.
  for (std::size_t i = 0; i < frames && start + i < bus.Frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The same vibrato bends every unison voice and the sub.
    const double hz = baseHz * VibratoFactor(patch, t);
    double value = 0.0;
    for (int u = 0; u < unison; ++u) {
      const double p = phases[u].Advance(hz * ratios[u], rate);
      // The oscillators are given the phase step as well as the phase; the step drives the band
      // limiting of the saw and pulse.
      const double step = phases[u].step();
      value += patch.saw * SawWave(p, step);
      if (patch.pulse > 0.0) value += patch.pulse * PulseWave(p, step, patch.pulseWidth);
      if (patch.triangle > 0.0) value += patch.triangle * TriangleWave(p);
    }
    // Only the unison stack is scaled; the sub and noise are added after at their own levels.
    value *= unisonGain;
    if (patch.sub > 0.0) value += patch.sub * SineWave(subPhase.Advance(hz * 0.5, rate));
    if (patch.noise > 0.0) value += patch.noise * random.Bipolar();
    // The filter envelope advances every sample, even when the coefficients are not refreshed, so
    // its timing stays exact.
    const double filterLevel = filterEnvelope.Next();
    // Frame 0 always refreshes, so the filter is set before its first use. With cutoffHz 260 and
    // envelopeOctaves 3.3 at full envelope, the cutoff reaches about 260 × 9.85 ≈ 2560 Hz before
    // the key and energy factors are applied.
    if (i % FilterRefreshSamples == 0) {
      const double cutoff = patch.cutoffHz * keyFactor * energyFactor *
                            std::pow(2.0, patch.envelopeOctaves * filterLevel);
      filter.Set(cutoff, patch.resonance, rate);
    }
    // Both formants see the same input; the second is mixed in at 0.7, and the result still passes
    // the low pass.
    if (patch.engine == Engine::Formant) {
      value = formantOne.Band(value) + 0.7 * formantTwo.Band(value);
    }
    value = filter.Low(value);
    // The input gain of 1 + drive is partly made up afterwards: drive 1.6 boosts by 2.6 and
    // divides by 1.48.
    if (patch.drive > 0.0)
      value = SoftClip(value * (1.0 + patch.drive)) / (1.0 + 0.3 * patch.drive);
    bus.Add(start + i, level * amp.Next() * value, note.pan);
  }
}

// Two-sine phase modulation with the modulator at fmRatio times the pitch and no filter;
// brightness only scales the modulation index. PlayFm takes no Random, so FM notes draw nothing
// from the shared sequence.
void PlayFm(const Patch& patch, const Note& note, double brightness, double rate, StereoBus& bus) {
  const auto start = static_cast<std::size_t>(note.start * rate);
  const auto frames =
      static_cast<std::size_t>(Envelope::TotalSeconds(patch.amp, note.length) * rate);
  Envelope amp(patch.amp, note.length, rate);
  // The index scale below is 600 / hz clamped to 0.35..1.5, so 440 Hz gives about 1.36 and 1200 Hz
  // gives 0.5; brightness then multiplies it by 0.6 at 0 up to 1.0 at 1.
  const double hz = MidiToHz(note.pitch);
  // Higher notes get a gentler index so their sidebands stay musical.
  const double indexScale = std::clamp(600.0 / hz, 0.35, 1.5) * Lerp(0.6, 1.0, Clamp01(brightness));
  Phase carrier, modulator;
  const double level = patch.level * note.velocity;
  for (std::size_t i = 0; i < frames && start + i < bus.Frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The index decays towards a floor of 15 % of its peak: at t = 0 it is 1.15 × fmIndex × scale,
    // and after one fmIndexDecay it is about 0.52 × fmIndex × scale.
    const double index = patch.fmIndex * indexScale * std::exp(-t / patch.fmIndexDecay) +
                         0.15 * patch.fmIndex * indexScale;
    const double m = SineWave(modulator.Advance(hz * patch.fmRatio, rate));
    // The carrier's phase in cycles becomes radians, and the modulator adds index × m radians to
    // it.
    const double c = std::sin(TwoPi * carrier.Advance(hz, rate) + index * m);
    bus.Add(start + i, level * amp.Next() * c, note.pan);
  }
}

// A plucked string: a burst of noise circulating in a tuned, softly damped loop.
void PlayPlucked(const Patch& patch, const Note& note, double brightness, double rate,
                 StereoBus& bus, Random& random) {
  const auto start = static_cast<std::size_t>(note.start * rate);
  const auto frames =
      static_cast<std::size_t>(Envelope::TotalSeconds(patch.amp, note.length) * rate);
  // The amplitude envelope is given a hold of note.length + 0.5 seconds, while the key's release
  // below is judged from note.length alone.
  Envelope amp(patch.amp, note.length + 0.5, rate);
  // The averaging in the loop delays by half a sample, which the length allows for.
  const double period = rate / MidiToHz(note.pitch) - 0.5;
  // At least two samples, so that each slot has a different neighbour.
  const auto length = static_cast<std::size_t>(std::max(2.0, std::round(period)));
  std::vector<double> loop(length);
  OnePoleLowPass pick;
  pick.Set(ExpLerp(1500.0, 7000.0, Clamp01(brightness)), rate);
  // The loop starts as noise through a one-pole low pass at 1500 Hz for brightness 0, rising to
  // 7000 Hz for brightness 1, so a bright pluck starts with more highs.
  for (double& sample : loop) sample = pick.Process(random.Bipolar());
  // Unequal weights average less, so a bright string keeps its highs longer.
  const double weight = Lerp(0.5, 0.75, Clamp01(brightness));
  // These loss factors are applied each time a slot is rewritten, so once per trip round the loop;
  // they are not per-second rates.
  constexpr double Sustain = 0.997, Muted = 0.97;
  std::size_t index = 0;
  const double level = patch.level * note.velocity;
  // Past the key's release the string is muted quickly.
  const auto heldFrames = static_cast<std::size_t>(note.length * rate);
  for (std::size_t i = 0; i < frames && start + i < bus.Frames(); ++i) {
    const std::size_t next = (index + 1) % length;
    const double current = loop[index];
    // Slots update at 0.997 while the key is held and at 0.97 after it is released.
    const double loss = i < heldFrames ? Sustain : Muted;
    // The slot is replaced by a weighted average of itself and its neighbour: a weight of 0.5 is a
    // plain mean and damps the highs fastest.
    loop[index] = loss * (weight * current + (1.0 - weight) * loop[next]);
    index = next;
    // The value heard is the one read before the slot was rewritten.
    bus.Add(start + i, level * amp.Next() * current, note.pan);
  }
}

}  // namespace

// All four engines are handled, and each renders straight into the bus.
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

// The table below fills these fields by position, so reordering them would change what every
// column means.
struct KitShape {
  double kickStartHz, kickEndHz, kickSweepSeconds, kickDecay, kickDrive;
  double snareToneHz, snareToneDecay, snareNoiseDecay, snareNoiseHz;
  double hatHz, closedHatDecay, openHatDecay;
  double tomHz;
  double level;
};

// Indexed by Kit. Columns: kick start and end pitch, sweep, decay and drive;
// snare tone pitch, tone decay, noise decay and noise pitch; hat pitch, closed
// and open decays; tom pitch; level.
// clang-format off
constexpr std::array<KitShape, 10> KitShapes = {{
    // Soft: brushed and round
    {110.0, 50.0, 0.05, 0.2, 0.0, 190.0, 0.06, 0.12, 2500.0, 6500.0, 0.035, 0.25, 110.0, 0.8},
    // Electro
    {150.0, 50.0, 0.05, 0.22, 0.4, 200.0, 0.05, 0.16, 3500.0, 8000.0, 0.04, 0.3, 120.0, 1.0},
    // Punchy
    {170.0, 52.0, 0.045, 0.2, 0.8, 210.0, 0.05, 0.14, 4000.0, 8500.0, 0.035, 0.28, 130.0, 1.0},
    // Heavy
    {190.0, 50.0, 0.045, 0.24, 1.6, 180.0, 0.08, 0.2, 3000.0, 7500.0, 0.04, 0.35, 100.0, 0.8},
    // Industrial
    {220.0, 48.0, 0.04, 0.26, 2.2, 160.0, 0.09, 0.22, 2200.0, 6000.0, 0.05, 0.4, 90.0, 0.65},
    // Glass: a light, short kick under crisp hats
    {130.0, 62.0, 0.03, 0.15, 0.2, 240.0, 0.04, 0.1, 5000.0, 9500.0, 0.03, 0.2, 140.0, 0.85},
    // Tight: a dry, clicky kick and a snappy snare
    {200.0, 60.0, 0.02, 0.12, 1.0, 230.0, 0.03, 0.08, 4500.0, 9000.0, 0.02, 0.15, 150.0, 0.95},
    // Boom: a long, deep kick like a timpani, wide toms
    {120.0, 40.0, 0.08, 0.35, 0.6, 150.0, 0.1, 0.25, 2500.0, 7000.0, 0.05, 0.4, 80.0, 0.85},
    // Clank: a hard, overdriven kick and metallic hats
    {240.0, 55.0, 0.03, 0.18, 2.8, 300.0, 0.05, 0.12, 5500.0, 5000.0, 0.06, 0.3, 160.0, 0.6},
    // Deep: a slow sub kick and dark, long cymbals
    {90.0, 36.0, 0.1, 0.45, 0.3, 140.0, 0.12, 0.3, 2000.0, 6500.0, 0.04, 0.5, 70.0, 0.85},
}};
// clang-format on

constexpr double DrumSeconds = 2.0;
// Cymbals still ring when the sample ends; a short fade keeps that silent.
constexpr double DrumFadeSeconds = 0.3;
// Frequency multiples of each cymbal's base pitch, one per square.
constexpr std::array<double, 6> MetalRatios = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};

// Six detuned squares: the metallic clang under every cymbal.
double Metal(double baseHz, double t) {
  double sum = 0.0;
  // Each square is the sign of a sine, ±1; dividing the sum by six keeps the clang within -1..1.
  for (double ratio : MetalRatios) sum += std::sin(TwoPi * baseHz * ratio * t) > 0.0 ? 1.0 : -1.0;
  return sum / static_cast<double>(MetalRatios.size());
}

// Renders DrumSeconds of one drum. One white-noise value is drawn every frame, whether or not the
// drum uses it, so each drum takes the same count of draws from the shared Random.
std::vector<float> MakeDrum(Drum drum, const KitShape& k, double rate, Random& random) {
  const auto frames = static_cast<std::size_t>(DrumSeconds * rate);
  std::vector<float> out(frames, 0.0f);
  StateVariableFilter noiseFilter, toneFilter;
  Phase phase;
  // Rewritten every frame; it carries nothing from one frame to the next.
  double shakerLevel = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double white = random.Bipolar();
    double v = 0.0;
    switch (drum) {
      case Drum::Kick: {
        // The kick's pitch glides from its start to its end pitch over the sweep and then stays
        // there; the Soft kit goes from 110 to 50 Hz in 0.05 s.
        const double hz = ExpLerp(k.kickStartHz, k.kickEndHz, Clamp01(t / k.kickSweepSeconds));
        const double body = SineWave(phase.Advance(hz, rate)) * std::exp(-t / k.kickDecay);
        const double click = white * std::exp(-t / 0.002) * 0.3;
        // Dividing by SoftClip(1 + drive) brings a unit input back to 1, whatever the drive.
        v = SoftClip((body + click) * (1.0 + k.kickDrive)) / SoftClip(1.0 + k.kickDrive);
        break;
      }
      case Drum::Snare: {
        noiseFilter.Set(k.snareNoiseHz, 0.1, rate);
        // The tone starts at 1.5 times its pitch and falls back with a 10 ms time constant.
        const double tone =
            SineWave(phase.Advance(k.snareToneHz * (1.0 + 0.5 * std::exp(-t / 0.01)), rate));
        v = 0.6 * tone * std::exp(-t / k.snareToneDecay) +
            0.8 * noiseFilter.High(white) * std::exp(-t / k.snareNoiseDecay);
        break;
      }
      case Drum::Clap: {
        noiseFilter.Set(1300.0, 0.4, rate);
        // Three quick slaps, then the room's answer.
        constexpr double SlapSpacing = 0.011, Slaps = 3.0;
        // For the first 33 ms, fmod restarts a 3 ms decay every 11 ms, which gives three slaps;
        // after that the tail decays from 0.6 with a 0.12 s time constant.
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
        // The crash also ramps in over its first 2 ms.
        v = noiseFilter.High(0.8 * white + 0.6 * Metal(380.0, t)) * std::exp(-t / 0.55) *
            std::min(1.0, t / 0.002) * 0.7;
        break;
      }
      case Drum::LowTom:
      case Drum::HighTom: {
        // The high tom sits at 1.5 times the kit's tom pitch; both start 1.6 times higher and drop
        // with a 40 ms time constant.
        const double base = drum == Drum::LowTom ? k.tomHz : k.tomHz * 1.5;
        const double hz = base * (1.0 + 0.6 * std::exp(-t / 0.04));
        v = SineWave(phase.Advance(hz, rate)) * std::exp(-t / 0.25) +
            0.1 * white * std::exp(-t / 0.01);
        break;
      }
      case Drum::Shaker: {
        noiseFilter.Set(6000.0, 0.4, rate);
        // The shaker rises linearly over 20 ms, then decays with a 40 ms time constant.
        shakerLevel = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.04);
        v = noiseFilter.Band(white) * shakerLevel * 0.8;
        break;
      }
      // Count is the number of drums, not a drum; it renders silence.
      case Drum::Count:
        break;
    }
    // The fade is 1 until the last 0.3 s, then falls linearly to 0 at the end; at 1.85 s it is
    // 0.5.
    const double fade = Clamp01((DrumSeconds - t) / DrumFadeSeconds);
    out[i] = static_cast<float>(v * k.level * fade);
  }
  return out;
}

}  // namespace

// samples_ is filled in Drum order, which is what lets Sample index it by the enum's value.
DrumKit::DrumKit(Kit kit, double rate, std::uint64_t seed) {
  Random random(seed);
  // Indexed by the Kit's value, so the KitShapes rows must stay in Kit order.
  const KitShape& shape = KitShapes[static_cast<std::size_t>(kit)];
  for (std::size_t d = 0; d < static_cast<std::size_t>(Drum::Count); ++d) {
    samples_.push_back(MakeDrum(static_cast<Drum>(d), shape, rate, random));
  }
}

}  // namespace vantrell::audiotool
