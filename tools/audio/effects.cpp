#include "tools/audio/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/audio/balance.h"
#include "tools/audio/dsp.h"
#include "tools/audio/loudness.h"

namespace vantrell::audiotool {

namespace {

// No effect peaks higher than this, a little under full scale. A clip at a
// lower rate than the mix is brought up to it by a curve through its
// samples, which can overshoot a dense clip's peaks: those keep more room.
constexpr double EffectCeiling = 0.97;
constexpr double LowRateEffectCeiling = 0.85;
constexpr int MixRate = 44100;

double CeilingFor(const EffectRecipe& recipe) {
  return recipe.rate < MixRate ? LowRateEffectCeiling : EffectCeiling;
}
// Every effect ends with a short fade so that no clip stops on a click.
constexpr double EndFadeSeconds = 0.012;
// What is under this is taken out of every clip played once: no offset, no
// rumble that only moves the speaker.
constexpr double RumbleHz = 25.0;
constexpr double Centre = 0.0;

// The game runs at the display's rate; a contact restarts its clip in every
// frame, so at the usual 60 Hz the first 1/60 s of the clip is all that is
// heard. Partials on whole multiples of this rate fit that stretch exactly
// and so run on across every restart without a seam.
constexpr double FrameHz = 60.0;
constexpr double HeadSeconds = 1.0 / FrameHz;
// A contact is judged over this long, restarting at FrameHz.
constexpr double HeldSeconds = 1.0;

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
// Full level through the first frame, then an exponential ring-out: what a
// restarted contact holds steady, and what it lets go of when contact ends.
double HeldThenDecay(double t, double timeConstant) {
  return t < HeadSeconds ? 1.0 : Decay(t - HeadSeconds, timeConstant);
}
// A drive into gentle saturation that keeps the level of quiet parts.
double Driven(double x, double drive) {
  return SoftClip(x * drive) / SoftClip(drive);
}

// A struck body: a few partials, each ringing out at its own pace.
struct Partial {
  double ratio;
  double level;
  double decaySeconds;
};

double StruckBody(std::span<const Partial> partials, double fundamental, double t) {
  double sum = 0.0;
  for (const Partial& p : partials) {
    sum += p.level * Decay(t, p.decaySeconds) * std::sin(TwoPi * fundamental * p.ratio * t);
  }
  return sum;
}

// A laser bolt: a dense zap swept from a shriek down to a buzz, held at full
// strength for most of its short life so it carries over the music.
void PaintShot(StereoBus& bus, double rate) {
  constexpr double StartHz = 2600.0, EndHz = 330.0, SweepSeconds = 0.16;
  constexpr double AttackSeconds = 0.002, HoldSeconds = 0.1, Drive = 3.0;
  const double seconds = SecondsAt(bus.Frames(), rate);
  Phase phase;
  StateVariableFilter tone;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double hz = ExpLerp(StartHz, EndHz, Clamp01(t / SweepSeconds)) *
                      (1.0 + 0.04 * std::sin(TwoPi * 70.0 * t));
    const double p = phase.Advance(hz, rate);
    // A square and a saw: both swing evenly about zero.
    const double raw = 0.5 * PulseWave(p, phase.step(), 0.5) + 0.5 * SawWave(p, phase.step());
    tone.Set(hz * 4.0, 0.35, rate);
    const double release = 1.0 - SmoothStep((t - HoldSeconds) / (seconds - HoldSeconds));
    const double envelope = std::min(1.0, t / AttackSeconds) * release;
    bus.Add(i, Driven(tone.Low(raw), Drive) * envelope, Centre);
  }
}

// An explosion: a thump and a roar of noise driven hard, so it stays dense
// through its first moments, then dies away with its brightness.
void PaintHit(StereoBus& bus, double rate) {
  Random random(0x4817);
  StateVariableFilter roar;
  OnePoleLowPass rumble;
  rumble.Set(160.0, rate);
  Phase thump;
  constexpr double FullSeconds = 0.22, RoarDecaySeconds = 0.3, Drive = 3.5;
  constexpr double CrackleSeconds = 0.55, CrackleChance = 0.0035;
  double crackle = 0.0;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double noise = random.Bipolar();
    roar.Set(ExpLerp(6000.0, 180.0, Clamp01(t / 1.1)), 0.2, rate);
    const double body = t < FullSeconds ? 1.0 : Decay(t - FullSeconds, RoarDecaySeconds);
    const double roarPart = roar.Low(noise) * std::min(1.0, t / 0.002);
    const double rumblePart = 3.5 * rumble.Process(noise);
    const double thumpPart =
        SineWave(thump.Advance(ExpLerp(120.0, 40.0, Clamp01(t / 0.3)), rate)) * Decay(t, 0.16);
    if (t < CrackleSeconds && random.Chance(CrackleChance)) crackle = random.Bipolar();
    crackle *= 0.985;
    const double value = body * (roarPart + rumblePart) + 0.9 * thumpPart + 0.35 * crackle;
    bus.Add(i, Driven(value, Drive) * std::min(1.0, body * 4.0), Centre);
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

// Scraping along a hull. While contact lasts the clip restarts every frame,
// so its first frame is a steady metallic grind whose partials all sit on
// whole multiples of the frame rate: restarted, it runs on without a seam.
// When contact ends the grind rings out as a struck plate over a thud.
void PaintCrash(StereoBus& bus, double rate) {
  // Harmonic numbers of FrameHz, picked far apart so the ear hears a plate,
  // not a 60 Hz buzz.
  constexpr std::array<Partial, 8> Plate = {{{3, 1.0, 0.45},
                                             {5, 0.8, 0.38},
                                             {8, 0.8, 0.4},
                                             {11, 0.55, 0.3},
                                             {17, 0.5, 0.24},
                                             {25, 0.35, 0.18},
                                             {39, 0.3, 0.12},
                                             {53, 0.25, 0.08}}};
  constexpr int GritFirstHarmonic = 34, GritLastHarmonic = 110;
  constexpr double GritLevel = 0.06, GritDecaySeconds = 0.12;
  constexpr double ThudHz = 2 * FrameHz, ThudLevel = 0.9, ThudDecaySeconds = 0.2;
  constexpr double BangLevel = 1.0, BangDecaySeconds = 0.25, BangHz = 70.0;
  constexpr double Drive = 1.8;
  Random random(0xC4A5);
  StateVariableFilter bangBody;
  std::array<double, Plate.size()> platePhase{};
  for (double& phase : platePhase) phase = random.Uniform();
  std::vector<double> gritPhase;
  for (int h = GritFirstHarmonic; h <= GritLastHarmonic; ++h) gritPhase.push_back(random.Uniform());
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    double plate = 0.0;
    for (std::size_t k = 0; k < Plate.size(); ++k) {
      const Partial& p = Plate[k];
      plate += p.level * HeldThenDecay(t, p.decaySeconds) *
               std::sin(TwoPi * (FrameHz * p.ratio * t + platePhase[k]));
    }
    double grit = 0.0;
    for (std::size_t k = 0; k < gritPhase.size(); ++k) {
      const double harmonic = GritFirstHarmonic + static_cast<double>(k);
      grit +=
          std::sin(TwoPi * (FrameHz * harmonic * t + gritPhase[k])) * GritFirstHarmonic / harmonic;
    }
    grit *= GritLevel * HeldThenDecay(t, GritDecaySeconds);
    const double thud =
        ThudLevel * HeldThenDecay(t, ThudDecaySeconds) * std::sin(TwoPi * ThudHz * t);
    // Past the first frame, heard only once contact ends: the hull's bang.
    const double bangTime = t - HeadSeconds;
    double bang = 0.0;
    if (bangTime >= 0.0) {
      bangBody.Set(ExpLerp(3000.0, 300.0, Clamp01(bangTime / 0.3)), 0.2, rate);
      bang = BangLevel * Decay(bangTime, BangDecaySeconds) *
             (bangBody.Low(random.Bipolar()) + std::sin(TwoPi * BangHz * bangTime));
    }
    // Centred: an impact sounds as loud from either speaker.
    bus.Add(i, Driven(plate + grit + thud, Drive) + bang, Centre);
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
    // A square and a saw, both centred on zero.
    const double raw = PulseWave(a, first.step(), 0.5) + SawWave(b, second.step());
    tone.Set(ExpLerp(4000.0, 350.0, p), 0.3, rate);
    const double chop = 0.5 + 0.5 * SineWave(stutter.Advance(Lerp(3.0, 14.0, p), rate) + 0.25);
    const double gate = Lerp(1.0, chop, SmoothStep(p * 1.6 - 0.3));
    const double envelope = std::min(1.0, t / 0.01) * (1.0 - SmoothStep((p - 0.75) / 0.25));
    bus.Add(i, 0.5 * tone.Low(raw) * gate * envelope, Centre);
  }
}

// The white flash: a bright burst that breaks with the white and dies away as
// the grey darkens, silent well before the flash ends even on a fast display.
void PaintFlash(StereoBus& bus, double rate) {
  constexpr double DieAwaySeconds = 0.42, AttackSeconds = 0.003;
  constexpr double DieAwayPower = 3.0;
  Random random(0xF1A5);
  std::array<StateVariableFilter, 2> air;
  Phase boom;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    if (t >= DieAwaySeconds) break;
    const double p = t / DieAwaySeconds;
    const double level = std::min(1.0, t / AttackSeconds) * std::pow(1.0 - p, DieAwayPower);
    const double centreHz = ExpLerp(7000.0, 500.0, std::sqrt(p));
    const double boomPart =
        SineWave(boom.Advance(ExpLerp(90.0, 45.0, p), rate)) * std::pow(1.0 - p, 2.0);
    // The air spreads to both sides; the boom stays in the middle.
    for (std::size_t c = 0; c < 2; ++c) {
      air[c].Set(centreHz * (c == 0 ? 1.0 : 1.1), 0.4, rate);
      const double value = level * (air[c].Band(random.Bipolar()) + 0.8 * boomPart);
      (c == 0 ? bus.left : bus.right)[i] += static_cast<float>(value);
    }
  }
}

