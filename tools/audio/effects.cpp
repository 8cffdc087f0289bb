#include "tools/audio/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/audio/dsp.h"

namespace vantrell::audiotool {

namespace {

// Every effect peaks here, a little under full scale.
constexpr double EffectPeak = 0.85;
// Every effect ends with a short fade so that no clip stops on a click.
constexpr double EndFadeSeconds = 0.012;
constexpr double Centre = 0.0;

double SecondsAt(std::size_t frame, double rate) {
  return static_cast<double>(frame) / rate;
}
double Progress(std::size_t frame, const StereoBus& bus) {
  return static_cast<double>(frame) / static_cast<double>(bus.Frames());
}
double Decay(double t, double timeConstant) {
  return std::exp(-t / timeConstant);
}
double SmoothStep(double x) {
  const double t = Clamp01(x);
  return t * t * (3.0 - 2.0 * t);
}

// A struck body: a few partials, each ringing out at its own pace.
struct Partial {
  double ratio;
  double level;
  double decaySeconds;
};

double StruckBody(std::span<const Partial> partials, double fundamental, double t, double detune) {
  double sum = 0.0;
  for (const Partial& p : partials) {
    sum += p.level * Decay(t, p.decaySeconds) *
           std::sin(TwoPi * fundamental * p.ratio * (1.0 + detune) * t);
  }
  return sum;
}

// A laser bolt: a thin pulse swept from a shriek down to a buzz.
void PaintShot(StereoBus& bus, double rate) {
  constexpr double StartHz = 2400.0, EndHz = 260.0, SweepSeconds = 0.17;
  constexpr double AttackSeconds = 0.002, BodyDecaySeconds = 0.07;
  Phase phase;
  StateVariableFilter tone;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double hz = ExpLerp(StartHz, EndHz, Clamp01(t / SweepSeconds)) *
                      (1.0 + 0.04 * std::sin(TwoPi * 70.0 * t));
    const double p = phase.Advance(hz, rate);
    const double raw = 0.6 * PulseWave(p, phase.step(), 0.3) + 0.4 * SawWave(p, phase.step());
    tone.Set(hz * 3.0, 0.35, rate);
    const double envelope = std::min(1.0, t / AttackSeconds) * Decay(t, BodyDecaySeconds);
    bus.Add(i, tone.Low(raw) * envelope, Centre);
  }
}

// An explosion: a thump, a roar of noise whose brightness dies with it, and
// a few crackles.
void PaintHit(StereoBus& bus, double rate) {
  Random random(0x4817);
  StateVariableFilter roar;
  OnePoleLowPass rumble;
  rumble.Set(160.0, rate);
  Phase thump;
  constexpr double CrackleSeconds = 0.55, CrackleChance = 0.0035;
  double crackle = 0.0;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double noise = random.Bipolar();
    roar.Set(ExpLerp(5200.0, 180.0, Clamp01(t / 1.1)), 0.2, rate);
    const double roarPart = roar.Low(noise) * Decay(t, 0.33) * std::min(1.0, t / 0.003);
    const double rumblePart = 3.5 * rumble.Process(noise) * Decay(t, 0.5);
    const double thumpPart =
        SineWave(thump.Advance(ExpLerp(120.0, 38.0, Clamp01(t / 0.3)), rate)) * Decay(t, 0.16);
    if (t < CrackleSeconds && random.Chance(CrackleChance)) crackle = random.Bipolar();
    crackle *= 0.985;
    bus.Add(i, roarPart + rumblePart + 0.9 * thumpPart + 0.35 * crackle * Decay(t, 0.3), Centre);
  }
}

