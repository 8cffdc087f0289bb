// Pluto's rocks and fortress held against the level's tables, the hits each
// target takes, the cores' two stages, the turrets' bolts, the warning's
// points, the star schedule, the end of the journey, and a whole flight.
#include "levels/pluto.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/sound_slots.h"
#include "levels/engine/level_math.h"
#include "levels/levels.h"
#include "platform/keys.h"
#include "tests/levels/entry_draws.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

using enum PlutoRules::Label;

// The level number handed to every helper that builds, enters or runs Pluto.
constexpr int PlutoLevel = 9;

// One row of the level's group table, in its own words; places are the
// first and last members' where the table gives them.
struct GroupRow {
  const char* label;
  Template kind;
  int sprite;
  int wreckSprite;
  int count;
  Window window;
  std::int32_t hp;
  int points;
  // Checked against group.Damage(level): 13 for most groups, 12 for F3 and 5 for each bolt group.
  int damage;
  // A first place with x 0 marks rows whose members are placed by draws. Rows with a place are
  // also checked to stand still and to fade in.
  Spot first;
  Spot last;
};

constexpr Template Hp = Template::HpObject;
// Turret bolts are obstacles: they have no hit points, so their rows keep hp and points at 0.
constexpr Template Bolt = Template::Obstacle;
constexpr int Red = RedLaserSprite;
constexpr int Blue = BlueLaserSprite;
// The one window shared by all fourteen bolt groups.
constexpr Window BoltWindow = {3600, 6401};