// A clang on armour plate: low, dense partials and a knock, centred.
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
    bus.Add(i, SoftClip(1.2 * (StruckBody(Plate, Fundamental, t) + tonk) * attack), Centre);
  }
}

// An electric discharge: a zap, a buzz that jumps in pitch, and sparks that
// thin out as the charge runs down; centred like every impact.
void PaintCapsuleHit(StereoBus& bus, double rate) {
  Random random(0xCA95);
  Phase buzz, zap;
  StateVariableFilter buzzTone, sizzle;
  buzzTone.Set(1800.0, 0.6, rate);
  sizzle.Set(3500.0, 0.2, rate);
  double spark = 0.0;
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
    const double buzzPart = buzzTone.Band(SawWave(b, buzz.step())) * flicker;
    const double zapPart =
        SawWave(zap.Advance(ExpLerp(5000.0, 400.0, Clamp01(t / 0.08)), rate), zap.step()) *
        Decay(t, 0.03);
    const double charge = std::pow(1.0 - p, 1.5);
    if (random.Chance(0.004 * charge)) spark = random.Bipolar() > 0.0 ? 1.0 : -1.0;
    spark *= 0.97;
    const double sizzlePart = sizzle.High(random.Bipolar()) * (0.3 + 0.7 * flicker);
    const double value = charge * (0.8 * buzzPart + 0.5 * sizzlePart + 1.2 * spark) + 0.6 * zapPart;
    bus.Add(i, SoftClip(value), Centre);
  }
}