// One bell stroke of the chime: two-operator FM with a brightness that fades
// faster than the tone.
void AddBell(StereoBus& bus, double rate, double startSeconds, double hz, double level,
             double ringSeconds, double pan) {
  constexpr double ModulatorRatio = 2.0, IndexStart = 1.8, IndexDecaySeconds = 0.25;
  // High strokes get a gentler index so their sidebands stay under the
  // clip's Nyquist frequency.
  constexpr double IndexFullBelowHz = 1000.0;
  const double indexScale = std::min(1.0, IndexFullBelowHz / hz);
  const auto start = static_cast<std::size_t>(startSeconds * rate);
  for (std::size_t i = start; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i - start, rate);
    const double index = IndexStart * indexScale * Decay(t, IndexDecaySeconds);
    const double modulator = std::sin(TwoPi * hz * ModulatorRatio * t);
    const double carrier = std::sin(TwoPi * hz * t + index * modulator);
    const double envelope = std::min(1.0, t / 0.002) * Decay(t, ringSeconds);
    bus.Add(i, level * envelope * carrier, pan);
  }
}

// A bright chime climbing a major arpeggio, then ringing on its top chord.
void PaintBonus(StereoBus& bus, double rate) {
  constexpr std::array<double, 8> Climb = {67, 72, 76, 79, 84, 88, 91, 96};
  constexpr double StepSeconds = 0.1;
  for (std::size_t k = 0; k < Climb.size(); ++k) {
    AddBell(bus, rate, StepSeconds * static_cast<double>(k), MidiToHz(Climb[k]), 0.5, 0.5, Centre);
  }
  constexpr std::array<double, 4> FinalChord = {79, 84, 88, 91};
  const double chordStart = StepSeconds * Climb.size() + 0.05;
  for (double note : FinalChord) AddBell(bus, rate, chordStart, MidiToHz(note), 0.32, 1.1, Centre);
  // A shimmer of high glints over the ringing chord.
  Random random(0xB0B0);
  constexpr std::array<double, 4> Glints = {96, 91, 100, 88};
  for (int k = 0; k < 7; ++k) {
    const double when = chordStart + 0.25 + 0.33 * k + 0.05 * random.Uniform();
    AddBell(bus, rate, when, MidiToHz(Glints[static_cast<std::size_t>(k) % Glints.size()]),
            0.12 * std::pow(0.8, k), 0.35, Centre);
  }
}

// A hard metallic impact: an inharmonic body, a bright splash and a thud.
void PaintCrash(StereoBus& bus, double rate) {
  constexpr std::array<Partial, 8> Body = {{{1.0, 1.0, 0.30},
                                            {1.59, 0.7, 0.22},
                                            {2.76, 0.8, 0.26},
                                            {3.9, 0.5, 0.16},
                                            {5.40, 0.45, 0.14},
                                            {6.7, 0.3, 0.1},
                                            {8.93, 0.3, 0.08},
                                            {13.34, 0.2, 0.05}}};
  constexpr double Fundamental = 173.0;
  Random random(0xC4A5);
  StateVariableFilter splashLeft, splashRight;
  splashLeft.Set(2500.0, 0.1, rate);
  splashRight.Set(2700.0, 0.1, rate);
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double attack = std::min(1.0, t / 0.0008);
    const double thud =
        std::sin(TwoPi * ExpLerp(110.0, 55.0, Clamp01(t / 0.15)) * t) * Decay(t, 0.1);
    const double splash = Decay(t, 0.04);
    const double left = StruckBody(Body, Fundamental, t, 0.0) +
                        1.4 * splashLeft.High(random.Bipolar()) * splash + thud;
    const double right = StruckBody(Body, Fundamental, t, 0.006) +
                         1.4 * splashRight.High(random.Bipolar()) * splash + thud;
    bus.left[i] += static_cast<float>(SoftClip(1.6 * left * attack));
    bus.right[i] += static_cast<float>(SoftClip(1.6 * right * attack));
  }
}

