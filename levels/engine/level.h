// The level engine: the state every level shares, the frame that every level
// runs, and the seam where a level's own rules plug in. A level is its column
// of LevelParameters, its groups, and a LevelRules of its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/screen_chain.h"
#include "game/star_field.h"
#include "game/white_flash.h"
#include "levels/engine/level_parameters.h"

namespace vantrell {

inline constexpr int ShotSlotCount = 3;

// One player shot.
struct ShotSlot {
  std::int32_t x = -100;
  std::int32_t y = -100;
  std::int32_t active = 0;
};

struct Ship {
  std::int32_t x = 40;
  std::int32_t y = 260;
  std::int32_t speedBonus = 0;  // SpeedBonus: the ship steps 3 + it
};

struct Weapon {
  // Slots 1 to 3; slot 0 is never used.
  std::array<ShotSlot, ShotSlotCount + 1> slots{};
  std::int32_t shotSpeedBonus = 0;  // ShotSpeedBonus
  std::int32_t weaponMode = 0;      // WeaponMode: 1 = the TripleShot of a level that upgrades to it
};

struct Hud {
  std::int32_t hudFade = 1;                       // HudFade
  std::array<std::int32_t, 2> messageFade{1, 1};  // MessageFade of captions 1 and 2
  std::int32_t extraLifeAlpha = 0;                // ExtraLifeAlpha
  std::int32_t shipHitFlag = 0;                   // ShipHitFlag
};

// The BackgroundPlanet, and the Moon beside the third level's planet.
struct Drifter {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t alpha = 0;
};

struct EnergyPickup {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// What a level keeps from its entry to its hand-over, but for its groups.
struct Level {
  Level(Game& game, const LevelParameters& parameters);

  Game& game;
  Platform& platform;
  GameState& state;
  const LevelParameters& parameters;

  std::int32_t running = 1;  // LevelRunning
  std::int32_t clock = 1;    // LevelClock
  StarField stars;
  Drifter planet;
  Drifter moon;
  Hud hud;
  Ship ship;
  Weapon weapon;
  EnergyPickup pickup;
  FlashIntro flash;
};

// What a level adds to the engine, each at its place in the frame.
class LevelRules {
 public:
  virtual ~LevelRules() = default;
  // The level's own set-up, after the engine's and before the
  // BackgroundPlanet is placed: its groups and variables.
  virtual void Enter(Level& level) = 0;
  // Right after the window events, before anything is drawn, running or not.
  virtual void AtFrameStart(Level&) {}
  virtual void DrawGroups(Level& level) = 0;
  // The level's own steps of the update part: its groups move, its timed
  // changes happen. A level never ends here: its end is the engine's.
  virtual void Update(Level& level) = 0;
  virtual void ShotTests(Level&) {}
  // The level's timed events of the running part.
  virtual void Events(Level&) {}
  virtual void ShipTests(Level& level) = 0;
  virtual void LifeLost(Level&) {}
};

// A RandomRange draw; a range of one value is a constant and draws nothing.
int RandomIn(Platform& platform, Range range);

// A change of the star field's speed at a tick of the level. It is made in
// the update part, after the stars have moved, so it shows from the next
// frame on.
struct StarBoostChange {
  std::int32_t tick;
  int boost;
};
void ChangeStarBoost(Level& level, std::span<const StarBoostChange> schedule);

// New star counts of layers 1, 2 and 3 at a tick of the level. Stars a
// layer never had come in at (0, 0), dark, and first show from the right.
struct StarCountChange {
  std::int32_t tick;
  std::array<int, StarLayerCount> counts;
};
void ChangeStarCounts(Level& level, std::span<const StarCountChange> schedule);

// Runs level `number` with `rules` from its set-up to its hand-over.
ScreenId RunLevel(Game& game, int number, LevelRules& rules);

}  // namespace vantrell