// Charging at the pickup. The clip restarts every frame while the ship sits
// on it, so its first frame is a steady bright chord on whole multiples of
// the frame rate that loops without a seam; left alone, the chord climbs an
// octave, trembling, and fades.
void PaintRecharge(StereoBus& bus, double rate) {
  // Harmonics of 120 Hz, two on every multiple of FrameHz: a bright hum with
  // a fifth and a third inside it, and no slow beating between them.
  constexpr std::array<Partial, 6> Chord = {{{4, 1.0, 0.0},
                                             {6, 0.8, 0.0},
                                             {8, 0.6, 0.0},
                                             {10, 0.5, 0.0},
                                             {12, 0.35, 0.0},
                                             {16, 0.25, 0.0}}};
  constexpr double ReleaseSeconds = 0.4, TremoloHz = 11.0, Drive = 2.5;
  const double seconds = SecondsAt(bus.Frames(), rate);
  std::array<Phase, Chord.size()> phases;
  Phase tremolo;
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    const double t = SecondsAt(i, rate);
    const double after = std::max(0.0, t - HeadSeconds);
    const double rise = ExpLerp(1.0, 2.0, SmoothStep(after / (seconds - ReleaseSeconds)));
    double chord = 0.0;
    for (std::size_t k = 0; k < Chord.size(); ++k) {
      chord += Chord[k].level * SineWave(phases[k].Advance(FrameHz * Chord[k].ratio * rise, rate));
    }
    const double trembleDepth = 0.25 * SmoothStep(after / 0.2);
    const double tremble =
        1.0 - trembleDepth * (0.5 + 0.5 * SineWave(tremolo.Advance(TremoloHz, rate)));
    const double release = SmoothStep((seconds - t) / ReleaseSeconds);
    bus.Add(i, Driven(0.5 * chord, Drive) * tremble * release, Centre);
  }
}