// Rows are in the same order as the rules' groups, because the test pairs Rows[k] with groups[k].
const GroupRow Rows[] = {
    {"R1", Hp, AsteroidGreySprite, DustGreySprite, 50, {550, 2100}, 26, 2, 13, {}, {}},
    {"R2", Hp, AsteroidBrownSprite, DustBrownSprite, 20, {750, 2300}, 26, 3, 13, {}, {}},
    {"R3", Hp, AsteroidLargeSprite, ExplosionSprite, 20, {1000, 2600}, 31, 3, 13, {}, {}},
    {"F1",
     Hp,
     BlueCoreBlockSprite,
     BlueCoreBlockBrokenSprite,
     14,
     {3200, 6001},
     41,
     4,
     13,
     {500, 6},
     {500, 550}},
    {"F2",
     Hp,
     GreenCellBlockSprite,
     GreenCellBlockBrokenSprite,
     14,
     {3250, 6051},
     33,
     4,
     13,
     {542, 6},
     {542, 550}},
    {"F3",
     Hp,
     VentBlockSprite,
     VentBlockBrokenSprite,
     6,
     {3300, 6101},
     41,
     4,
     12,
     {584, 6},
     {584, 550}},
    {"F4",
     Hp,
     BracketBlockSprite,
     BracketBlockBrokenSprite,
     14,
     {3350, 6151},
     38,
     5,
     13,
     {584, 48},
     {640, 550}},
    {"F5",
     Hp,
     PortholeSprite,
     PortholeBrokenSprite,
     4,
     {3400, 6201},
     25,
     5,
     13,
     {647, 90},
     {647, 466}},
    {"F6",
     Hp,
     CruiserArmouredSprite,
     ExplosionSprite,
     3,
     {3450, 6251},
     25,
     50,
     13,
     {710, 105},
     {710, 437}},
    {"T1", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T2", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T3", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T4", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T5", Bolt, Blue, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T6", Bolt, Blue, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T7", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T8", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T9", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T10", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T11", Bolt, Blue, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T12", Bolt, Blue, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T13", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
    {"T14", Bolt, Red, ExplosionSprite, 2, BoltWindow, 0, 0, 5, {}, {}},
};

// The turrets' places, and their bolts' height and base.
struct Turret {
  // Turret k stands where F4's member k stands.
  Spot place;
  // Each bolt row lies 14 below its turret's y. For example, the turret at y 48 fires at 62.
  std::int32_t boltY;
  // The x that bolts restart to the right of and are shown only to the left of: 574, 626 or 640.
  std::int32_t base;
};
// Entry k belongs to F4's member k and to BoltsOfTurret[k - 1].
const Turret Turrets[] = {
    {{584, 48}, 62, 574},   {{584, 90}, 104, 574},  {{584, 132}, 146, 574}, {{584, 173}, 187, 574},
    {{626, 257}, 271, 626}, {{626, 299}, 313, 626}, {{584, 383}, 397, 574}, {{584, 424}, 438, 574},
    {{584, 466}, 480, 574}, {{584, 508}, 522, 574}, {{626, 215}, 229, 626}, {{626, 341}, 355, 626},
    {{640, 6}, 20, 640},    {{640, 550}, 564, 640},
};

class Pluto : public LevelFixture {
 protected:
  // Each test starts with five lives and an unentered PlutoRules.
  Pluto() { state.lives = 5; }
  PlutoRules pluto;

  // Ends the level's bolts before they start, for tests that count points.
  void Unarmed(PlutoRules& rules) {
    // A window of {0, 0} keeps every bolt group shut, so no bolt scores, hurts the ship or spends
    // energy in the test.
    for (PlutoRules::Label bolts : PlutoRules::BoltsOfTurret) rules[bolts].windows = Gated({0, 0});
  }
};

class PlutoTable : public Pluto {
 protected:
  // A level built from Pluto's column, for tests that enter the rules without running frames.
  Level level{game, LevelColumn(PlutoLevel)};
};

TEST_F(PlutoTable, EveryGroupIsAsTheTableSays) {
  pluto.Enter(level);
  ASSERT_EQ(pluto.groups.size(), std::size(Rows));
  for (std::size_t k = 0; k < std::size(Rows); ++k) {
    const GroupRow& row = Rows[k];
    const ObjectGroup& group = pluto.groups[k];
    const GroupSpec& spec = group.spec;
    SCOPED_TRACE(row.label);
    EXPECT_EQ(spec.kind, row.kind);
    EXPECT_EQ(spec.sprite, row.sprite);
    EXPECT_EQ(group.count, row.count);
    EXPECT_TRUE(GatedBy(spec.windows, row.window));
    EXPECT_EQ(group.Damage(level), row.damage);
    // Every group uses the level kill sound, and the check further down shows that this level's
    // kill sound is empty.
    EXPECT_EQ(spec.hitSound, StrikeSound::LevelKill) << "which is silent here";
    if (row.kind == Hp) {
      EXPECT_EQ(spec.wreckSprite, row.wreckSprite);
      EXPECT_EQ(spec.startHp, row.hp);
      // Every Hp group breaks at the same threshold of 22, whatever its starting hp.
      EXPECT_EQ(spec.threshold, 22);
      EXPECT_EQ(spec.points, row.points);
    }
    if (row.first.x != 0) {
      EXPECT_EQ(group.spec.step.kind, StepKind::Still);
      EXPECT_TRUE(spec.bodyAtAlpha) << "it fades in";
      EXPECT_EQ(group.x[1], row.first.x);
      EXPECT_EQ(group.y[1], row.first.y);
      EXPECT_EQ(group.x[group.count], row.last.x);
      EXPECT_EQ(group.y[group.count], row.last.y);
    }
  }
  // An empty kill sound is why hits play nothing in this level.
  EXPECT_TRUE(LevelColumn(PlutoLevel).killSound.empty());
  // F2's fourteen blocks take the same rows as Neptune's block walls: 6 to 550 in steps of 544/13,
  // rounded.
  const int rows[] = {6, 48, 90, 132, 173, 215, 257, 299, 341, 383, 424, 466, 508, 550};
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(pluto[F2].y[i], rows[i - 1]);
  // F3 has only six vents, so its rows are not evenly spaced.
  const int vents[] = {6, 215, 257, 299, 341, 550};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(pluto[F3].y[i], vents[i - 1]);
  for (int k = 1; k <= PlutoTurretCount; ++k) {
    const Turret& turret = Turrets[k - 1];
    const ObjectGroup& bolts = pluto[PlutoRules::BoltsOfTurret[k - 1]];
    EXPECT_EQ(pluto[F4].x[k], turret.place.x) << k;
    EXPECT_EQ(pluto[F4].y[k], turret.place.y) << k;
    // Both bolts of a turret share its row and its base.
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(bolts.y[i], turret.boltY) << k;
      EXPECT_EQ(bolts.base[i], turret.base) << k;
    }
  }
  const ObjectGroup& cores = pluto[F6];
  // A core's second stage is drawn as a cruiser. Its floor of 1 is where its hp stops, which the
  // core test below confirms.
  EXPECT_EQ(cores.spec.damagedSprite, CruiserSprite);
  EXPECT_EQ(cores.spec.secondStageFloor, 1);
  EXPECT_EQ(cores.spec.secondPoints, SamePoints(100));
  // Core 2 sits at y 271.
  EXPECT_EQ(cores.y[2], 271);
}

