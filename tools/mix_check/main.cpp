// mix_check: plays the carried effects and tracks through the game's own
// mixer, at the volumes and with the restarts the game uses, and checks that
// what a player hears is balanced: every effect against the music of each
// level it sounds in, the sounds that restart every frame of contact, the
// flash sound against the cut that ends it, the back click against the title
// music, and the peak of everything at once. Prints its report and exits 1
// when a target is missed.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/sound_slots.h"
#include "levels/engine/level_parameters.h"
#include "tools/mix_check/measures.h"
#include "tools/mix_check/scene.h"

namespace {

using namespace vantrell;
using namespace vantrell::mixcheck;

// ---- What the game plays, level by level ----

constexpr double FramesPerSecond = 60.0;
constexpr int FullSlotVolume = 100;
constexpr SoundId NoSound = static_cast<SoundId>(0);

// What the mix check needs to know of a level: read from the level engine's
// own table of level constants, so it plays what the game plays.
struct LevelPlan {
  const char* name;
  int fullVolumeFrames;  // the level's music plays at its volume until its fade
  int trackVolume;
  bool armed;
  KillSound kill;  // slot NoSound: hits make no sound
  int crashVolume;
  SoundId furtherHit;
  bool flashIntro;
};

// The names for the report, and the hit sounds that a level's own groups
// make on top of its kill sound.
struct LevelExtras {
  const char* name;
  SoundId furtherHit;
};
constexpr std::array<LevelExtras, LevelCount> Extras = {{
    {"Mercury", NoSound},
    {"Venus", NoSound},
    {"Earth", NoSound},
    {"Mars", NoSound},
    {"Jupiter", NoSound},
    {"Saturn", NoSound},
    {"Uranus", ArmourHitSound},
    {"Neptune", CapsuleHitSound},
    {"Pluto", NoSound},
}};

LevelPlan PlanOf(std::size_t index) {
  const LevelParameters& column = LevelColumn(static_cast<int>(index) + 1);
  LevelPlan plan{Extras[index].name,
                 column.fadeStart,
                 column.trackVolume,
                 column.weapon != WeaponKind::None,
                 {NoSound, HitSound, 0},
                 column.crashVolume == FullVolume ? FullSlotVolume : column.crashVolume,
                 Extras[index].furtherHit,
                 column.intro == Intro::FlashIntro};
  if (!column.killSound.empty()) plan.kill = column.killSound.front();
  return plan;
}

// ---- Targets, in dB of loudness against the music ----

struct Target {
  double low, high;
  bool Holds(double value) const { return value >= low && value <= high; }
};
constexpr Target AtTheMusic{-1.0, 6.0};      // shots and hits: heard, not shouting
constexpr Target AboveTheMusic{1.0, 7.0};    // crash and a lost life: a few dB over
constexpr Target UnderTheMusic{-8.0, 3.0};   // the recharge hum: heard, in the background
constexpr Target ReportOnly{-100.0, 100.0};  // shown for the ear, not judged
constexpr double MixCeilingDbfs = -1.0;
constexpr double MostGapsPercent = 2.0;
constexpr double SilentDbfs = -60.0;

// Contact is held this long while the clip restarts every frame: longer
// than the 400 ms that loudness is read over.
constexpr double ContactSeconds = 0.5;
// The flash is cut after its 127 grey frames, so sooner on faster displays.
constexpr int FlashFrames = 127;
constexpr std::array<double, 3> RefreshRates = {60.0, 144.0, 240.0};
constexpr double CutWindowSeconds = 0.02;
// How much of the title music the back click is heard against.
constexpr double TitleSeconds = 120.0;
// Everything that can sound at once, started just before the music's peak.
constexpr double PileUpLeadSeconds = 0.1, PileUpSeconds = 2.5, PileUpContactSeconds = 0.1;

// ---- The report ----

struct Row {
  std::string label;
  std::string unit;
  Target target;
  std::array<std::optional<double>, LevelCount> values{};
  bool Holds() const {
    return std::all_of(values.begin(), values.end(),
                       [&](const auto& v) { return !v || target.Holds(*v); });
  }
};

class Report {
 public:
  Row& At(const std::string& label, const std::string& unit, Target target) {
    for (Row& row : rows_) {
      if (row.label == label) return row;
    }
    rows_.push_back({label, unit, target});
    return rows_.back();
  }
  void Line(std::string text, bool holds) { lines_.push_back({std::move(text), holds}); }