// Going back: two short falling blips, square and bright, so they carry over
// the title music at the click's low slot volume.
void PaintBackClick(StereoBus& bus, double rate) {
  struct Blip {
    double startSeconds, lengthSeconds, hz;
  };
  constexpr std::array<Blip, 2> Blips = {{{0.0, 0.09, 988.0}, {0.1, 0.14, 659.0}}};
  constexpr double EdgeSeconds = 0.003, Drive = 2.0;
  for (const Blip& blip : Blips) {
    Phase phase;
    const auto start = static_cast<std::size_t>(blip.startSeconds * rate);
    const auto length = static_cast<std::size_t>(blip.lengthSeconds * rate);
    for (std::size_t i = 0; i < length && start + i < bus.Frames(); ++i) {
      const double t = SecondsAt(i, rate);
      const double edges = std::min({1.0, t / EdgeSeconds, (blip.lengthSeconds - t) / EdgeSeconds});
      const double p = phase.Advance(blip.hz, rate);
      const double tone = PulseWave(p, phase.step(), 0.5) + 0.3 * SineWave(2.0 * p);
      bus.Add(start + i, Driven(0.6 * tone, Drive) * edges, Centre);
    }
  }
}

constexpr double LevelMusic(double overMusic) {
  return MusicHeardLufs + overMusic;
}
// The crash plays at 79 in the first three levels and at 100 after them; it
// is levelled between the two.
constexpr int CrashVolumeBetweenLevels = 89;