// An engine run up to full thrust: a rumble, a growling tone and a jet roar,
// all rising with the throttle.
void PaintLaunch(StereoBus& bus, double rate) {
  Random random(0x1A0C);
  constexpr double FullThrottleAt = 0.85;  // of the clip's length
  constexpr double FadeInSeconds = 0.4, FadeOutSeconds = 0.7;
  const double seconds = SecondsAt(bus.Frames(), rate);
  std::array<OnePoleLowPass, 2> rumble;
  std::array<StateVariableFilter, 2> roar;
  std::array<double, 2> brown = {0.0, 0.0};
  StateVariableFilter growl;
  Phase engine, engineOctave;
  double flutter = 0.0;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double throttle = SmoothStep(Progress(i, bus) / FullThrottleAt);
    flutter = 0.999 * flutter + 0.001 * random.Bipolar() * 40.0;
    const double engineHz = ExpLerp(38.0, 96.0, throttle) * (1.0 + 0.02 * flutter);
    const double ep = engine.Advance(engineHz, rate);
    const double tone =
        SawWave(ep, engine.step()) +
        0.5 * SawWave(engineOctave.Advance(engineHz * 2.01, rate), engineOctave.step());
    growl.Set(ExpLerp(250.0, 2200.0, throttle), 0.3, rate);
    const double growlPart = growl.Low(tone) * Lerp(0.25, 0.5, throttle);
    const double swell = std::min(1.0, t / FadeInSeconds) *
                         std::min(1.0, (seconds - t) / FadeOutSeconds) * Lerp(0.2, 1.0, throttle);
    for (std::size_t c = 0; c < 2; ++c) {
      const double white = random.Bipolar();
      brown[c] = 0.995 * brown[c] + 0.05 * white;
      rumble[c].Set(Lerp(120.0, 700.0, throttle), rate);
      roar[c].Set(ExpLerp(900.0, 5200.0, throttle), 0.15, rate);
      const double value = 2.2 * rumble[c].Process(brown[c]) + growlPart +
                           0.6 * throttle * throttle * roar[c].Band(white);
      (c == 0 ? bus.left : bus.right)[i] += static_cast<float>(swell * value);
    }
  }
}

// A tone that falls and fails: it drops, wobbles and stutters out.
void PaintLifeLost(StereoBus& bus, double rate) {
  Phase first, second, stutter;
  StateVariableFilter tone;
  constexpr double StartHz = 660.0, EndHz = 65.0;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double p = Progress(i, bus);
    const double wobble = 1.0 + 0.06 * p * std::sin(TwoPi * Lerp(5.0, 11.0, p) * t);
    const double hz = ExpLerp(StartHz, EndHz, std::pow(p, 0.8)) * wobble;
    const double a = first.Advance(hz, rate);
    const double b = second.Advance(hz * 1.008, rate);
    const double raw = PulseWave(a, first.step(), 0.5) + PulseWave(b, second.step(), 0.35);
    tone.Set(ExpLerp(4000.0, 350.0, p), 0.3, rate);
    const double chop = 0.5 + 0.5 * SineWave(stutter.Advance(Lerp(3.0, 14.0, p), rate) + 0.25);
    const double gate = Lerp(1.0, chop, SmoothStep(p * 1.6 - 0.3));
    const double envelope = std::min(1.0, t / 0.01) * (1.0 - SmoothStep((p - 0.75) / 0.25));
    bus.Add(i, 0.5 * tone.Low(raw) * gate * envelope, Centre);
  }
}

// A swelling whoosh of filtered air that sweeps across the stereo field.
void PaintFlash(StereoBus& bus, double rate) {
  Random random(0xF1A5);
  std::array<StateVariableFilter, 2> air;
  OnePoleLowPass body;
  body.Set(200.0, rate);
  constexpr double PeakAt = 0.36;  // of the clip's length
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double p = Progress(i, bus);
    const double rising = Clamp01(p / PeakAt);
    const double falling = Clamp01((p - PeakAt) / (1.0 - PeakAt));
    const double centreHz =
        p < PeakAt ? ExpLerp(300.0, 6000.0, SmoothStep(rising)) : ExpLerp(6000.0, 350.0, falling);
    const double level = p < PeakAt ? std::pow(rising, 2.2) : std::pow(1.0 - falling, 1.7);
    const double pan = std::sin(Pi * (p * 1.4 - 0.5)) * 0.8;
    const double white = random.Bipolar();
    air[0].Set(centreHz, 0.45, rate);
    air[1].Set(centreHz * 1.12, 0.45, rate);
    const double whoosh = air[0].Band(white) + 0.6 * air[1].Band(random.Bipolar());
    const double rumble = 4.0 * body.Process(white);
    bus.Add(i, level * (whoosh + 0.4 * rumble), pan);
  }
}