// Replays the entry's random draws. R1 draws x, y and speed for each member in turn. R2 and R3 are
// interleaved member by member. Each turret's two bolts follow, each with an offset and a speed.
TEST(PlutoEntry, RocksAndBoltsDrawTheirValuesInTheWrittenOrder) {
  EntryDraws draws(PlutoLevel);
  PlutoRules pluto;
  draws.Enter(pluto);
  const Range rockY = {6, 570};
  for (int i = 1; i <= 50; ++i) {
    ObjectGroup& r1 = pluto[R1];
    EXPECT_EQ(r1.x[i], draws.Next({1000, 3000}));
    EXPECT_EQ(r1.y[i], draws.Next(rockY));
    EXPECT_EQ(r1.speed[i], draws.Next({2, 6}));
  }
  for (int i = 1; i <= 20; ++i) {
    ObjectGroup& r2 = pluto[R2];
    ObjectGroup& r3 = pluto[R3];
    EXPECT_EQ(r2.x[i], draws.Next({1000, 3000}));
    EXPECT_EQ(r2.y[i], draws.Next(rockY));
    EXPECT_EQ(r2.speed[i], draws.Next({6, 8}));
    EXPECT_EQ(r3.x[i], draws.Next({1000, 3100}));
    EXPECT_EQ(r3.y[i], draws.Next(rockY));
    EXPECT_EQ(r3.speed[i], draws.Next({2, 6}));
  }
  for (int k = 1; k <= PlutoTurretCount; ++k) {
    ObjectGroup& bolts = pluto[PlutoRules::BoltsOfTurret[k - 1]];
    for (int i = 1; i <= 2; ++i) {
      // A bolt starts 1 to 100 to the right of its base.
      EXPECT_EQ(bolts.x[i], bolts.base[i] + draws.Next({1, 100})) << k;
      EXPECT_EQ(bolts.speed[i], draws.Next({2, 9})) << k;
    }
  }
  // Enter must draw nothing beyond these.
  EXPECT_TRUE(draws.DrewNoMore());
}

TEST_F(Pluto, EveryTargetTakesItsHitsDownToHp22) {
  struct Case {
    const char* what;
    ObjectGroup& (*group)(PlutoRules&);
    std::int32_t tick;
    int hits;
  };
  // Each count is the table's starting hp less 21, ending one below the threshold. For example, R1
  // goes 26 − 21 = 5 and F1 goes 41 − 21 = 20.
  const Case cases[] = {
      {"R1", [](PlutoRules& r) -> ObjectGroup& { return r[R1]; }, 600, 5},
      {"R3", [](PlutoRules& r) -> ObjectGroup& { return r[R3]; }, 1100, 10},
      {"F1", [](PlutoRules& r) -> ObjectGroup& { return r[F1]; }, 4000, 20},
      {"F2", [](PlutoRules& r) -> ObjectGroup& { return r[F2]; }, 4000, 12},
      {"F4", [](PlutoRules& r) -> ObjectGroup& { return r[F4]; }, 4000, 17},
      {"F5", [](PlutoRules& r) -> ObjectGroup& { return r[F5]; }, 4000, 4},
  };
  for (const Case& c : cases) {
    // Fresh rules per case, so hits from an earlier case do not carry over.
    PlutoRules rules;
    ObjectGroup& group = c.group(rules);
    const std::size_t logFrom = platform.log.size();
    EXPECT_EQ(HitsTaken(PlutoLevel, rules, group, c.tick), c.hits) << c.what;
    EXPECT_EQ(Entries(LogFrom(logFrom), "SoundPlay 1").size(), 0u) << "hits are silent";
    EXPECT_FALSE(IsHarmful(group, 1)) << c.what;
  }
}