// clang-format off
constexpr std::array<EffectRecipe, 11> TheEffects = {{
    // name, rate, channels, format, seconds, painter, played, slot volume, heard
    {"ShotSound", 22050, 1, SampleFormat::Pcm16, 0.19, PaintShot, Playing::Once, 12,
     LevelMusic(ShotOverMusic)},
    {"HitSound", 22050, 1, SampleFormat::Pcm16, 1.38, PaintHit, Playing::Once, 11,
     LevelMusic(HitOverMusic)},
    {"BonusSound", 22050, 1, SampleFormat::Pcm16, 4.21, PaintBonus, Playing::Once, 41,
     LevelMusic(BonusOverMusic)},
    {"CrashSound", 44100, 2, SampleFormat::Pcm16, 1.09, PaintCrash, Playing::EveryFrame,
     CrashVolumeBetweenLevels, LevelMusic(ImpactOverMusic)},
    {"LaunchSound", 44100, 2, SampleFormat::Pcm16, 8.87, PaintLaunch, Playing::Once, 47,
     LevelMusic(LaunchOverMusic)},
    {"LifeLostSound", 16000, 1, SampleFormat::Pcm16, 2.09, PaintLifeLost, Playing::Once, 83,
     LevelMusic(ImpactOverMusic)},
    {"FlashSound", 44100, 2, SampleFormat::Pcm16, 5.03, PaintFlash, Playing::Once, 29,
     LevelMusic(FlashOverMusic)},
    {"ArmourHitSound", 44100, 2, SampleFormat::Pcm16, 1.89, PaintArmourHit, Playing::Once, 49,
     LevelMusic(HitOverMusic)},
    {"CapsuleHitSound", 44100, 2, SampleFormat::Float32, 1.98, PaintCapsuleHit, Playing::Once, 93,
     LevelMusic(HitOverMusic)},
    {"RechargeSound", 44100, 2, SampleFormat::Pcm16, 1.72, PaintRecharge, Playing::EveryFrame, 5,
     LevelMusic(RechargeOverMusic)},
    {"BackClick", 44100, 2, SampleFormat::Pcm16, 0.52, PaintBackClick, Playing::Once, 8,
     TitleMusicHeardLufs + BackClickOverTitle},
}};
// clang-format on

// The clip as a contact plays it: its first frame over and over.
Sound HeldForAWhile(const Sound& sound) {
  Sound held = sound;
  const auto channels = static_cast<std::size_t>(sound.channels);
  const auto head = static_cast<std::size_t>(std::lround(sound.rate * HeadSeconds)) * channels;
  const auto total = static_cast<std::size_t>(sound.rate * HeldSeconds) * channels;
  held.samples.resize(total);
  for (std::size_t i = 0; i < total; ++i) held.samples[i] = sound.samples[i % head];
  return held;
}

// The effect's loudest 400 ms as the game's mixer plays it.
double HeardLufs(const Sound& sound, const EffectRecipe& recipe) {
  const Sound& heard = recipe.playing == Playing::EveryFrame ? HeldForAWhile(sound) : sound;
  return MaxMomentaryLufs({heard.samples, heard.channels, heard.rate}) +
         AsPlayedDb(sound, recipe.slotVolume);
}

}  // namespace

std::span<const EffectRecipe> Effects() {
  return TheEffects;
}

Sound RenderEffect(const EffectRecipe& recipe) {
  const auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * recipe.rate));
  StereoBus bus(frames);
  recipe.paint(bus, recipe.rate);
  Sound sound = ToSound(bus, recipe.rate, recipe.channels);
  if (recipe.playing == Playing::EveryFrame) {
    // Its partials are whole cycles of the frame and so already free of any
    // offset; a filter would bend the first frame out of its loop. Scaled,
    // not limited, for the same reason.
    const double gain = DbToGain(recipe.heardLufs - HeardLufs(sound, recipe));
    for (float& s : sound.samples) s = static_cast<float>(s * gain);
    if (PeakOf(sound.samples) > CeilingFor(recipe)) NormalisePeak(sound, CeilingFor(recipe));
  } else {
    RemoveRumble(sound, RumbleHz);
    LevelTo(sound, recipe.heardLufs, CeilingFor(recipe),
            [&](const Sound& s) { return HeardLufs(s, recipe); });
  }
  FadeOutEnd(sound, EndFadeSeconds);
  return sound;
}

}  // namespace vantrell::audiotool