// A clang on armour plate: low, dense partials with a slow beat between the
// two sides.
void PaintArmourHit(StereoBus& bus, double rate) {
  constexpr std::array<Partial, 7> Plate = {{{1.0, 1.0, 0.9},
                                             {1.65, 0.8, 0.7},
                                             {2.31, 0.6, 0.55},
                                             {2.97, 0.5, 0.45},
                                             {3.6, 0.35, 0.35},
                                             {4.95, 0.3, 0.25},
                                             {6.2, 0.2, 0.15}}};
  constexpr double Fundamental = 118.0;
  Random random(0xA4A4);
  StateVariableFilter knock;
  knock.Set(1200.0, 0.5, rate);
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double attack = std::min(1.0, t / 0.001);
    const double tonk = 2.0 * knock.Band(random.Bipolar()) * Decay(t, 0.03);
    const double left = StruckBody(Plate, Fundamental, t, 0.0) + tonk;
    const double right = StruckBody(Plate, Fundamental, t, 0.011) + tonk;
    bus.left[i] += static_cast<float>(SoftClip(1.2 * left * attack));
    bus.right[i] += static_cast<float>(SoftClip(1.2 * right * attack));
  }
}

// An electric discharge: a zap, a buzz that jumps in pitch, and sparks that
// thin out as the charge runs down.
void PaintCapsuleHit(StereoBus& bus, double rate) {
  Random random(0xCA95);
  Phase buzz, zap;
  StateVariableFilter buzzTone;
  std::array<StateVariableFilter, 2> sizzle;
  for (auto& filter : sizzle) filter.Set(3500.0, 0.2, rate);
  std::array<double, 2> spark = {0.0, 0.0};
  double buzzHz = 95.0;
  double flicker = 1.0;
  const auto jumpEvery = static_cast<std::size_t>(0.03 * rate);
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double p = Progress(i, bus);
    if (i % jumpEvery == 0) {
      buzzHz = 70.0 + 90.0 * random.Uniform();
      flicker = 0.4 + 0.6 * random.Uniform();
    }
    const double b = buzz.Advance(buzzHz, rate);
    buzzTone.Set(1800.0, 0.6, rate);
    const double buzzPart = buzzTone.Band(SawWave(b, buzz.step())) * flicker;
    const double zapPart =
        SawWave(zap.Advance(ExpLerp(5000.0, 400.0, Clamp01(t / 0.08)), rate), zap.step()) *
        Decay(t, 0.03);
    const double charge = std::pow(1.0 - p, 1.5);
    for (std::size_t c = 0; c < 2; ++c) {
      if (random.Chance(0.004 * charge)) spark[c] = random.Bipolar() > 0.0 ? 1.0 : -1.0;
      spark[c] *= 0.97;
      const double sizzlePart = sizzle[c].High(random.Bipolar()) * (0.3 + 0.7 * flicker);
      const double value =
          charge * (0.8 * buzzPart + 0.5 * sizzlePart + 1.2 * spark[c]) + 0.6 * zapPart;
      (c == 0 ? bus.left : bus.right)[i] += static_cast<float>(SoftClip(value));
    }
  }
}