TEST_F(Pluto, ARocksDustFadesByNinePerFrameAndDriftsOnAtItsSpeed) {
  ObjectGroup& r1 = pluto[R1];
  std::vector<std::pair<int, int>> dust;  // x and alpha after each frame
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) {
      level.clock = 600;
      // At hp 22 the next hit breaks the rock.
      r1.hp[1] = 22;
      r1.speed[1] = 4;
      r1.x[1] = 404;
      r1.y[1] = 200;
      // A shot in weapon slot 1, over the rock at (404, 200).
      level.weapon.slots[1] = {410, 210, 0};
    }
    // Recorded from frame 2 on, once the frame with the hit has run.
    if (frame > 1) dust.emplace_back(r1.x[1], r1.alpha[1]);
    if (frame == 4) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(DrawnSprite(r1, 1), DustGreySprite);
  ASSERT_EQ(dust.size(), 3u);
  EXPECT_EQ(dust[0], std::make_pair(400, 246)) << "lit by the last hit, faded by slots 1 to 3";
  // Each frame the dust moves 4 left and loses 9 alpha: 246 becomes 237, then 228.
  EXPECT_EQ(dust[1], std::make_pair(396, 237));
  EXPECT_EQ(dust[2], std::make_pair(392, 228));
}

TEST_F(Pluto, ACoreIsWorth2200AndTwoSlotsTakeBothStagesInOneFrame) {
  // No bolts, so only the cores change the score.
  Unarmed(pluto);
  ObjectGroup& cores = pluto[F6];
  std::vector<int> pointsPerFrame;
  int lastScore = 0;
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 4000;
    if (frame > 1) pointsPerFrame.push_back(state.score - lastScore);
    lastScore = state.score;
    // Slot 1 fires at core 1 every frame.
    level.weapon.slots[1] = {720, 115, 0};
    // The second slot fires only in frames where the core is at hp 22, so both stages are hit in
    // one frame.
    if (cores.hp[1] == 22) level.weapon.slots[2] = {722, 120, 0};
    if (frame == 30) platform.PostEvent(CloseRequestEvent);
  });
  // Three frames at 50, one frame at 50 + 100, then 19 at 100: 150 + 150 + 1900 = 2200. The last
  // six frames score nothing once the core is spent.
  const std::vector<int> expected = [] {
    std::vector<int> points = {50, 50, 50, 50 + 100};
    points.resize(4 + 19, 100);
    // 29 entries, one for each of frames 2 to 30.
    points.resize(29, 0);
    return points;
  }();
  EXPECT_EQ(pointsPerFrame, expected);
  EXPECT_EQ(cores.hp[1], 1);
  EXPECT_EQ(DrawnSprite(cores, 1), ExplosionSprite);
}

TEST_F(Pluto, ADamagedCoresAlphaMayFallBelow0AndIsThenDrawnAt0) {
  Unarmed(pluto);
  ObjectGroup& cores = pluto[F6];
  std::vector<int> drawn;
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) {
      level.clock = 4000;
      // At hp 21 the core is in its damaged stage, drawn as a cruiser.
      cores.hp[1] = 21;
      cores.alpha[1] = 4;
    }
    for (const auto& draw : DrawsOf(platform.LastFrame(), CruiserSprite)) {
      // Only the core at y 105, which is core 1.
      if (draw.y == 105) drawn.push_back(draw.alpha);
    }
    if (frame == 2) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(cores.alpha[1], -2) << "4, 1, then -2, kept as it is";
  // The core is drawn at 0 although its stored alpha stays negative.
  EXPECT_EQ(drawn, (std::vector<int>{0}));
}

