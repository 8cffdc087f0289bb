#include "levels/engine/player.h"

#include "art/sprite_catalogue.h"
#include "game/frame.h"
#include "game/sound_slots.h"
#include "levels/engine/energy.h"
#include "levels/engine/level_math.h"
#include "platform/keys.h"

namespace vantrell {

namespace {

constexpr int ShipBaseStep = 3;
constexpr int ShipRightBound = 737;
constexpr int ShipLeftBound = 12;
// A new shot leaves the ship's nose.
constexpr int MuzzleX = 14;
constexpr int MuzzleY = 21;
constexpr std::int32_t ParkedX = 807;
constexpr std::int32_t ParkedY = -10;
// The first level's first shots are silent.
constexpr std::int32_t FirstSoundedShotClock = 2;
constexpr int UpgradePoints = 2;
// Where the upgrade to the TripleShot puts every slot: off the field.
constexpr std::int32_t UpgradeSlotX = 1120;

// How a slot flies per running frame: x + dx + B x boostX, y + dy + B x boostY
// while its x is at most lastMovingX; past it, it stops where it is.
struct ShotFlight {
  int dx;
  int dy;
  int boostX;
  int boostY;
  std::int32_t lastMovingX;
};
constexpr ShotFlight MercuryShot = {11, 0, 0, 0, 798};
constexpr ShotFlight SingleShot = {11, 0, 0, 0, 797};
constexpr ShotFlight TripleShotFlights[ShotSlotCount + 1] = {
    {}, {12, 0, 1, 0, 797}, {10, 5, 1, 1, 797}, {10, -5, 1, -1, 797}};

bool UsesTripleShot(const Level& level) {
  const WeaponKind weapon = level.parameters.weapon;
  return weapon == WeaponKind::TripleShot ||
         (weapon == WeaponKind::SingleThenTriple && level.weapon.weaponMode == 1);
}

const ShotFlight& FlightOf(const Level& level, int slot) {
  if (UsesTripleShot(level)) return TripleShotFlights[slot];
  return level.parameters.weapon == WeaponKind::SingleShot ? MercuryShot : SingleShot;
}

bool ShotIsSilent(const Level& level) {
  return level.parameters.weapon == WeaponKind::SingleShot && level.clock <= FirstSoundedShotClock;
}

}  // namespace

int ShotSprite(int slot) {
  constexpr int Sprites[ShotSlotCount + 1] = {0, ShotSprite1, ShotSprite2, ShotSprite3};
  return Sprites[slot];
}

int ActiveSlotCount(const Level& level) {
  if (level.parameters.weapon == WeaponKind::None) return 0;
  return UsesTripleShot(level) ? ShotSlotCount : 1;
}

void MoveShip(Level& level) {
  Platform& platform = level.platform;
  Ship& ship = level.ship;
  const int step = ship.speedBonus + ShipBaseStep;
  if (platform.KeyDown(Key::Right) && ship.x < ShipRightBound) ship.x += step;
  if (platform.KeyDown(Key::Left) && ship.x > ShipLeftBound) ship.x -= step;
  if (platform.KeyDown(Key::Down) && ship.y < level.parameters.shipMaxY) ship.y += step;
  if (platform.KeyDown(Key::Up) && ship.y > level.parameters.shipMinY) ship.y -= step;
}

void Fire(Level& level) {
  if (!ActionKeyHeld(level.platform)) return;
  for (int slot = 1; slot <= ActiveSlotCount(level); ++slot) {
    ShotSlot& shot = level.weapon.slots[slot];
    if (shot.active != 0) continue;
    shot = {level.ship.x + MuzzleX, level.ship.y + MuzzleY, 1};
    if (!ShotIsSilent(level)) PlayEffect(level.platform, ShotSound);
  }
}

void MoveShots(Level& level) {
  const int boost = level.weapon.shotSpeedBonus;
  for (int slot = 1; slot <= ActiveSlotCount(level); ++slot) {
    ShotSlot& shot = level.weapon.slots[slot];
    const ShotFlight& flight = FlightOf(level, slot);
    if (shot.active == 0) continue;
    if (shot.x <= flight.lastMovingX) {
      shot.x += flight.dx + boost * flight.boostX;
      shot.y += flight.dy + boost * flight.boostY;
    } else {
      shot.active = 0;
    }
  }
}

void DrawShip(Level& level) {
  level.platform.SpriteDraw(PlayerShipSprite, level.ship.x, level.ship.y);
}

// Drawn active or not: an inactive slot stands where it stopped, at its
// start place or parked.
void DrawShots(Level& level) {
  for (int slot = 1; slot <= ActiveSlotCount(level); ++slot) {
    const ShotSlot& shot = level.weapon.slots[slot];
    level.platform.SpriteDraw(ShotSprite(slot), shot.x, shot.y);
  }
}

void ParkShot(ShotSlot& slot) {
  slot = {ParkedX, ParkedY, 0};
}

void UpgradeShip(Level& level, const ShipUpgrade& upgrade) {
  AwardPoints(level, UpgradePoints);
  if (upgrade.speedBonus) level.ship.speedBonus = *upgrade.speedBonus;
  if (upgrade.shotSpeedBonus) level.weapon.shotSpeedBonus = *upgrade.shotSpeedBonus;
  if (upgrade.tripleShot) {
    // A shot on its way leaves the field; its slot turns inactive at its
    // next move and fires afresh as a TripleShot slot.
    level.weapon.weaponMode = 1;
    for (int slot = 1; slot <= ShotSlotCount; ++slot) level.weapon.slots[slot].x = UpgradeSlotX;
  }
}

void UpgradeOnSchedule(Level& level, std::span<const ScheduledUpgrade> schedule) {
  for (const ScheduledUpgrade& scheduled : schedule) {
    if (level.clock == scheduled.tick) UpgradeShip(level, scheduled.upgrade);
  }
}

}  // namespace vantrell