  bool Print() const {
    bool allHold = true;
    std::printf("%-28s %-13s", "per level", "target");
    for (const LevelExtras& level : Extras) std::printf(" %7.7s", level.name);
    std::printf("\n");
    for (const Row& row : rows_) {
      const std::string target = Describe(row.target);
      std::printf("%-28s %-13s", (row.label + " " + row.unit).c_str(), target.c_str());
      for (const auto& value : row.values) {
        if (value) {
          std::printf(" %+7.1f", *value);
        } else {
          std::printf(" %7s", "");
        }
      }
      std::printf("  %s\n", row.Holds() ? "ok" : "MISSED");
      allHold = allHold && row.Holds();
    }
    std::printf("\n");
    for (const auto& [text, holds] : lines_) {
      std::printf("%-80s %s\n", text.c_str(), holds ? "ok" : "MISSED");
      allHold = allHold && holds;
    }
    return allHold;
  }

 private:
  static std::string Describe(Target t) {
    char text[32];
    if (t.low <= ReportOnly.low && t.high >= ReportOnly.high) return "-";
    if (t.low <= ReportOnly.low) {
      std::snprintf(text, sizeof text, "under %+.0f", t.high);
    } else {
      std::snprintf(text, sizeof text, "%+.0f..%+.0f", t.low, t.high);
    }
    return text;
  }
  std::vector<Row> rows_;
  std::vector<std::pair<std::string, bool>> lines_;
};

// ---- Scenes ----

Stretch Whole(const Mix& mix) {
  return {0, mix.Frames()};
}

double SecondsOfFrames(int frames, double rate = FramesPerSecond) {
  return frames / rate;
}

Mix Music(SoundId track, int volume, double seconds) {
  Scene scene;
  scene.StartMusic(track, volume);
  scene.MixUntil(seconds);
  return scene.Take();
}

// One play of an effect, mixed to its end.
Mix Effect(SoundId slot, SoundId clipOf, int volume) {
  Scene scene;
  scene.PlayEffect(slot, clipOf, volume);
  scene.MixWhilePlaying(slot);
  return scene.Take();
}

// The clip restarted in every frame of a contact, then let ring.
void HoldContact(Scene& scene, double from, SoundId slot, int volume, double seconds,
                 double refresh) {
  const int frames = static_cast<int>(seconds * refresh);
  for (int k = 0; k < frames; ++k) {
    scene.MixUntil(from + k / refresh);
    scene.PlayEffect(slot, slot, volume);
  }
}

Mix Contact(SoundId slot, int volume, double refresh) {
  Scene scene;
  HoldContact(scene, 0.0, slot, volume, ContactSeconds, refresh);
  scene.MixUntil(ContactSeconds);
  return scene.Take();
}

struct Heard {
  double loudness;  // LUFS
  double gaps;      // per cent, for contact sounds
};

// Loudness of each effect as played, measured once per clip and volume.
class EffectMeter {
 public:
  Heard Once(SoundId slot, SoundId clipOf, int volume) {
    const Key key{clipOf, volume, 0.0};
    if (auto found = cache_.find(key); found != cache_.end()) return found->second;
    const Mix mix = Effect(slot, clipOf, volume);
    return cache_[key] = {MomentaryLufs(mix, Whole(mix)), 0.0};
  }
  Heard Held(SoundId slot, int volume, double refresh) {
    const Key key{slot, volume, refresh};
    if (auto found = cache_.find(key); found != cache_.end()) return found->second;
    const Mix mix = Contact(slot, volume, refresh);
    const Stretch afterFirstFrame{FrameAt(1.0 / refresh), mix.Frames()};
    return cache_[key] = {MomentaryLufs(mix, Whole(mix)), GapsPercent(mix, afterFirstFrame)};
  }