TEST_F(Pluto, ACoreHurtsOnlyWhileArmoured) {
  Unarmed(pluto);
  ObjectGroup& cores = pluto[F6];
  std::vector<int> energy;
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) {
      level.clock = 4000;
      // The ship overlaps core 1 and nothing else.
      level.ship = {.x = 690, .y = 110, .speedBonus = 4};  // on core 1 only
    }
    // From frame 3 the core is damaged and no longer hurts.
    if (frame == 3) cores.hp[1] = 21;
    energy.push_back(state.shipEnergy);
    if (frame == 5) platform.PostEvent(CloseRequestEvent);
  });
  // Two frames at 13 each, the cores' damage, then no more loss once core 1 is damaged.
  EXPECT_EQ(energy, (std::vector<int>{200, 187, 174, 174, 174}));
}

TEST_F(Pluto, TheFortressFadesInGroupByGroupAndIsHitWhileItDoes) {
  ObjectGroup& f1 = pluto[F1];
  std::map<int, int> drawnAlphaAt;
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 3200;
    for (const auto& draw : DrawsOf(platform.LastFrame(), BlueCoreBlockSprite)) {
      // y 48 picks F1's second member, the one hit below.
      if (draw.y == 48) drawnAlphaAt[level.clock] = draw.alpha;
    }
    // The shot lands on F1's member 2 at (500, 48) while that member is barely visible.
    if (level.clock == 3211) level.weapon.slots[1] = {510, 56, 0};
    if (level.clock == 3460) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(drawnAlphaAt.count(3200), 0u) << "the window opens after tick 3200";
  // The alpha rises by one per tick from 0 at tick 3201, so it reaches 255 by tick 3456.
  EXPECT_EQ(drawnAlphaAt[3201], 0);
  EXPECT_EQ(drawnAlphaAt[3211], 10);
  // One hit takes member 2 from its starting 41 to 40.
  EXPECT_EQ(f1.hp[2], 40) << "a piece at alpha 10 is hit like an opaque one";
  EXPECT_EQ(drawnAlphaAt[3456], 255);
  EXPECT_EQ(drawnAlphaAt[3459], 255);
}

TEST_F(Pluto, BoltsComeBackWhileTheirTurretStandsAndShowOnlyLeftOfTheirBase) {
  ObjectGroup& standing = pluto[T1];
  ObjectGroup& orphaned = pluto[T5];
  std::map<std::int32_t, std::int32_t> baseOfRow;
  // Finds a bolt's base from the row it is drawn in.
  for (const Turret& turret : Turrets) baseOfRow[turret.boltY] = turret.base;
  std::array<int, 3> returns{};
  std::array<std::int32_t, 3> lastX{};
  std::array<std::int32_t, 3> lastOrphanX{};
  bool orphanReturned = false;
  bool shownBehindTurret = false;
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    state.shipEnergy = FullShipEnergy;
    if (frame == 1) {
      level.clock = 3601;
      // Breaks F4's member 5, which is turret 5, so T5's bolts have no turret.
      pluto[F4].hp[5] = 21;
    }
    for (const auto& draw : platform.LastFrame().draws) {
      // Any bolt drawn at or to the right of its base fails the test.
      if ((draw.sprite == Red || draw.sprite == Blue) && draw.x >= baseOfRow.at(draw.y)) {
        shownBehindTurret = true;
      }
    }
    for (int i = 1; i <= 2; ++i) {
      // A bolt whose x grew was sent back to the right.
      if (frame > 1 && standing.x[i] > lastX[i]) {
        ++returns[i];
        // T1's base is 574. A returned bolt restarts 1 to 100 to the right of it with a new speed
        // of 2 to 9.
        EXPECT_TRUE(Within(standing.x[i] - 574, {1, 100}));
        EXPECT_TRUE(Within(standing.speed[i], {2, 9}));
      }
      lastX[i] = standing.x[i];
      if (frame > 1 && orphaned.x[i] > lastOrphanX[i]) orphanReturned = true;
      lastOrphanX[i] = orphaned.x[i];
    }
    // Runs 500 ticks, long enough for each standing bolt to return at least once.
    if (level.clock == 4100) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_FALSE(shownBehindTurret);
  EXPECT_GE(returns[1], 1);
  EXPECT_GE(returns[2], 1);
  EXPECT_FALSE(orphanReturned);
  EXPECT_LT(orphaned.x[1], 0) << "gone for good, flying on to the left";
  EXPECT_LT(orphaned.x[2], 0);
}

