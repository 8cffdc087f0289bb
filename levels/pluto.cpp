// Pluto. Every target takes hits down to hp 22 and is a wreck below it, and
// no hit makes a sound. Three asteroid fields come first, each rock at a
// speed of its own; then a warning that counts up points while it fades,
// and a fortress that fades in group by group and stands still on the right,
// its turrets firing bolts that come back as long as their turret stands,
// and three cores worth 2200 points each.
#include "levels/pluto.h"

#include <array>
#include <span>

#include "levels/engine/energy.h"
#include "levels/levels.h"

namespace vantrell {

// Pluto, and the journey, end at tick 6810, in the update part of the frame
// that showed it, before its keys and running part; the final game over
// follows.
constexpr LevelEnding PlutoEnding = {.length = 6810,
                                     .rule = LevelEndRule::ClockEqualsInUpdatePart,
                                     .next = ScreenId::FinalGameOverScreen};

namespace {

using enum PlutoRules::Label;

constexpr int PlutoLevel = 9;

// A target can be hit, and hurts, while its hp is at least this.
constexpr std::int32_t WreckBelow = 22;

constexpr Range RockY = {6, 570};

constexpr GroupSpec AsteroidField(int sprite, int wreckSprite, int count, Range x, Window window,
                                  Range speed, std::int32_t hp, int points) {
  return {.kind = Template::HpObject,
          .sprite = sprite,
          .wreckSprite = wreckSprite,
          .count = count,
          .start = {.x = x, .y = RockY, .speed = speed},
          .points = points,
          .startHp = hp,
          .threshold = WreckBelow,
          .windows = Gated(window),
          .step = {StepKind::MemberSpeed}};
}

// The fortress stands in rows: round(41.846 i - 35.846) for rows 1 to 14,
// and a few pieces at places of their own.
constexpr double RowPitch = 41.846;
constexpr double RowOffset = -35.846;
constexpr Spot VentPlaces[] = {{584, 6},   {584, 215}, {584, 257},
                               {584, 299}, {584, 341}, {584, 550}};
constexpr Spot PortholePlaces[] = {{647, 90}, {647, 132}, {647, 424}, {647, 466}};
constexpr Spot CorePlaces[] = {{710, 105}, {710, 271}, {710, 437}};

// Turret k fires the bolt group Tk. Its bolts fly at its height + 14 and
// start 1 to 100 px right of their base, left of which they show, out from
// behind the turret.
struct TurretLine {
  Spot place;
  std::int32_t boltBase;
  int boltSprite;
};
constexpr int Red = RedLaserSprite;
constexpr int Blue = BlueLaserSprite;
constexpr TurretLine Turrets[PlutoTurretCount] = {
    {{584, 48}, 574, Red},  {{584, 90}, 574, Red},   {{584, 132}, 574, Red},
    {{584, 173}, 574, Red}, {{626, 257}, 626, Blue}, {{626, 299}, 626, Blue},
    {{584, 383}, 574, Red}, {{584, 424}, 574, Red},  {{584, 466}, 574, Red},
    {{584, 508}, 574, Red}, {{626, 215}, 626, Blue}, {{626, 341}, 626, Blue},
    {{640, 6}, 640, Red},   {{640, 550}, 640, Red},
};
constexpr std::array<Spot, PlutoTurretCount> TurretPlaces = [] {
  std::array<Spot, PlutoTurretCount> places{};
  for (std::size_t k = 0; k < places.size(); ++k) places[k] = Turrets[k].place;
  return places;
}();
constexpr std::int32_t BoltBelowTurret = 14;
constexpr Range BoltOffset = {1, 100};
constexpr Range BoltSpeed = {2, 9};

// A piece of the fortress never moves; it fades in while it can be hit,
// and a broken piece stands opaque.
constexpr GroupSpec FortressPiece(int sprite, int brokenSprite, int count, StartPlace start,
                                  Window window, std::int32_t hp, int points, int damage = 0) {
  return {.kind = Template::HpObject,
          .sprite = sprite,
          .wreckSprite = brokenSprite,
          .count = count,
          .start = start,
          .points = points,
          .damage = damage,
          .startHp = hp,
          .threshold = WreckBelow,
          .windows = Gated(window),
          .wreckLook = WreckLook::Opaque,
          .fade = Fade::Never,
          .bodyAtAlpha = true};
}

// A core takes four hits at 50 points while armoured, then twenty at 100
// while damaged and harmless, and ends in an explosion at hp 1.
constexpr GroupSpec FortressCores = {.kind = Template::HpObject,
                                     .sprite = CruiserArmouredSprite,
                                     .damagedSprite = CruiserSprite,
                                     .wreckSprite = ExplosionSprite,
                                     .count = 3,
                                     .start = AtSpots(CorePlaces),
                                     .points = 50,
                                     .secondPoints = SamePoints(100),
                                     .startHp = 25,
                                     .threshold = WreckBelow,
                                     .secondStageFloor = 1,
                                     .windows = Gated({3450, 6251}),
                                     .bodyAtAlpha = true};

constexpr int BoltDamage = 5;

// The two bolts of one turret. They cannot be shot, and every bolt hurts.
constexpr GroupSpec TurretBolts(int sprite) {
  return {.kind = Template::Obstacle,
          .sprite = sprite,
          .count = 2,
          .damage = BoltDamage,
          .windows = Gated({3600, 6401}),
          .step = {StepKind::MemberSpeed},
          .fade = Fade::Never};
}
constexpr GroupSpec Targets[] = {
    // R1 to R3: sprite, wreck, count, x, window, speed, hp, points
    AsteroidField(AsteroidGreySprite, DustGreySprite, 50, {1000, 3000}, {550, 2100}, {2, 6}, 26, 2),
    AsteroidField(AsteroidBrownSprite, DustBrownSprite, 20, {1000, 3000}, {750, 2300}, {6, 8}, 26,
                  3),
    AsteroidField(AsteroidLargeSprite, ExplosionSprite, 20, {1000, 3100}, {1000, 2600}, {2, 6}, 31,
                  3),
    // F1 to F5: sprite, broken, count, places, window, hp, points, damage
    FortressPiece(BlueCoreBlockSprite, BlueCoreBlockBrokenSprite, 14,
                  InRows(500, RowPitch, RowOffset), {3200, 6001}, 41, 4),
    FortressPiece(GreenCellBlockSprite, GreenCellBlockBrokenSprite, 14,
                  InRows(542, RowPitch, RowOffset), {3250, 6051}, 33, 4),
    FortressPiece(VentBlockSprite, VentBlockBrokenSprite, 6, AtSpots(VentPlaces), {3300, 6101}, 41,
                  4, 12),
    FortressPiece(BracketBlockSprite, BracketBlockBrokenSprite, 14, AtSpots(TurretPlaces),
                  {3350, 6151}, 38, 5),
    FortressPiece(PortholeSprite, PortholeBrokenSprite, 4, AtSpots(PortholePlaces), {3400, 6201},
                  25, 5),
    // F6
    FortressCores,
};

// The targets, then the bolt groups T1 to T14.
constexpr std::size_t TargetCount = std::size(Targets);
static_assert(TargetCount == T1);
constexpr std::array<GroupSpec, PlutoRules::GroupCount> PlutoGroups = [] {
  std::array<GroupSpec, PlutoRules::GroupCount> groups{};
  for (std::size_t k = 0; k < TargetCount; ++k) groups[k] = Targets[k];
  for (std::size_t k = 0; k < PlutoTurretCount; ++k) {
    groups[PlutoRules::BoltsOfTurret[k]] = TurretBolts(Turrets[k].boltSprite);
  }
  return groups;
}();

constexpr PlutoRules::Label AsteroidFields[] = {R1, R2, R3};
constexpr PlutoRules::Label Fortress[] = {F1, F2, F3, F4, F5, F6};
constexpr PlutoRules::Label TurretBlocks = F4;

// Each fortress group fades in over the first 255 ticks of its window.
constexpr std::int32_t FadeInLength = 256;

constexpr StarBoostChange StarBoostSchedule[] = {
    {300, 10}, {2400, 11}, {2500, 9}, {2550, 8}, {2600, 7},  {2650, 6},  {2700, 5}, {2750, 4},
    {2800, 3}, {2850, 2},  {2900, 1}, {2950, 0}, {3000, -1}, {3610, -2}, {4200, 0}, {6400, 4},
};
constexpr StarCountChange StarCountSchedule[] = {{3000, {17, 29, 89}}, {4200, {15, 29, 70}}};

// The warning's count-up is the caption's own; its first point comes here.
constexpr std::int32_t WarningTick = 2355;

// A bolt leaves from behind its turret at a new offset and speed.
void LaunchBolt(Level& level, ObjectGroup& bolts, int i) {
  const std::int32_t offset = RandomIn(level.platform, BoltOffset);
  bolts.speed[i] = RandomIn(level.platform, BoltSpeed);
  bolts.x[i] = bolts.base[i] + offset;
}

void FadeIn(Level& level, ObjectGroup& piece) {
  const std::int32_t start = piece.windows.draw.after;
  if (level.clock <= start || level.clock >= start + FadeInLength) return;
  for (int i = 1; i <= piece.count; ++i) ++piece.alpha[i];
}

// A bolt past the left edge comes back only while its turret stands.
void FlyBolts(Level& level, ObjectGroup& bolts, bool turretStands) {
  if (!bolts.windows.move.Contains(level.clock)) return;
  MoveGroup(level, bolts);
  if (!turretStands) return;
  for (int i = 1; i <= bolts.count; ++i) {
    if (bolts.x[i] <= 0) LaunchBolt(level, bolts, i);
  }
}

void DrawBolts(Level& level, const ObjectGroup& bolts) {
  if (!bolts.windows.draw.Contains(level.clock)) return;
  for (int i = 1; i <= bolts.count; ++i) {
    if (bolts.x[i] < bolts.base[i]) DrawMember(level, bolts, i);
  }
}

}  // namespace

PlutoRules::PlutoRules() : GroupTableRules(PlutoGroups) {}

// Each rock gets x, y and speed: R1's rocks first, then R2's and R3's in
// turn; then each bolt its offset and speed, T1's first.
void PlutoRules::Enter(Level& level) {
  PlaceMembers(level, (*this)[R1]);
  PlaceInTurn(level, {&(*this)[R2], &(*this)[R3]});
  for (Label piece : Fortress) PlaceMembers(level, (*this)[piece]);
  const ObjectGroup& turrets = (*this)[TurretBlocks];
  for (int k = 1; k <= PlutoTurretCount; ++k) {
    ObjectGroup& line = BoltsOf(k);
    SetBase(line, Turrets[k - 1].boltBase);
    for (int i = 1; i <= line.count; ++i) {
      line.y[i] = turrets.y[k] + BoltBelowTurret;
      LaunchBolt(level, line, i);
    }
  }
}

void PlutoRules::DrawGroups(Level& level) {
  DrawAll(level, std::span(groups).first(TargetCount));
  for (Label bolts : BoltsOfTurret) DrawBolts(level, (*this)[bolts]);
}

// The level's end comes before this, in the engine's part of the update.
void PlutoRules::Update(Level& level) {
  ChangeStarBoost(level, StarBoostSchedule);
  ChangeStarCounts(level, StarCountSchedule);
  for (Label field : AsteroidFields) MoveGroup(level, (*this)[field]);
  for (Label piece : Fortress) FadeIn(level, (*this)[piece]);
  for (int k = 1; k <= PlutoTurretCount; ++k) {
    FlyBolts(level, BoltsOf(k), IsLive((*this)[TurretBlocks], k));
  }
}

void PlutoRules::Events(Level& level) {
  if (level.clock != WarningTick) return;
  AwardPoints(level, 1);
}

ScreenId LevelPluto(Game& game) {
  PlutoRules pluto;
  return RunLevel(game, PlutoLevel, pluto);
}

}  // namespace vantrell