 private:
  using Key = std::tuple<int, int, double>;
  std::map<Key, Heard> cache_;
};

struct EffectCase {
  std::string label;
  SoundId slot;
  SoundId clipOf;
  int volume;
  Target target;
  bool plays;  // whether the level plays it at all
};

// Every effect in the same order for every level, so the report's rows stand
// in that order; those the level does not play are marked so.
std::vector<EffectCase> EffectsOf(const LevelPlan& level) {
  const bool killSounds = level.kill.slot != NoSound;
  const bool furtherHit = level.furtherHit != NoSound;
  return {
      {"ShotSound", ShotSound, ShotSound, SoundPlan(ShotSound).volume, AtTheMusic, level.armed},
      {"kill (HitSound)", killSounds ? level.kill.slot : HitSound, HitSound, level.kill.volume,
       AtTheMusic, killSounds},
      {"Armour/CapsuleHitSound", furtherHit ? level.furtherHit : ArmourHitSound,
       furtherHit ? level.furtherHit : ArmourHitSound,
       SoundPlan(furtherHit ? level.furtherHit : ArmourHitSound).volume, AtTheMusic, furtherHit},
      {"LifeLostSound", LifeLostSound, LifeLostSound, SoundPlan(LifeLostSound).volume,
       AboveTheMusic, true},
      {"BonusSound", BonusSound, BonusSound, SoundPlan(BonusSound).volume, AtTheMusic, true},
      {"CrashSound once", CrashSound, CrashSound, level.crashVolume, AboveTheMusic, true},
      {"LaunchSound", LaunchSound, LaunchSound, SoundPlan(LaunchSound).volume, ReportOnly,
       !level.flashIntro},
      {"FlashSound", FlashSound, FlashSound, SoundPlan(FlashSound).volume, ReportOnly,
       level.flashIntro},
  };
}

bool IsIntro(SoundId slot) {
  return slot == FlashSound || slot == LaunchSound;
}

// Everything the level can sound at once, started together, as the game's
// mixer plays it; the music is added at its loudest moment.
Mix MixPileUp(const LevelPlan& level) {
  Scene scene;
  for (const EffectCase& effect : EffectsOf(level)) {
    if (!effect.plays || IsIntro(effect.slot)) continue;
    scene.PlayEffect(effect.slot, effect.clipOf, effect.volume);
  }
  // The crash and the recharge both restart in every frame of contact.
  const double refresh = FramesPerSecond;
  const int frames = static_cast<int>(PileUpContactSeconds * refresh);
  for (int k = 0; k < frames; ++k) {
    scene.MixUntil(k / refresh);
    scene.PlayEffect(CrashSound, CrashSound, level.crashVolume);
    scene.PlayEffect(RechargeSound, RechargeSound, SoundPlan(RechargeSound).volume);
  }
  scene.MixUntil(PileUpSeconds);
  return scene.Take();
}

// Levels that sound alike share one pile-up: each clip is loaded afresh for
// every play, as the game does, and that is what the check spends its time on.
const Mix& PileUp(const LevelPlan& level) {
  using Key = std::tuple<bool, int, int, int, int>;
  static std::map<Key, Mix> mixes;
  const Key key{level.armed, level.kill.slot, level.kill.volume, level.crashVolume,
                level.furtherHit};
  auto found = mixes.find(key);
  if (found == mixes.end()) found = mixes.emplace(key, MixPileUp(level)).first;
  return found->second;
}

void CheckLevels(Report& report, EffectMeter& meter) {
  for (std::size_t n = 0; n < LevelCount; ++n) {
    const LevelPlan level = PlanOf(n);
    const SoundId track = LevelTrack(static_cast<int>(n) + 1);
    const Mix music = Music(track, level.trackVolume, SecondsOfFrames(level.fullVolumeFrames));
    const double musicLufs = IntegratedLufs(music, Whole(music));
    report.At("music", "LUFS", ReportOnly).values[n] = musicLufs;
    for (const EffectCase& effect : EffectsOf(level)) {
      Row& row = report.At(effect.label, "LU", effect.target);
      if (!effect.plays) continue;
      row.values[n] = meter.Once(effect.slot, effect.clipOf, effect.volume).loudness - musicLufs;
    }
    for (double refresh : {60.0, 144.0}) {
      const std::string rate = std::to_string(static_cast<int>(refresh)) + " Hz";
      const Heard crash = meter.Held(CrashSound, level.crashVolume, refresh);
      const Heard recharge = meter.Held(RechargeSound, SoundPlan(RechargeSound).volume, refresh);
      report.At("CrashSound held " + rate, "LU", AboveTheMusic).values[n] =
          crash.loudness - musicLufs;
      report.At("RechargeSound held " + rate, "LU", UnderTheMusic).values[n] =
          recharge.loudness - musicLufs;
      report.At("CrashSound gaps " + rate, "%", {0.0, MostGapsPercent}).values[n] = crash.gaps;
      report.At("RechargeSound gaps " + rate, "%", {0.0, MostGapsPercent}).values[n] =
          recharge.gaps;
    }
    const std::size_t lead = FrameAt(PileUpLeadSeconds);
    const std::size_t loudest = LoudestFrame(music);
    report.At("all at once: mix peak", "dBFS", {-100.0, MixCeilingDbfs}).values[n] =
        PeakOfSumDbfs(music, loudest > lead ? loudest - lead : 0, PileUp(level));
  }
}

void CheckFlashCut(Report& report) {
  for (double refresh : RefreshRates) {
    const double cut = SecondsOfFrames(FlashFrames, refresh);
    Scene scene;
    scene.PlayEffect(FlashSound, FlashSound, SoundPlan(FlashSound).volume);
    scene.MixUntil(cut);
    scene.Stop(FlashSound);
    const Mix mix = scene.Take();
    const double level = PeakDbfs(mix, {FrameAt(cut - CutWindowSeconds), mix.Frames()});
    char text[128];
    std::snprintf(
        text, sizeof text,
        "FlashSound at the cut, %3.0f Hz display (%.2f s): %6.1f dBFS (target under %.0f)", refresh,
        cut, level, SilentDbfs);
    report.Line(text, level < SilentDbfs);
  }
}

void CheckBackClick(Report& report, EffectMeter& meter) {
  const Mix title = Music(TitleTrack, SoundPlan(TitleTrack).volume, TitleSeconds);
  const double titleLufs = IntegratedLufs(title, Whole(title));
  const Heard click = meter.Once(BackClick, BackClick, SoundPlan(BackClick).volume);
  const double over = click.loudness - titleLufs;
  char text[128];
  std::snprintf(text, sizeof text,
                "BackClick over the title music (%.1f LUFS): %+5.1f LU (target %+.0f..%+.0f)",
                titleLufs, over, AtTheMusic.low, AtTheMusic.high);
  report.Line(text, AtTheMusic.Holds(over));
}

}  // namespace

int main() {
  Report report;
  EffectMeter meter;
  CheckLevels(report, meter);
  CheckFlashCut(report);
  CheckBackClick(report, meter);
  std::printf(
      "Loudness in LUFS (K-weighted; effects: their loudest 400 ms, music: the level's\n"
      "full-volume part, gated), each at its slot volume through the game's mixer;\n"
      "LU columns are the effect against that level's music.\n\n");
  const bool holds = report.Print();
  std::printf("\nmix check: %s\n", holds ? "every target met" : "a target was MISSED");
  return holds ? 0 : 1;
}
