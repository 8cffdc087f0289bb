#include "tests/levels/pilot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>

#include "art/sprite_catalogue.h"
#include "platform/keys.h"

namespace vantrell::testing {

namespace {

// What can be drawn without being able to hurt: the stars, the ship and its
// shots, the display, the captions, the backgrounds, debris and wrecks.
constexpr std::array<int, 69> Harmless = {StarBlueSprite,
                                          StarRedSprite,
                                          StarWhiteSprite,
                                          PlayerShipSprite,
                                          ShotSprite1,
                                          ShotSprite2,
                                          ShotSprite3,
                                          BannerMercurySprite,
                                          BannerVenusSprite,
                                          BannerEarthSprite,
                                          BannerMarsSprite,
                                          BannerJupiterSprite,
                                          BannerSaturnSprite,
                                          BannerUranusSprite,
                                          BannerNeptuneSprite,
                                          BannerPlutoSprite,
                                          PlanetMercurySprite,
                                          PlanetVenusSprite,
                                          PlanetEarthSprite,
                                          PlanetMarsSprite,
                                          PlanetJupiterSprite,
                                          PlanetSaturnSprite,
                                          PlanetUranusSprite,
                                          PlanetNeptuneSprite,
                                          PlanetPlutoSprite,
                                          MoonSprite,
                                          ExplosionSprite,
                                          DustGreySprite,
                                          DustBrownSprite,
                                          DigitSprite0,
                                          DigitSprite1,
                                          DigitSprite2,
                                          DigitSprite3,
                                          DigitSprite4,
                                          DigitSprite5,
                                          DigitSprite6,
                                          DigitSprite7,
                                          DigitSprite8,
                                          DigitSprite9,
                                          EnergyGaugeSprite1,
                                          EnergyGaugeSprite2,
                                          EnergyGaugeSprite3,
                                          EnergyGaugeSprite4,
                                          EnergyGaugeSprite5,
                                          WarningIconSprite,
                                          LifeIconSprite,
                                          PauseSprite,
                                          ProgressRulerSprite,
                                          JourneyMarkerSprite,
                                          LevelMarkerSprite,
                                          NoWeaponsSprite,
                                          UpgradeSprite,
                                          BonusSprite,
                                          ExtraLifeSprite,
                                          StayBackSprite,
                                          EnergyPickupSprite,
                                          CruiserWreckSprite,
                                          PortholeBrokenSprite,
                                          CapsuleEmptySprite,
                                          BlueCoreBlockBrokenSprite,
                                          GreenCellBlockBrokenSprite,
                                          VentBlockBrokenSprite,
                                          BracketBlockBrokenSprite,
                                          GameOverSprite,
                                          YourScoreSprite,
                                          CongratulationsSprite,
                                          ReachPlutoSprite,
                                          CursorBarSprite,
                                          RowArrowSprite};

constexpr int ShipWidth = 63;
constexpr int ShipHeight = 56;
constexpr int TopRow = 12;
constexpr int BottomRow = 548;
constexpr int RowStep = 6;
constexpr int Margin = 6;
constexpr int AssumedSpeed = -3;
constexpr int Samples = 4;
constexpr int FarLeft = -1000;
constexpr int FarRight = 5000;
constexpr int FarUp = -1000;
constexpr int FarDown = 1600;

bool IsHarmless(int sprite) {
  return std::find(Harmless.begin(), Harmless.end(), sprite) != Harmless.end();
}

// A member that a path sent far off the area (a log curve at x 0 and
// below) can't come near the ship.
bool FarAway(const HeadlessPlatform::Draw& draw) {
  return draw.x < FarLeft || draw.x > FarRight || draw.y < FarUp || draw.y > FarDown;
}

struct Threat {
  double x, y, vx, vy;
  int width, height;
};

// Each threat with its motion since the last frame: draws are matched by
// sprite and by their order among that sprite's draws, which is the order
// of the members.
std::vector<Threat> Threats(const HeadlessPlatform::Frame& frame,
                            const std::vector<HeadlessPlatform::Draw>& previous) {
  std::map<int, std::vector<const HeadlessPlatform::Draw*>> before;
  for (const auto& draw : previous) before[draw.sprite].push_back(&draw);
  std::map<int, std::size_t> seen;
  std::vector<Threat> threats;
  for (const auto& draw : frame.draws) {
    if (draw.sprite < 1 || draw.sprite > SpriteCount || IsHarmless(draw.sprite)) continue;
    const std::size_t k = seen[draw.sprite]++;
    if (FarAway(draw)) continue;
    const auto& earlier = before[draw.sprite];
    double vx = AssumedSpeed;
    double vy = 0;
    if (k < earlier.size()) {
      // In doubles: the member may have come from far away.
      const double dx = static_cast<double>(draw.x) - earlier[k]->x;
      const double dy = static_cast<double>(draw.y) - earlier[k]->y;
      if (std::abs(dx) < 60 && std::abs(dy) < 60) {
        vx = dx;
        vy = dy;
      }
    }
    const SpriteInfo& info = CatalogueEntry(draw.sprite);
    threats.push_back({static_cast<double>(draw.x), static_cast<double>(draw.y), vx, vy, info.width,
                       info.height});
  }
  return threats;
}

// Where the ship is `t` frames from now on its way to `row`.
double ShipYAt(int shipY, int row, int step, double t) {
  const double travel = std::abs(row - shipY);
  const double moved = std::min(travel, step * t);
  return row >= shipY ? shipY + moved : shipY - moved;
}

// How soon, and how long, the ship on its way to `row` touches threats;
// early contact weighs most.
double Danger(const std::vector<Threat>& threats, int shipX, int shipY, int row, int step,
              int horizon) {
  double danger = 0;
  for (const Threat& threat : threats) {
    // When the threat's box is level with the ship's in x.
    double enter = 0;
    double leave = horizon;
    const double gapAhead = threat.x - (shipX + ShipWidth);
    const double gapBehind = (threat.x + threat.width) - shipX;
    if (threat.vx < 0) {
      enter = std::max(0.0, gapAhead / -threat.vx);
      leave = gapBehind / -threat.vx;
    } else if (gapAhead > 0 || gapBehind < 0) {
      continue;
    }
    if (leave < 0 || enter > horizon) continue;
    leave = std::min(leave, static_cast<double>(horizon));
    for (int s = 0; s <= Samples; ++s) {
      const double t = enter + (leave - enter) * s / Samples;
      const double y = threat.y + threat.vy * t;
      const double ship = ShipYAt(shipY, row, step, t);
      if (y - Margin < ship + ShipHeight && ship < y + threat.height + Margin) {
        danger += (horizon + 10 - t);
      }
    }
  }
  return danger;
}

}  // namespace

void Pilot::Fly(HeadlessPlatform& platform, const HeadlessPlatform::Frame& frame) {
  platform.ReleaseAll();
  platform.Hold(Key::Space);
  const auto ship = std::find_if(frame.draws.begin(), frame.draws.end(),
                                 [](const auto& draw) { return draw.sprite == PlayerShipSprite; });
  if (ship == frame.draws.end()) return;
  if (lastShipY_ >= 0 && std::abs(ship->y - lastShipY_) > shipStep_) {
    shipStep_ = std::abs(ship->y - lastShipY_);
  }
  lastShipY_ = ship->y;

  const std::vector<Threat> threats = Threats(frame, previous_);
  previous_ = frame.draws;

  double best = std::numeric_limits<double>::max();
  int bestRow = ship->y;
  for (int row = TopRow; row <= BottomRow; row += RowStep) {
    // Getting there costs a little, so the ship does not wander.
    const double cost = Danger(threats, ship->x, ship->y, row, shipStep_, horizon) * 10 +
                        std::abs(row - ship->y) * 0.05;
    if (cost < best) {
      best = cost;
      bestRow = row;
    }
  }
  if (bestRow < ship->y - shipStep_ / 2) platform.Hold(Key::Up);
  if (bestRow > ship->y + shipStep_ / 2) platform.Hold(Key::Down);
  if (ship->x > homeX + 10) platform.Hold(Key::Left);
  if (ship->x < homeX - 10) platform.Hold(Key::Right);
}

}  // namespace vantrell::testing