TEST_F(Pluto, EveryBoltHurtsTheShipBy5) {
  std::vector<int> energy;
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) {
      level.clock = 3700;
      ObjectGroup& bolts = pluto[T5];
      bolts.x[1] = 100;  // on the ship at (40, 260)
      bolts.speed[1] = 2;
      // Bolt 2 and both T6 bolts are parked far to the right so that only T5's bolt 1 hits.
      bolts.x[2] = 2000;
      pluto[T6].x[1] = pluto[T6].x[2] = 2000;
    }
    energy.push_back(state.shipEnergy);
    if (frame == 4) platform.PostEvent(CloseRequestEvent);
  });
  // Each frame on the ship costs 5 energy.
  EXPECT_EQ(energy, (std::vector<int>{200, 195, 190, 185}));
}

TEST_F(Pluto, TheWarningIsWorthExactly400PointsAlsoAcrossAPause) {
  int scoreBefore = 0;
  int pausedFrames = 0;
  std::map<int, int> warningAlphaAt;
  std::map<int, int> scoreAt;  // as the tick before left it
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) {
      level.clock = 2350;
      ObjectGroup& rocks = pluto[R3];
      for (int i = 1; i <= rocks.count; ++i) rocks.y[i] = -1000;  // out of the ship's way
      // Moves the pickup away so that only the warning changes the score.
      level.pickup.y = -1000;
      scoreBefore = state.score;
    }
    PauseAt(level, 2500, 20);
    if (level.running == 0) ++pausedFrames;
    // emplace keeps the first score seen at each tick, so paused frames cannot change it.
    scoreAt.emplace(level.clock, state.score - scoreBefore);
    for (const auto& draw : DrawsOf(platform.LastFrame(), StayBackSprite)) {
      warningAlphaAt[level.clock] = draw.alpha;
    }
    if (level.clock == 2810) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_GT(pausedFrames, 10);
  EXPECT_EQ(state.score - scoreBefore, 400);
  EXPECT_EQ(platform.Count("SoundPlay 3"), 1) << "BonusSound at tick 2355";
  // Points arrive from tick 2355. Each one shows in the record of the tick after.
  EXPECT_EQ(scoreAt[2355], 0);
  EXPECT_EQ(scoreAt[2356], 1) << "the first point at tick 2355";
  EXPECT_EQ(scoreAt[2357], 2) << "then one per frame of the count-up";
  EXPECT_EQ(warningAlphaAt.begin()->first, 2356);
  EXPECT_EQ(warningAlphaAt.begin()->second, 254);
  EXPECT_EQ(warningAlphaAt.rbegin()->first, 2754) << "shown while the counter is below 400";
  // The alpha is 255 − 0.6375 × the counter. Counter 1 gives 254.36, which becomes 254. Counter
  // 399 gives 0.64, which becomes 1. At 400, 0.6375 × 400 = 255 and the warning is gone.
  EXPECT_EQ(warningAlphaAt.rbegin()->second, Round(255 - 0.6375 * 399));
}

