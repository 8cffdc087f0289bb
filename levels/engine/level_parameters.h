// Every per-level constant of the level engine, one column per level, and
// each level's order of drawing and of its running part. A level is this
// column, its groups and the few rules that are its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/screen_chain.h"
#include "game/sound_slots.h"

namespace vantrell {

inline constexpr int LevelCount = 9;

// A RandomRange draw, both ends included; a range of one value is a constant
// and draws nothing.
struct Range {
  int minimum;
  int maximum;
};
constexpr Range Exactly(int value) {
  return {value, value};
}

// An interval of the level clock, open on both ends: after < clock < before.
struct Window {
  std::int32_t after = INT32_MIN;
  std::int32_t before = INT32_MAX;
  constexpr bool Contains(std::int32_t clock) const { return after < clock && clock < before; }
};
inline constexpr Window Always{};
constexpr Window From(std::int32_t after) {
  return {after, INT32_MAX};
}
constexpr Window Until(std::int32_t before) {
  return {INT32_MIN, before};
}

enum class Intro { LaunchSound, FlashIntro };

// Levels 1 to 8 end in the running frame whose clock has passed their length;
// the last level ends in the update part of the frame whose clock equals it.
enum class LevelEndRule { ClockAbove, ClockEqualsInUpdatePart };

// How a level ends: its length, the rule that ends it there and the screen
// that follows. Each level writes its own at the head of its file, where a
// reader of the level meets it; its column holds the same.
struct LevelEnding {
  std::int32_t length;
  LevelEndRule rule;
  ScreenId next;
};

enum class WeaponKind {
  None,              // no slot is fired, moved, drawn or tested
  SingleShot,        // the first level's one slot
  SingleThenTriple,  // one slot until the level's upgrade, then the TripleShot
  TripleShot,
};

// The sound of a shot that destroys or strikes an object.
struct KillSound {
  SoundId slot;
  SoundId clip;
  int volume;
};

// The steps of the drawing pass after the star field, in each level's order.
enum class DrawStep {
  BackgroundPlanet,
  Moon,
  Ship,
  Shots,
  LevelBanner,
  Groups,
  EnergyPickup,
  LifeIcons,
  Caption1,  // the level's first caption (its first UpgradeMessage, NoWeapons, Warning)
  Caption2,  // the level's second caption
  ExtraLifeMessage,
  ScoreDigits,
  EnergyGauge,
  HitIcon,
  Ruler,  // ProgressRuler, LevelMarker, JourneyMarker
  PauseSign,
};

// The steps of the running part, by their letters: F T K U X P L G E M B Z.
enum class RunStep {
  Fire,           // F
  ShotTests,      // T
  PickupTest,     // K
  Events,         // U
  ExtraLifeFade,  // X
  ShipTests,      // P
  LifeLoss,       // L
  GameOver,       // G
  LevelEnd,       // E
  MusicFade,      // M
  BonusLives,     // B
  ClampScore,     // Z
};

// A caption in the middle of the screen that fades out once per level.
struct Caption {
  int sprite;
  int x;
  int y;
  Window window;
  // The warning of the last level counts a point with every fade step.
  bool scoresEachStep = false;
  // Counted at the very start of the update part, before the stars move,
  // where the fourth level keeps its bonus caption's counter.
  bool countedBeforeStars = false;
};

struct LevelParameters {
  int number;  // LevelMusicNumber
  std::int32_t length;
  LevelEndRule endRule;
  std::int32_t checkpoint;  // JourneyProgress at the end
  ScreenId next;
  Intro intro;
  SoundId trackStoppedAtEntry;  // what the screen before left playing
  int trackVolume;
  std::int32_t fadeStart;
  double fadeBase;
  double fadeSlope;
  double levelMarkerK;
  int bannerSprite;
  int bannerX;
  std::array<int, 3> starCounts;
  int starBoost;
  int speedBonus;  // the ship steps 3 + SpeedBonus px
  int shipMinY;
  int shipMaxY;
  WeaponKind weapon;
  int shotSpeedBonus;
  Range pickupX;
  Range pickupY;
  Window pickupWindow;
  int defaultDamage;
  int planetSprite;
  int planetAlpha;  // OpaquePlanet: drawn with SpriteDraw
  Range planetX;
  Range planetY;
  Range planetRespawnX;
  Range planetRespawnY;
  bool hasMoon;
  std::span<const KillSound> killSound;  // empty: hits make no sound
  int crashVolume;                       // FullVolume: no volume step
  std::span<const Caption> captions;
  std::span<const DrawStep> drawOrder;
  std::span<const RunStep> runningOrder;
};

inline constexpr int OpaquePlanet = -1;
inline constexpr int FullVolume = -1;

// Level 1..9.
const LevelParameters& LevelColumn(int level);

}  // namespace vantrell
