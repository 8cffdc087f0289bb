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

const int ShipWidth = CatalogueEntry(PlayerShipSprite).width;
const int ShipHeight = CatalogueEntry(PlayerShipSprite).height;
constexpr int RowStep = 6;
constexpr int Margin = 6;
// A near miss within the margin costs a little; in a tight tunnel the only
// way through may be one.
constexpr double NearMissShare = 0.05;
constexpr int AssumedSpeed = -3;
// Besides its home column, the ship weighs places this far to either side.
constexpr int ColumnStep = 70;
constexpr int LeftmostColumn = 12;
// What a frame of contact costs against a pixel of travel.
constexpr double DangerWeight = 10;
constexpr double TravelCostPerPixel = 0.05;
constexpr int RightmostColumn = 737;
constexpr int Samples = 4;
constexpr int FarLeft = -1000;
constexpr int FarRight = 5000;
constexpr int FarUp = -1000;
constexpr int FarDown = 1600;

// Looked up for every draw of every frame, so made once into a table.
bool IsHarmless(int sprite) {
  static const std::array<bool, SpriteCount + 1> harmless = [] {
    std::array<bool, SpriteCount + 1> table{};
    for (int id : Harmless) table[static_cast<std::size_t>(id)] = true;
    return table;
  }();
  return harmless[static_cast<std::size_t>(sprite)];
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

// Where one axis of the ship is `t` frames from now on its way from `from`
// to `to`, `step` pixels a frame.
double Along(double from, double to, double step, double t) {
  const double moved = std::min(std::abs(to - from), step * t);
  return to >= from ? from + moved : from - moved;
}

// The part of [t0, t1] in which the threat's box and the ship's overlap in
// x, while the ship moves at `shipVx` from `shipX` (its place at t0).
std::pair<double, double> LevelInX(const Threat& threat, double shipX, double shipVx, double t0,
                                   double t1) {
  // The threat's x less the ship's is a + b t.
  const double a = threat.x - shipX + shipVx * t0;
  const double b = threat.vx - shipVx;
  if (b == 0) {
    const bool level = -threat.width < a + b * t0 && a + b * t0 < ShipWidth;
    return level ? std::pair{t0, t1} : std::pair{1.0, 0.0};
  }
  const double first = (-threat.width - a) / b;
  const double second = (ShipWidth - a) / b;
  return {std::max(t0, std::min(first, second)), std::min(t1, std::max(first, second))};
}

// A moment at which a threat is level with the ship in x: where its top
// is then, its height, and what contact then weighs.
struct Moment {
  double t, y, height, weight;
};

// The moments at which threats come level with the ship on its way to
// `column`, which do not depend on the row it steers to. A contact weighs
// the frames it lasts, soon up to twice as much as at the horizon.
std::vector<Moment> LevelMoments(const std::vector<Threat>& threats, double shipX, double column,
                                 double step, int horizon) {
  const double arrival = std::min(std::abs(column - shipX) / step, static_cast<double>(horizon));
  const double shipVx = column == shipX ? 0 : (column > shipX ? step : -step);
  struct Piece {
    double t0, t1, x, vx;
  };
  const Piece pieces[] = {{0, arrival, shipX, shipVx},
                          {arrival, static_cast<double>(horizon), column, 0}};
  std::vector<Moment> moments;
  for (const Threat& threat : threats) {
    for (const Piece& piece : pieces) {
      if (piece.t1 <= piece.t0) continue;
      const auto [enter, leave] = LevelInX(threat, piece.x, piece.vx, piece.t0, piece.t1);
      if (leave < enter) continue;
      const double frames = std::max(leave - enter, 1.0) / (Samples + 1);
      for (int s = 0; s <= Samples; ++s) {
        const double t = enter + (leave - enter) * s / Samples;
        moments.push_back({t, threat.y + threat.vy * t, static_cast<double>(threat.height),
                           frames * (2 - t / horizon)});
      }
    }
  }
  return moments;
}

// How much the ship on its way from `shipY` to `row` touches threats at
// their moments; a near miss counts a little. Counting stops once it
// passes `limit`.
double Danger(const std::vector<Moment>& moments, double shipY, double row, double step,
              double limit) {
  double danger = 0;
  for (const Moment& moment : moments) {
    const double ship = Along(shipY, row, step, moment.t);
    if (moment.y < ship + ShipHeight && ship < moment.y + moment.height) {
      danger += moment.weight;
    } else if (moment.y - Margin < ship + ShipHeight && ship < moment.y + moment.height + Margin) {
      danger += moment.weight * NearMissShare;
    }
    if (danger > limit) break;
  }
  return danger;
}

// Threats that can't come level with any place the ship reaches within the
// horizon are left out.
std::vector<Threat> Near(const std::vector<Threat>& threats, int shipX, int reach, int horizon) {
  std::vector<Threat> near;
  for (const Threat& threat : threats) {
    const double leftmost = threat.x + std::min(0.0, threat.vx) * horizon;
    const double rightmost = threat.x + threat.width + std::max(0.0, threat.vx) * horizon;
    if (leftmost < shipX + ShipWidth + reach && rightmost > shipX - reach) near.push_back(threat);
  }
  return near;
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
  LearnBounds(ship->y);
  lastShipY_ = ship->y;

  const std::vector<Threat> all = Threats(frame, previous_);
  previous_ = frame.draws;
  const std::vector<Threat> threats =
      Near(all, ship->x, std::max(shipStep_ * horizon, 2 * ColumnStep), horizon);

  // The ship's own column first: the best place found so far bounds the
  // danger counted for the next.
  std::vector<int> columns = {ship->x, homeX};
  for (int k : {-2, -1, 1, 2}) {
    columns.push_back(std::clamp(ship->x + k * ColumnStep, LeftmostColumn, RightmostColumn));
  }
  std::sort(columns.begin() + 1, columns.end());
  columns.erase(std::unique(columns.begin() + 1, columns.end()), columns.end());
  double best = std::numeric_limits<double>::max();
  int bestRow = ship->y;
  int bestColumn = ship->x;
  for (int column : columns) {
    const std::vector<Moment> moments = LevelMoments(threats, ship->x, column, shipStep_, horizon);
    for (int row = topRow_; row <= bottomRow_; row += RowStep) {
      // Getting there costs a little, so the ship does not wander, and it
      // keeps near its column when nothing threatens.
      const double travel =
          (std::abs(row - ship->y) + std::abs(column - homeX)) * TravelCostPerPixel;
      if (travel >= best) continue;
      const double cost =
          Danger(moments, ship->y, row, shipStep_, (best - travel) / DangerWeight) * DangerWeight +
          travel;
      if (cost < best) {
        best = cost;
        bestRow = row;
        bestColumn = column;
      }
    }
  }
  heldVertical_ = 0;
  if (bestRow < ship->y - shipStep_ / 2) {
    platform.Hold(Key::Up);
    heldVertical_ = -1;
  }
  if (bestRow > ship->y + shipStep_ / 2) {
    platform.Hold(Key::Down);
    heldVertical_ = 1;
  }
  if (bestColumn < ship->x - shipStep_ / 2) platform.Hold(Key::Left);
  if (bestColumn > ship->x + shipStep_ / 2) platform.Hold(Key::Right);
}

// A ship that did not move although an arrow was held stands at a bound of
// the level; rows beyond it cannot be reached.
void Pilot::LearnBounds(int shipY) {
  if (lastShipY_ < 0 || shipY != lastShipY_) return;
  if (heldVertical_ > 0) bottomRow_ = std::min(bottomRow_, shipY);
  if (heldVertical_ < 0) topRow_ = std::max(topRow_, shipY);
}

}  // namespace vantrell::testing