// A soft hum that rises an octave, trembling gently.
void PaintRecharge(StereoBus& bus, double rate) {
  Phase left, right, leftUpper, rightUpper, tremolo;
  constexpr double AttackSeconds = 0.25, ReleaseSeconds = 0.4;
  const double seconds = SecondsAt(bus.Frames(), rate);
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double hz = ExpLerp(196.0, 392.0, SmoothStep(Progress(i, bus)));
    const double tremble = 1.0 - 0.25 * (0.5 + 0.5 * SineWave(tremolo.Advance(11.0, rate)));
    const double envelope =
        SmoothStep(t / AttackSeconds) * SmoothStep((seconds - t) / ReleaseSeconds) * tremble;
    const double l =
        SineWave(left.Advance(hz, rate)) + 0.25 * TriangleWave(leftUpper.Advance(hz * 2.0, rate));
    const double r = SineWave(right.Advance(hz * 1.004, rate)) +
                     0.25 * TriangleWave(rightUpper.Advance(hz * 2.006, rate));
    bus.left[i] += static_cast<float>(envelope * l);
    bus.right[i] += static_cast<float>(envelope * r);
  }
}

// A short switch-like click: a tick, a tiny resonant body, and a softer
// release click, then a short room.
void PaintBackClick(StereoBus& bus, double rate) {
  Random random(0xBAC4);
  StateVariableFilter tick;
  tick.Set(3500.0, 0.3, rate);
  constexpr double ReleaseClickAt = 0.065;
  std::vector<float> send(bus.Frames(), 0.0f);
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double u = t - ReleaseClickAt;
    const double press = tick.High(random.Bipolar()) * Decay(t, 0.0015) +
                         0.8 * std::sin(TwoPi * 1750.0 * t) * Decay(t, 0.008) +
                         0.5 * std::sin(TwoPi * 880.0 * t) * Decay(t, 0.02);
    const double release = u < 0.0 ? 0.0
                                   : 0.45 * std::sin(TwoPi * 2300.0 * u) * Decay(u, 0.005) +
                                         0.3 * std::sin(TwoPi * 1170.0 * u) * Decay(u, 0.012);
    const double value = press + release;
    send[i] = static_cast<float>(value);
    bus.Add(i, value, Centre);
  }
  Room room({.size = 0.35, .damping = 0.6, .width = 0.8, .preDelaySeconds = 0.004}, rate);
  room.Process(send, bus.left, bus.right);
}

constexpr std::array<EffectRecipe, 11> TheEffects = {{
    {"ShotSound", 22050, 1, SampleFormat::Pcm16, 0.19, PaintShot},
    {"HitSound", 22050, 1, SampleFormat::Pcm16, 1.38, PaintHit},
    {"BonusSound", 22050, 1, SampleFormat::Pcm16, 4.21, PaintBonus},
    {"CrashSound", 44100, 2, SampleFormat::Pcm16, 1.09, PaintCrash},
    {"LaunchSound", 44100, 2, SampleFormat::Pcm16, 8.87, PaintLaunch},
    {"LifeLostSound", 16000, 1, SampleFormat::Pcm16, 2.09, PaintLifeLost},
    {"FlashSound", 44100, 2, SampleFormat::Pcm16, 5.03, PaintFlash},
    {"ArmourHitSound", 44100, 2, SampleFormat::Pcm16, 1.89, PaintArmourHit},
    {"CapsuleHitSound", 44100, 2, SampleFormat::Float32, 1.98, PaintCapsuleHit},
    {"RechargeSound", 44100, 2, SampleFormat::Pcm16, 1.72, PaintRecharge},
    {"BackClick", 44100, 2, SampleFormat::Pcm16, 0.52, PaintBackClick},
}};

}  // namespace

std::span<const EffectRecipe> Effects() {
  return TheEffects;
}

Sound RenderEffect(const EffectRecipe& recipe) {
  const auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * recipe.rate));
  StereoBus bus(frames);
  recipe.paint(bus, recipe.rate);
  Sound sound = ToSound(bus, recipe.rate, recipe.channels);
  NormalisePeak(sound, EffectPeak);
  FadeOutEnd(sound, EndFadeSeconds);
  return sound;
}

}  // namespace vantrell::audiotool