TEST_F(Pluto, TheStarsSlowToAHaltDriftBackAndMoveOnAgain) {
  // Each entry is a tick and the star boost the level must hold after running it.
  const StarBoostChange schedule[] = {
      {300, 10}, {2400, 11}, {2500, 9}, {2550, 8}, {2600, 7},  {2650, 6},  {2700, 5}, {2750, 4},
      {2800, 3}, {2850, 2},  {2900, 1}, {2950, 0}, {3000, -1}, {3610, -2}, {4200, 0}, {6400, 4},
  };
  std::map<int, int> boostAfter;
  std::map<int, std::array<int, 3>> countsAfter;
  std::size_t next = 0;
  // One frame at each scheduled tick, one after the other.
  RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    state.shipEnergy = FullShipEnergy;
    if (frame > 1) {
      // Stored under the tick the previous frame ran, which is the scheduled tick set below.
      boostAfter[level.clock - 1] = level.stars.boost;
      countsAfter[level.clock - 1] = {level.stars.Count(1), level.stars.Count(2),
                                      level.stars.Count(3)};
    }
    if (next == std::size(schedule)) {
      platform.PostEvent(CloseRequestEvent);
      return;
    }
    // The next frame runs exactly at this scheduled tick.
    level.clock = schedule[next++].tick;
  });
  for (const StarBoostChange& change : schedule) {
    EXPECT_EQ(boostAfter[change.tick], change.boost) << change.tick;
  }
  // The star counts in each layer after the boost reaches 0, then -1, then -2, then 0 again.
  EXPECT_EQ(countsAfter[2950], (std::array<int, 3>{17, 25, 95}));
  EXPECT_EQ(countsAfter[3000], (std::array<int, 3>{17, 29, 89}));
  EXPECT_EQ(countsAfter[3610], (std::array<int, 3>{17, 29, 89}));
  EXPECT_EQ(countsAfter[4200], (std::array<int, 3>{15, 29, 70}));
}

TEST_F(Pluto, ItsTrackFadesOutToSilenceInItsLastRunningFrame) {
  ScreenId next{};
  const std::map<std::int32_t, int> volumeAt =
      TrackVolumes(PlutoLevel, pluto, LevelTrack(9), {{1, 6499}, {6502, 6805}}, next);
  // Pluto ends the journey on the final game-over screen.
  EXPECT_EQ(next, ScreenId::FinalGameOverScreen);
  EXPECT_EQ(volumeAt.count(6499), 0u);
  EXPECT_EQ(volumeAt.at(6500), 79);
  // Silence is reached by tick 6809. No volume is set at tick 6810.
  EXPECT_EQ(volumeAt.at(6809), 0);
  EXPECT_EQ(volumeAt.count(6810), 0u);
}

TEST_F(Pluto, AtTick6810TheJourneyEndsBeforeThatFramesKeysAndRunningPart) {
  int lastClockShown = 0;
  std::size_t logFrom = 0;
  const ScreenId next = RunFrames(PlutoLevel, pluto, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 6805;
    lastClockShown = level.clock;
    if (level.clock == 6810) {
      platform.Hold(Key::Space);  // would fire, were the frame's keys read
      // Marks the log, so that the check below covers only what follows tick 6810's keys.
      logFrom = platform.log.size();
    }
  });
  EXPECT_EQ(next, ScreenId::FinalGameOverScreen);
  EXPECT_EQ(lastClockShown, 6810) << "the frame of tick 6810 is drawn and shown";
  EXPECT_TRUE(Entries(LogFrom(logFrom), "SoundPlay").empty());
  // The journey progress at the end, which the pilot flight below must reach too.
  EXPECT_EQ(state.journeyProgress, 57945);
}

// A whole flight by the test pilot. It starts from the state Neptune hands over and must reach the
// final game-over screen with the journey's closing progress, showing Pluto's caption.
TEST_F(Pluto, APilotFliesFromNeptunesHandOverToTheEndOfTheJourney) {
  ExpectPilotFlies(LevelPluto,
                   {.score = 24000, .lives = 3, .bonusLivesGiven = 2, .journeyProgress = 51135},
                   ScreenId::FinalGameOverScreen, 57945, u" Level 9 - Pluto     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
