// Energy, lives and score: the EnergyPickup, what a hit costs, the lost life,
// the end of the game, the bonus lives and the score clamp.
#pragma once

#include <optional>

#include "levels/engine/level.h"

namespace vantrell {

void AddScore(Level& level, std::int32_t points);
// An event's reward: BonusSound, then the points.
void AwardPoints(Level& level, std::int32_t points);

// One hit of a ship test: the damage, a point, the crash and the hit icon.
void HurtShip(Level& level, int damage);
// The level's sound of a shot that destroys or strikes an object, if any.
void PlayKillSound(Level& level);

void DrawEnergyPickup(Level& level);
void MoveEnergyPickup(Level& level);
// K: tested in every running frame, inside its window or not.
void TestEnergyPickup(Level& level);

void LoseLife(Level& level, LevelRules& rules);               // L
std::optional<ScreenId> GameOverIfNoLivesLeft(Level& level);  // G
void GiveBonusLife(Level& level);                             // B
void ClampScore(Level& level);                                // Z

}  // namespace vantrell
