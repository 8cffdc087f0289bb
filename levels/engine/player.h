// The player's side of every level: the ship and its arrow keys, the single
// shot and the TripleShot, and the upgrades of speed and weapon.
#pragma once

#include <optional>
#include <span>

#include "levels/engine/level.h"

namespace vantrell {

// The shot sprite of slot 1, 2 or 3.
int ShotSprite(int slot);

// How many slots the level's weapon uses now: 0, 1 or 3.
int ActiveSlotCount(const Level& level);

// Keys step: the four arrows, each testing its bound before it moves.
void MoveShip(Level& level);
// F: every inactive slot starts at the ship while a fire key is held.
void Fire(Level& level);
// Update part: each active slot flies on, or stops once it passed its bound.
void MoveShots(Level& level);
void DrawShip(Level& level);
void DrawShots(Level& level);

// A shot that hit: inactive and out of reach, so it hits nothing else.
void ParkShot(ShotSlot& slot);

// What an upgrade event changes; what it leaves out stays.
struct ShipUpgrade {
  std::optional<int> speedBonus = {};      // the ship's step becomes 3 + it at once
  std::optional<int> shotSpeedBonus = {};  // from the next shot motion on, shots on their way too
  bool tripleShot = false;                 // WeaponMode 1
};
// An upgrade event: BonusSound and two points, then the change.
void UpgradeShip(Level& level, const ShipUpgrade& upgrade);

// A level's upgrade events, each at a tick of its clock.
struct ScheduledUpgrade {
  std::int32_t tick;
  ShipUpgrade upgrade;
};
void UpgradeOnSchedule(Level& level, std::span<const ScheduledUpgrade> schedule);

}  // namespace vantrell
