// Mercury. Unlike the later levels its enemies keep coming back: they get
// new places on the right when they have crossed the screen, and destroyed
// ones are revived once their explosion has faded.
#include "levels/mercury.h"

#include "levels/engine/player.h"
#include "levels/levels.h"

namespace vantrell {

// Mercury lasts 8305 ticks; the first running frame past them hands over
// to Venus.
constexpr LevelEnding MercuryEnding = {
    .length = 8305, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelVenus};

namespace {

constexpr int MercuryLevel = 1;

// Where a member comes back on the right, and the height or base row it
// gets there.
constexpr Range NewPlaceX = {1500, 4000};
constexpr Range NewPlaceY = {20, 540};
constexpr Range RockX = {1500, 5000};
constexpr Range RockY = {15, 545};
constexpr std::int32_t LeftEdgeOfReturn = -300;
// The waves wait off the screen, out of reach, until their window opens.
constexpr std::int32_t WaitingPlace = -50;
// From these ticks on a member of A is no longer revived, and one of C no
// longer comes back on the right.
constexpr std::int32_t RevivalEndA = 1000;
constexpr std::int32_t ReturnEndC = 6000;
constexpr int RockStarBoost = 3;

// Windows with only a start gate drawing and moving; no test of this level
// is gated.
constexpr GroupSpec GroupA = {.sprite = YellowFighterSprite,
                              .count = 21,
                              .start = Scattered(NewPlaceX, NewPlaceY),
                              .points = 21,
                              .step = Drift(2)};
constexpr GroupSpec GroupB = {.sprite = YellowFighterSprite,
                              .count = 21,
                              .start = Lined(WaitingPlace, 0, WaitingPlace),
                              .points = 25,
                              .windows = DrawAndMoveIn(From(1100)),
                              .step = Drift(3)};
constexpr GroupSpec GroupC = {.sprite = WhiteFighterSprite,
                              .count = 21,
                              .start = Scattered(NewPlaceX, NewPlaceY),
                              .points = 30,
                              .windows = DrawAndMoveIn(From(2900)),
                              .step = Drift(5)};
constexpr GroupSpec GroupD = {.sprite = YellowFighterSprite,
                              .count = 40,
                              .start = Lined(WaitingPlace, 0, WaitingPlace),
                              .points = 38,
                              .windows = DrawAndMoveIn(From(5100)),
                              .step = Drift(5)};
constexpr GroupSpec RockField = {.kind = Template::Obstacle,
                                 .sprite = AsteroidLargeSprite,
                                 .count = 80,
                                 .start = Scattered(RockX, RockY),
                                 .windows = DrawAndMoveIn(From(7000)),
                                 .step = Drift(6)};

// B and D fly their waves only as they are drawn, and only while alive:
// debris keeps the height of its last drawn frame.
const Path WaveB = {.kind = PathKind::Wave,
                    .m = Single(0.008f),
                    .p = Single(0.1f),
                    .amplitude = 65,
                    .baseFromMember = true};
const Path WaveD = {.kind = PathKind::Wave,
                    .m = Single(0.009f),
                    .p = Single(0.2f),
                    .amplitude = 100,
                    .baseFromMember = true};

constexpr ScheduledUpgrade SpeedUpgrades[] = {{1100, {.speedBonus = 1}}, {4400, {.speedBonus = 2}}};

void NewPlace(Level& level, ObjectGroup& group, int i) {
  group.x[i] = RandomIn(level.platform, NewPlaceX);
  group.y[i] = RandomIn(level.platform, NewPlaceY);
}

// A wave member gets a new base row; its height follows at the next drawing.
void NewBaseRow(Level& level, ObjectGroup& group, int i) {
  group.x[i] = RandomIn(level.platform, NewPlaceX);
  group.base[i] = RandomIn(level.platform, NewPlaceY);
}

// A member that has crossed the screen comes back on the right in the state
// it is in: debris goes on at the new place.
void ReturnFromLeft(Level& level, ObjectGroup& group, void (*place)(Level&, ObjectGroup&, int)) {
  for (int i = 1; i <= group.count; ++i) {
    if (group.x[i] <= LeftEdgeOfReturn) place(level, group, i);
  }
}

// Debris that has faded out flies again, intact, from a new place.
void Revive(Level& level, ObjectGroup& group, int i) {
  if (group.state[i] == Damaged && group.alpha[i] <= 0) {
    group.state[i] = Intact;
    NewPlace(level, group, i);
  }
}

void DrawWave(Level& level, ObjectGroup& wave, const Path& path) {
  if (!wave.windows.draw.Contains(level.clock)) return;
  for (int i = 1; i <= wave.count; ++i) {
    if (IsLive(wave, i)) wave.y[i] = PathY(path, wave.x[i], i, wave.base[i]);
  }
  DrawGroup(level, wave);
}

}  // namespace

MercuryRules::MercuryRules() : a(GroupA), b(GroupB), c(GroupC), d(GroupD), rocks(RockField) {}

// The random places are drawn group by group, A, C, then the rocks.
void MercuryRules::Enter(Level& level) {
  PlaceMembers(level, a);
  PlaceMembers(level, c);
  PlaceMembers(level, rocks);
  for (ObjectGroup* wave : {&b, &d}) {
    PlaceMembers(level, *wave);
    SetBase(*wave, WaitingPlace);
  }
}

void MercuryRules::DrawGroups(Level& level) {
  DrawGroup(level, a);
  DrawWave(level, b, WaveB);
  DrawGroup(level, c);
  DrawWave(level, d, WaveD);
  DrawGroup(level, rocks);
}

void MercuryRules::Update(Level& level) {
  if (c.windows.move.Contains(level.clock)) {
    MoveGroup(level, c);
    if (level.clock < ReturnEndC) ReturnFromLeft(level, c, NewPlace);
  }
  MoveGroup(level, a);
  ReturnFromLeft(level, a, NewPlace);
  for (ObjectGroup* wave : {&b, &d}) {
    if (!wave->windows.move.Contains(level.clock)) continue;
    MoveGroup(level, *wave);
    ReturnFromLeft(level, *wave, NewBaseRow);
  }
  if (rocks.windows.move.Contains(level.clock)) {
    // The stars have moved already: the new speed shows from the next frame.
    level.stars.boost = RockStarBoost;
    MoveGroup(level, rocks);
  }
}

void MercuryRules::ShotTests(Level& level) {
  ShotPass(level, a, 1, Pass::Live, [&level](ObjectGroup& group, int i) {
    if (level.clock < RevivalEndA) Revive(level, group, i);
  });
  ShotPass(level, b, 1);
  ShotPass(level, c, 1, Pass::Live,
           [&level](ObjectGroup& group, int i) { Revive(level, group, i); });
  ShotPass(level, d, 1);
}

void MercuryRules::Events(Level& level) {
  UpgradeOnSchedule(level, SpeedUpgrades);
}

// A, B and C count one hit per index; the rocks hurt wherever they stand.
void MercuryRules::ShipTests(Level& level) {
  ShipTestTogether(level, {&a, &b, &c}, 1, a.count, level.parameters.defaultDamage);
  ShipTest(level, d);
  ShipTest(level, rocks);
}

ScreenId LevelMercury(Game& game) {
  MercuryRules mercury;
  return RunLevel(game, MercuryLevel, mercury);
}

}  // namespace vantrell
