// Venus. Nothing comes back here: every group crosses the screen once, on
// its path, while its window is open. Shots and ship tests run whatever the
// clock, so a rock that stopped where its window left it still hurts.
#include "levels/venus.h"

#include "levels/engine/player.h"
#include "levels/levels.h"

namespace vantrell {

// Venus lasts 3850 ticks; the first running frame past them hands over to
// Earth.
constexpr LevelEnding VenusEnding = {
    .length = 3850, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelEarth};

namespace {

constexpr int VenusLevel = 2;

// Columns, the diver and the waves start together off the right edge; a
// snake chain's members follow one another 19 px apart.
constexpr std::int32_t FormationStartX = 1150;
constexpr std::int32_t ChainStartX = 1100;
constexpr std::int32_t ChainPitch = 19;

constexpr Range RockX = {999, 4000};
constexpr Range RockY = {10, 650};
constexpr Range RockAlpha = {55, 254};

// The base heights of T1a, T1b, T1c, drawn again for T2a, T2b, T2c.
constexpr Range TrioBases[] = {{250, 350}, {100, 200}, {360, 460}};

constexpr ScheduledUpgrade Upgrades[] = {{790, {.speedBonus = 2, .tripleShot = true}}};
constexpr int TrioDamage = 8;

constexpr StarBoostChange StarBoostChanges[] = {{1300, 3}, {3025, 4}};

constexpr Path Wave(Trig f, double m, double p, double amplitude, double base) {
  return {.kind = PathKind::Wave, .f = f, .m = m, .p = p, .amplitude = amplitude, .base = base};
}
// A trio's chain flies around a base height drawn at entry.
constexpr Path TrioWave(Trig f, double m, double p, double amplitude) {
  return {.kind = PathKind::Wave,
          .f = f,
          .m = m,
          .p = p,
          .amplitude = amplitude,
          .baseFromMember = true};
}

constexpr Path Column = {
    .kind = PathKind::WobbleColumn, .f = Trig::Sin, .m = Single(0.1f), .amplitude = 19};

constexpr StartPlace InFormation = Lined(FormationStartX, 0, 0);
constexpr StartPlace InChain = Lined(ChainStartX, ChainPitch, 0);

constexpr GroupSpec Fighters(Window window) {
  return {.sprite = YellowFighterSprite,
          .count = 6,
          .start = InFormation,
          .points = 21,
          .windows = DrawAndMoveIn(window),
          .step = Drift(2),
          .path = Column};
}
constexpr GroupSpec Chain(int sprite, int count, int points, GroupWindows windows, int speed,
                          Path path, int damage = 0) {
  return {.sprite = sprite,
          .count = count,
          .start = InChain,
          .points = points,
          .damage = damage,
          .windows = windows,
          .step = Drift(speed),
          .path = path};
}

constexpr GroupSpec F1 = Fighters(Until(1000));
constexpr GroupSpec F2 = Fighters({300, 1100});
constexpr GroupSpec F3 = Fighters({600, 1310});
// The diver's debris fades once a frame, after all three slots have tried it.
constexpr GroupSpec Diver = {.sprite = RocketSprite,
                             .count = 1,
                             .start = InFormation,
                             .points = 24,
                             .windows = DrawAndMoveIn({1320, 2000}),
                             .step = Drift(3),
                             .path = Wave(Trig::Sin, Single(0.02f), Single(1.2f), 420, 461),
                             .fade = Fade::OncePerFrame};
// Each four keeps its own windows and paths (VenusWaveFours); the group's
// own windows are never consulted.
constexpr GroupSpec Waves = {
    .sprite = RocketSprite, .count = 12, .start = InFormation, .points = 18, .step = Drift(3)};
constexpr GroupSpec S1 = Chain(RocketSprite, 10, 18, DrawAndMoveIn({2100, 3000}), 2,
                               Wave(Trig::Sin, Single(0.03f), Single(2.4f), 178, 226));
// Rocks cannot be shot; each keeps the alpha it was given at entry.
constexpr GroupSpec Rocks = {.kind = Template::Obstacle,
                             .sprite = AsteroidLargeSprite,
                             .count = 25,
                             .windows = DrawAndMoveIn({2000, 3300}),
                             .step = Drift(3),
                             .bodyAtAlpha = true};
constexpr GroupSpec S2 = Chain(WhiteFighterSprite, 10, 18, DrawAndMoveIn({2360, 3260}), 2,
                               Wave(Trig::Cos, Single(0.012f), Single(2.4f), 178, 300));
constexpr GroupSpec S3 = Chain(RocketSprite, 10, 18, {{2360, 3260}, {2700, 3600}, Always, Always},
                               4, Wave(Trig::Cos, Single(0.01f), Single(2.4f), 178, 249));
constexpr GroupSpec S4 = Chain(WhiteFighterSprite, 10, 18, DrawAndMoveIn({2800, 3610}), 3,
                               Wave(Trig::Cos, Single(0.012f), Single(2.4f), 178, 300));

constexpr Path TrioA = TrioWave(Trig::Sin, Single(0.014f), Single(2.2f), 178);
constexpr Path TrioB = TrioWave(Trig::Cos, Single(0.014f), Single(2.1f), 150);
constexpr Path TrioC = TrioWave(Trig::Cos, Single(0.015f), Single(2.0f), 150);
constexpr GroupWindows T1Windows = DrawAndMoveIn({3100, 3910});
constexpr GroupWindows T2Windows = DrawAndMoveIn({3300, 4110});
constexpr GroupSpec T1a = Chain(RocketSprite, 20, 20, T1Windows, 5, TrioA, TrioDamage);
constexpr GroupSpec T1b = Chain(WhiteFighterSprite, 20, 20, T1Windows, 5, TrioB, TrioDamage);
constexpr GroupSpec T1c = Chain(YellowFighterSprite, 20, 20, T1Windows, 5, TrioC, TrioDamage);
constexpr GroupSpec T2a = Chain(RocketSprite, 20, 20, T2Windows, 5, TrioA, TrioDamage);
constexpr GroupSpec T2b = Chain(WhiteFighterSprite, 20, 20, T2Windows, 5, TrioB, TrioDamage);
constexpr GroupSpec T2c = Chain(YellowFighterSprite, 20, 20, T2Windows, 5, TrioC, TrioDamage);

// The phase of the first, second, third and fourth member of every four.
constexpr float WavePhases[WaveFourSize] = {2.4f, 2.3f, 2.2f, 2.1f};
constexpr double WaveM = Single(0.03f);

// Rock by rock: x, y, then its alpha.
void ScatterRocks(Level& level, ObjectGroup& rocks) {
  for (int i = 1; i <= rocks.count; ++i) {
    rocks.x[i] = RandomIn(level.platform, RockX);
    rocks.y[i] = RandomIn(level.platform, RockY);
    rocks.alpha[i] = RandomIn(level.platform, RockAlpha);
  }
}

void GiveWavePaths(ObjectGroup& waves) {
  waves.memberPaths.assign(static_cast<std::size_t>(waves.count) + 1, Path{});
  for (const WaveFour& four : VenusWaveFours) {
    for (int k = 0; k < WaveFourSize; ++k) {
      waves.memberPaths[static_cast<std::size_t>(four.first + k)] =
          Wave(Trig::Sin, WaveM, Single(WavePhases[k]), four.amplitude,
               four.bases[static_cast<std::size_t>(k)]);
    }
  }
}

template <typename Step>
void ForOpenFours(Level& level, Window GroupWindows::*window, Step step) {
  for (const WaveFour& four : VenusWaveFours) {
    if (!(four.windows.*window).Contains(level.clock)) continue;
    for (int i = four.first; i < four.first + WaveFourSize; ++i) step(i);
  }
}

void DrawWaves(Level& level, const ObjectGroup& waves) {
  ForOpenFours(level, &GroupWindows::draw, [&](int i) { DrawMember(level, waves, i); });
}

void MoveWaves(Level& level, ObjectGroup& waves) {
  ForOpenFours(level, &GroupWindows::move, [&](int i) { MoveMember(level, waves, i); });
}

}  // namespace

const std::array<WaveFour, 3> VenusWaveFours = {{
    {1, {{1800, 2700}, {1800, 2610}, Always, Always}, 178, {190, 155, 120, 85}},
    {5, DrawAndMoveIn({1900, 2800}), 200, {210, 245, 280, 315}},
    {9, DrawAndMoveIn({2000, 2900}), 178, {270, 305, 340, 375}},
}};

VenusRules::VenusRules()
    : f1(F1),
      f2(F2),
      f3(F3),
      diver(Diver),
      waves(Waves),
      s1(S1),
      rocks(Rocks),
      s2(S2),
      s3(S3),
      s4(S4),
      t1a(T1a),
      t1b(T1b),
      t1c(T1c),
      t2a(T2a),
      t2b(T2b),
      t2c(T2c) {}

// Every group but the rocks waits beyond x 1119, out of reach, until its
// path gives it a height in its first moving frame.
void VenusRules::Enter(Level& level) {
  for (ObjectGroup* group :
       {&f1, &f2, &f3, &diver, &waves, &s1, &s2, &s3, &s4, &t1a, &t1b, &t1c, &t2a, &t2b, &t2c}) {
    PlaceMembers(level, *group);
  }
  GiveWavePaths(waves);
  ScatterRocks(level, rocks);
  ObjectGroup* const trios[] = {&t1a, &t1b, &t1c, &t2a, &t2b, &t2c};
  for (std::size_t k = 0; k < std::size(trios); ++k) {
    SetBase(*trios[k], RandomIn(level.platform, TrioBases[k % std::size(TrioBases)]));
  }
}

void VenusRules::DrawGroups(Level& level) {
  for (ObjectGroup* group : {&f1, &f2, &f3, &diver}) DrawGroup(level, *group);
  DrawWaves(level, waves);
  for (ObjectGroup* group : {&s1, &rocks, &s2, &s3, &s4, &t1a, &t1b, &t1c, &t2a, &t2b, &t2c}) {
    DrawGroup(level, *group);
  }
}

void VenusRules::Update(Level& level) {
  // After the shots have moved: a shot on its way leaves the field, and the
  // ship steps 5 px from this frame's keys on.
  UpgradeOnSchedule(level, Upgrades);
  ChangeStarBoost(level, StarBoostChanges);
  for (ObjectGroup* group : {&f1, &f2, &f3, &diver}) MoveGroup(level, *group);
  MoveWaves(level, waves);
  for (ObjectGroup* group : {&s1, &rocks, &s2, &s3, &s4, &t1a, &t1b, &t1c, &t2a, &t2b, &t2c}) {
    MoveGroup(level, *group);
  }
}

// F1 and F2 are tried by slot 1 alone: the diagonal shots pass through
// them. The diver fades once, after its three passes.
void VenusRules::ShotTests(Level& level) {
  ShotPass(level, f1, 1);
  ShotPass(level, f2, 1);
  ShotTestGroup(level, f3);
  ShotTestGroup(level, diver);
  FadeOnce(diver);
  for (ObjectGroup* group : {&waves, &s1, &s2, &s3, &s4, &t1a, &t1b, &t1c, &t2a, &t2b, &t2c}) {
    ShotTestGroup(level, *group);
  }
}

// Groups that fly side by side count one hit per member index; the rocks
// and the lone groups count every member that touches.
void VenusRules::ShipTests(Level& level) {
  const int damage = level.parameters.defaultDamage;
  ShipTestTogether(level, {&f1, &f2, &f3}, 1, f1.count, damage);
  ShipTest(level, diver);
  ShipTest(level, waves);
  ShipTest(level, s1);
  ShipTestTogether(level, {&s2, &s3, &s4}, 1, s2.count, damage);
  ShipTest(level, rocks);
  ShipTestTogether(level, {&t1a, &t1b, &t1c}, 1, t1a.count, TrioDamage);
  ShipTestTogether(level, {&t2a, &t2b, &t2c}, 1, t2a.count, TrioDamage);
}

ScreenId LevelVenus(Game& game) {
  VenusRules venus;
  return RunLevel(game, VenusLevel, venus);
}

}  // namespace vantrell
