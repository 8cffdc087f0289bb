#include "levels/engine/energy.h"

#include "art/sprite_catalogue.h"
#include "game/sound_slots.h"
#include "levels/engine/level_math.h"

namespace vantrell {

namespace {

constexpr int PickupSpeed = 3;
constexpr int ExtraLifeShown = 255;

// The score each bonus life waits for, in the order they are given.
constexpr std::int32_t BonusLifeScores[] = {10000, 20000, 30000};

}  // namespace

void AddScore(Level& level, std::int32_t points) {
  level.state.score = WrappingAdd(level.state.score, points);
}

void AwardPoints(Level& level, std::int32_t points) {
  PlayEffect(level.platform, BonusSound);
  AddScore(level, points);
}

void HurtShip(Level& level, int damage) {
  GameState& state = level.state;
  state.shipEnergy = static_cast<std::int16_t>(state.shipEnergy - damage);
  AddScore(level, -1);
  if (level.parameters.crashVolume == FullVolume) {
    PlayEffectAtFullVolume(level.platform, CrashSound);
  } else {
    PlayEffect(level.platform, CrashSound, CrashSound, level.parameters.crashVolume);
  }
  level.hud.shipHitFlag = 1;
}

void PlayKillSound(Level& level) {
  for (const KillSound& sound : level.parameters.killSound) {
    PlayEffect(level.platform, sound.slot, sound.clip, sound.volume);
  }
}

void DrawEnergyPickup(Level& level) {
  if (!level.parameters.pickupWindow.Contains(level.clock)) return;
  level.platform.SpriteDraw(EnergyPickupSprite, level.pickup.x, level.pickup.y);
}

void MoveEnergyPickup(Level& level) {
  if (level.parameters.pickupWindow.Contains(level.clock)) level.pickup.x -= PickupSpeed;
}

// The pickup is never used up, and works unseen before and after its window.
void TestEnergyPickup(Level& level) {
  if (!level.platform.SpritesOverlap(PlayerShipSprite, level.ship.x, level.ship.y,
                                     EnergyPickupSprite, level.pickup.x, level.pickup.y)) {
    return;
  }
  GameState& state = level.state;
  if (state.shipEnergy < FullShipEnergy) ++state.shipEnergy;
  AddScore(level, 1);
  PlayEffect(level.platform, RechargeSound);
}

// At most one life per frame, however far below 0 the energy went.
void LoseLife(Level& level, LevelRules& rules) {
  GameState& state = level.state;
  if (state.shipEnergy > 0) return;
  --state.lives;
  state.shipEnergy = FullShipEnergy;
  rules.LifeLost(level);
  PlayEffect(level.platform, LifeLostSound);
}

// The score clamp has not run yet, so a negative score reaches the game-over
// screen as it is.
std::optional<ScreenId> GameOverIfNoLivesLeft(Level& level) {
  if (level.state.lives > 0) return std::nullopt;
  return ScreenId::GameOverScreen;
}

// The first matching threshold only: at most one bonus life per frame.
void GiveBonusLife(Level& level) {
  GameState& state = level.state;
  const int given = state.bonusLivesGiven;
  if (given < 0 || given >= static_cast<int>(std::size(BonusLifeScores))) return;
  if (state.score < BonusLifeScores[given]) return;
  state.bonusLivesGiven = static_cast<std::int8_t>(given + 1);
  ++state.lives;
  level.hud.extraLifeAlpha = ExtraLifeShown;
  PlayEffect(level.platform, BonusSound);
}

void ClampScore(Level& level) {
  if (level.state.score < 0) level.state.score = 0;
}

}  // namespace vantrell
