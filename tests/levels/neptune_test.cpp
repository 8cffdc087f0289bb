// Neptune's walls, waves and swarms held against the level's tables, the hits
// each wall and block takes, the star cloud, the music, and a whole flight
// through the level.
#include "levels/neptune.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/sound_slots.h"
#include "levels/engine/level_math.h"
#include "levels/levels.h"
#include "tests/levels/entry_draws.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

using enum NeptuneRules::Label;

// The level number handed to every helper that builds, enters or runs Neptune; it picks the
// level's column of tables and its entry draws.
constexpr int NeptuneLevel = 8;

// One row of the level's group tables, in their own words.
struct GroupRow {
  const char* label;
  Template kind;
  int sprite;
  int wreckSprite;
  // Checked against the group's count, which is also the index of the last member, since members
  // are numbered from 1.
  int count;
  // Matched with GatedBy against the group's windows, so a row gives only the one window the group
  // is gated by.
  Window window;
  int speed;
  std::int32_t hp;         // HpObjects
  std::int32_t threshold;  // HpObjects
  int points;
  Spot first;  // member 1's start place; y 0 where it is drawn
  // Checked only when the first place's x is non-zero; rows written with {} skip both place
  // checks.
  Spot last;
};

// Short names so that each table row fits on one line.
constexpr Template Hp = Template::HpObject;
constexpr Template OneHit = Template::OneHitObject;
constexpr int Capsule = CapsuleSprite;
constexpr int Empty = CapsuleEmptySprite;
constexpr int Cruiser = CruiserSprite;
constexpr int Wreck = CruiserWreckSprite;
constexpr int Green = GreenCellBlockSprite;
constexpr int GreenBroken = GreenCellBlockBrokenSprite;

// Rows are in the same order as the rules' groups, because the test pairs Rows[k] with groups[k];
// inserting a group in the rules shifts every later row.
const GroupRow Rows[] = {
    {"W1", Hp, Capsule, Empty, 7, {810, 1760}, 1, 25, 22, 2, {901, 10}, {901, 504}},
    {"W2", Hp, Capsule, Empty, 7, {1010, 1485}, 2, 25, 22, 2, {901, 10}, {901, 504}},
    {"W3", Hp, Capsule, Empty, 7, {1300, 1617}, 3, 25, 22, 2, {901, 10}, {901, 504}},
    {"W4", Hp, Capsule, Empty, 7, {1510, 1748}, 4, 25, 22, 2, {901, 10}, {901, 504}},
    {"W5", Hp, Capsule, Empty, 7, {1710, 1900}, 5, 25, 22, 2, {901, 10}, {901, 504}},
    {"W6", Hp, Capsule, Empty, 7, {1810, 1969}, 6, 25, 22, 2, {901, 10}, {901, 504}},
    {"W7", Hp, Capsule, Empty, 7, {1910, 2046}, 7, 25, 22, 2, {901, 10}, {901, 504}},
    {"W8", Hp, Capsule, Empty, 7, {2010, 2129}, 8, 25, 22, 2, {901, 10}, {901, 504}},
    {"W9", Hp, Capsule, Empty, 7, {2110, 2216}, 9, 25, 22, 2, {901, 10}, {901, 504}},
    {"W10", Hp, Capsule, Empty, 7, {2210, 2305}, 10, 25, 22, 5, {901, 10}, {901, 504}},
    {"W11", Hp, Capsule, Empty, 7, {2310, 2397}, 11, 25, 22, 5, {901, 10}, {901, 504}},
    {"W12", Hp, Capsule, Empty, 7, {2410, 2490}, 12, 25, 22, 5, {901, 10}, {901, 504}},
    {"W13", Hp, Capsule, Empty, 7, {2510, 2584}, 13, 25, 22, 5, {901, 10}, {901, 504}},
    {"W14", Hp, Capsule, Empty, 7, {2610, 2678}, 14, 25, 22, 9, {901, 10}, {901, 504}},
    {"W15", Hp, Capsule, Empty, 7, {2710, 2774}, 15, 25, 22, 9, {901, 10}, {901, 504}},
    {"W16", Hp, Capsule, Empty, 7, {2810, 2870}, 16, 25, 22, 10, {901, 10}, {901, 504}},
    {"DriftingBlocks 1",
     Hp,
     BlueCoreBlockSprite,
     BlueCoreBlockBrokenSprite,
     30,
     {3110, 5120},
     2,
     29,
     21,
     2,
     {},
     {}},
    {"V1", OneHit, Cruiser, Wreck, 30, {3500, 4500}, 5, 0, 0, 9, {1032, 0}, {1960, 0}},
    {"M1", OneHit, RocketSprite, ExplosionSprite, 40, {3600, 6600}, 6, 0, 0, 9, {}, {}},
    {"M2", OneHit, RocketSprite, ExplosionSprite, 40, {3600, 6600}, 6, 0, 0, 9, {}, {}},
    {"V2", OneHit, Cruiser, Wreck, 30, {3650, 4700}, 5, 0, 0, 9, {1032, 0}, {1960, 0}},
    {"V3", OneHit, Cruiser, Wreck, 30, {3800, 4850}, 5, 0, 0, 9, {1032, 0}, {1960, 0}},
    {"V4", OneHit, Cruiser, Wreck, 30, {3950, 5000}, 5, 0, 0, 9, {1032, 0}, {1960, 0}},
    {"V5", OneHit, Cruiser, Wreck, 40, {4151, 5201}, 5, 0, 0, 9, {1032, 0}, {2280, 0}},
    {"Q1", Hp, Green, GreenBroken, 14, {5100, 5600}, 2, 25, 10, 2, {965, 6}, {965, 550}},
    {"DriftingBlocks 2", Hp, Green, GreenBroken, 40, {5600, 8110}, 2, 34, 21, 2, {}, {}},
    {"V6", OneHit, Cruiser, Wreck, 50, {5900, 7050}, 5, 0, 0, 21, {1033, 0}, {2650, 0}},
    {"V7", OneHit, Cruiser, Wreck, 70, {6400, 8250}, 2, 0, 0, 21, {1034, 0}, {3380, 0}},
    {"Q2", Hp, Green, GreenBroken, 14, {6550, 7050}, 2, 25, 10, 2, {965, 6}, {965, 550}},
    {"Q3", Hp, Green, GreenBroken, 14, {6750, 7250}, 2, 25, 10, 2, {965, 6}, {965, 550}},
    {"Q4", Hp, Green, GreenBroken, 14, {6950, 7450}, 2, 25, 10, 2, {965, 6}, {965, 550}},
    {"Q5", Hp, Green, GreenBroken, 14, {7150, 7650}, 2, 25, 10, 2, {965, 6}, {965, 550}},
};

// The seven waves' paths: A, f, m.
struct WavePath {
  // Multiplies the log curve and the trig value, about the centre drawn at entry.
  double amplitude;
  // Applied to the member's x times m.
  Trig f;
  double m;
};
// In the order of NeptuneRules::ShipWaves: entry k of this table belongs to ShipWaves[k - 1].
const WavePath Waves[] = {
    {40, Trig::Sin, 0.022}, {37, Trig::Sin, 0.022}, {30, Trig::Sin, 0.021}, {42, Trig::Sin, 0.022},
    {41, Trig::Cos, 0.022}, {40, Trig::Sin, 0.022}, {40, Trig::Tan, 0.022},
};

// Each test starts with five lives and an unentered NeptuneRules.
class Neptune : public LevelFixture {
 protected:
  Neptune() { state.lives = 5; }
  NeptuneRules neptune;
};

class NeptuneTable : public Neptune {
 protected:
  // A level built straight from the level's column, for tests that enter the rules and move groups
  // by hand without running frames.
  Level level{game, LevelColumn(NeptuneLevel)};
};

// Replays the entry's random draws in order and checks each against the value it landed in. A
// change in the order of draws shifts every later value and fails here.
TEST(NeptuneEntry, TheRandomValuesAreDrawnInTheWrittenOrder) {
  EntryDraws draws(NeptuneLevel);
  NeptuneRules neptune;
  draws.Enter(neptune);
  // Both drifting block groups draw their heights from this one range.
  const Range blockHeight = {27, 540};
  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(neptune[DriftingBlocks1].x[i], draws.Next({1000, 4000}));
    EXPECT_EQ(neptune[DriftingBlocks1].y[i], draws.Next(blockHeight));
  }
  // The draws for M1, M2 and DriftingBlocks 2 are interleaved member by member, not group by
  // group.
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(neptune[M1].x[i], draws.Next({970, 7200}));
    EXPECT_EQ(neptune[M2].x[i], draws.Next({970, 7200}));
    EXPECT_EQ(neptune[DriftingBlocks2].x[i], draws.Next({1000, 5000}));
    EXPECT_EQ(neptune[DriftingBlocks2].y[i], draws.Next(blockHeight));
  }
  // One draw per wave, stored only in the first member's base; the next test shows that the last
  // member shares it.
  for (NeptuneRules::Label wave : NeptuneRules::ShipWaves) {
    EXPECT_EQ(neptune[wave].base[1], draws.Next({90, 450}));
  }
  // Enter must draw nothing beyond these: two per first-field block, four per second-loop member
  // and one per wave.
  EXPECT_TRUE(draws.DrewNoMore());
}

TEST_F(NeptuneTable, EveryGroupIsAsTheTablesSay) {
  neptune.Enter(level);
  // ASSERT rather than EXPECT, so that the loop below never indexes past the groups.
  ASSERT_EQ(neptune.groups.size(), std::size(Rows));
  for (std::size_t k = 0; k < std::size(Rows); ++k) {
    const GroupRow& row = Rows[k];
    const ObjectGroup& group = neptune.groups[k];
    const GroupSpec& spec = group.spec;
    SCOPED_TRACE(row.label);
    EXPECT_EQ(spec.kind, row.kind);
    EXPECT_EQ(spec.sprite, row.sprite);
    EXPECT_EQ(spec.wreckSprite, row.wreckSprite);
    EXPECT_EQ(group.count, row.count);
    EXPECT_TRUE(GatedBy(spec.windows, row.window));
    EXPECT_EQ(spec.step.kind, StepKind::Constant);
    EXPECT_EQ(spec.step.speed, row.speed);
    EXPECT_EQ(spec.points, row.points);
    // Every group in the table does the same 10 damage here, so the rows carry no damage column.
    EXPECT_EQ(group.Damage(level), 10);
    // Hp rows end opaque with the capsule strike sound. One-hit rows fade every pass and use the
    // level's kill sound.
    if (row.kind == Hp) {
      EXPECT_EQ(spec.startHp, row.hp);
      EXPECT_EQ(spec.threshold, row.threshold);
      EXPECT_EQ(spec.wreckLook, WreckLook::Opaque);
      EXPECT_EQ(spec.hitSound, StrikeSound::Capsule);
    } else {
      EXPECT_EQ(spec.wreckLook, WreckLook::Faded);
      EXPECT_EQ(spec.fade, Fade::EveryPass);
      EXPECT_EQ(spec.hitSound, StrikeSound::LevelKill);
    }
    if (row.first.x != 0) {
      EXPECT_EQ(group.x[1], row.first.x);
      EXPECT_EQ(group.y[1], row.first.y);
      // The last member sits at index count, because members are numbered from 1.
      EXPECT_EQ(group.x[group.count], row.last.x);
      EXPECT_EQ(group.y[group.count], row.last.y);
    }
  }
  // W9's seven members spread evenly from 10 to 504 and are rounded. For example, member 3 is 10 +
  // 2·494/6 = 174.67, which becomes 175.
  const int capsuleRows[] = {10, 92, 175, 257, 339, 422, 504};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(neptune[W9].y[i], capsuleRows[i - 1]);
  // Q3's fourteen blocks spread from 6 to 550 in steps of 544/13. Member 2 is 47.85, which becomes
  // 48, and member 5 is 173.38, which becomes 173.
  const int blockRows[] = {6, 48, 90, 132, 173, 215, 257, 299, 341, 383, 424, 466, 508, 550};
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(neptune[Q3].y[i], blockRows[i - 1]);
}

TEST_F(NeptuneTable, WavesFlyLogWavesAboutCentresDrawnAtEntryAndRocketsTangents) {
  neptune.Enter(level);
  for (int k = 1; k <= NeptuneWaveCount; ++k) {
    ObjectGroup& wave = neptune[NeptuneRules::ShipWaves[k - 1]];
    const WavePath& expected = Waves[k - 1];
    // The centre drawn at entry; the expected path below is built about it.
    const std::int32_t centre = wave.base[1];
    SCOPED_TRACE(k);
    EXPECT_EQ(wave.base[wave.count], centre);
    MoveGroup(level, wave);  // outside its window: nothing moves
    EXPECT_EQ(wave.y[1], 0);
    // MoveMember moves the member even outside the window, so its path can be checked from any
    // place.
    MoveMember(level, wave, 1);
    // Uses the member's x after the move, in float for the log: y = round(log10(x / 2) · A · f(x ·
    // m) + centre).
    EXPECT_EQ(wave.y[1], Round(std::log10(static_cast<float>((wave.x[1]) / 2.0f)) *
                                   expected.amplitude * Apply(expected.f, wave.x[1] * expected.m) +
                               centre));
  }
  struct Swarm {
    ObjectGroup* group;
    double amplitude;
    double centre;
  };
  // M1 swings 240 about 126 and M2 swings −100 about 350, both on a tangent.
  for (const Swarm& swarm : {Swarm{&neptune[M1], 240, 126}, Swarm{&neptune[M2], -100, 350}}) {
    // With the swarms' speed of 6, one move takes x from 805 to 799, the value inside the tangent
    // below.
    swarm.group->x[1] = 805;
    MoveMember(level, *swarm.group, 1);
    EXPECT_EQ(swarm.group->y[1],
              Round(std::tan(799 * Single(0.001f)) * swarm.amplitude + swarm.centre));
  }
  // Both drifting block groups wobble by rows, with the same amplitude.
  for (NeptuneRules::Label n : {DriftingBlocks1, DriftingBlocks2}) {
    ObjectGroup& blocks = neptune[n];
    EXPECT_EQ(blocks.spec.path.kind, PathKind::RowWobble);
    EXPECT_EQ(blocks.spec.path.amplitude, 28);
  }
}

TEST_F(NeptuneTable, AWaveMemberPastTheLeftEdgeIsStoredFarAwayAndV7CrossesItsPoles) {
  neptune.Enter(level);
  ObjectGroup& v1 = neptune[V1];
  // V1 flies 5 a step, so x goes from 3 to −2. Past the left edge its y is stored as INT32_MIN
  // rather than computed.
  v1.x[1] = 3;
  MoveMember(level, v1, 1);
  EXPECT_EQ(v1.x[1], -2);
  EXPECT_EQ(v1.y[1], INT32_MIN);

  // Flying left past a pole near x 500, a member leaves at the top and
  // comes back from the bottom.
  ObjectGroup& v7 = neptune[V7];
  // Maps each x the member reached to its height there.
  std::map<std::int32_t, std::int32_t> heightAt;
  // V7 flies 2 a step, so from 520 it steps through 518 down to 480 and passes both 502 and 498.
  v7.x[1] = 520;
  for (int step = 0; step < 20; ++step) {
    MoveMember(level, v7, 1);
    heightAt[v7.x[1]] = v7.y[1];
  }
  EXPECT_LT(heightAt[502], -600);
  EXPECT_GT(heightAt[498], 1200);
}

TEST_F(Neptune, CapsulesAndBlocksTakeTheirHitsAndThenLetShotsPass) {
  // The group is reached through a function, because each case builds its own NeptuneRules.
  struct Case {
    const char* what;
    ObjectGroup& (*group)(NeptuneRules&);
    std::int32_t tick;
    int hits;
    int sprite;
  };
  const Case cases[] = {
      {"capsule", [](NeptuneRules& r) -> ObjectGroup& { return r[W1]; }, 900, 4,
       CapsuleEmptySprite},
      {"block of a BlockWall", [](NeptuneRules& r) -> ObjectGroup& { return r[Q1]; }, 5200, 16,
       GreenCellBlockBrokenSprite},
      {"block of DriftingBlocks 1",
       [](NeptuneRules& r) -> ObjectGroup& { return r[DriftingBlocks1]; }, 3200, 9,
       BlueCoreBlockBrokenSprite},
      {"block of DriftingBlocks 2",
       [](NeptuneRules& r) -> ObjectGroup& { return r[DriftingBlocks2]; }, 5700, 14,
       GreenCellBlockBrokenSprite},
  };
  for (const Case& c : cases) {
    // Fresh rules per case, so hits from an earlier case do not carry over.
    NeptuneRules rules;
    ObjectGroup& group = c.group(rules);
    // The fixture's score and log are shared by all cases, so each case counts only from where the
    // previous one stopped.
    const int score = state.score;
    const std::size_t logFrom = platform.log.size();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HitsTaken(NeptuneLevel, rules, group, c.tick), c.hits);
    // Each hit is worth 2 points, as the rows for capsules and blocks give.
    EXPECT_EQ(state.score - score, 2 * c.hits);
    EXPECT_EQ(Entries(LogFrom(logFrom), "SoundPlay 10").size(), static_cast<std::size_t>(c.hits))
        << "CapsuleHitSound for capsules and blocks alike";
    // After its last hit, member 1 is drawn with its broken or empty sprite and no longer hurts
    // the ship.
    EXPECT_EQ(DrawnSprite(group, 1), c.sprite);
    EXPECT_FALSE(IsHarmful(group, 1));
  }
}

TEST_F(Neptune, TheStarCloudThinsOutAndTheStarsComeBackAtTick3000) {
  std::map<int, std::array<int, 3>> countsAt;
  RunFrames(NeptuneLevel, neptune, [&](Level& level, int frame) {
    // Stored under the tick the frame just ran, that is the clock less one.
    countsAt[level.clock - 1] = {level.stars.Count(1), level.stars.Count(2), level.stars.Count(3)};
    // Jumps past the opening ticks and into the stretch where layer 3 thins.
    if (frame == 1) level.clock = 45;
    // Skips from the empty cloud to just before tick 3000, where the stars come back.
    if (level.clock == 760) level.clock = 2995;
    if (level.clock == 3002) platform.PostEvent(CloseRequestEvent);
  });
  // Layer 3 follows round(921.428571 − 1.2285714·t). For example, tick 400 gives 921.43 − 491.43 =
  // 430, and tick 749 gives 1.22, which becomes 1. From tick 750 it stays at 0.
  const std::pair<int, int> layer3At[] = {{50, 860}, {51, 859}, {100, 799}, {400, 430}, {700, 61},
                                          {749, 1},  {750, 0},  {759, 0},   {2999, 0}};
  for (const auto& [tick, count] : layer3At) EXPECT_EQ(countsAt[tick][2], count) << "tick " << tick;
  // Layer 1 is also empty just before the stars come back.
  EXPECT_EQ(countsAt[2999][0], 0);
  // At tick 3000 all three layers refill at once.
  EXPECT_EQ(countsAt[3000], (std::array<int, 3>{17, 26, 93}));
}

TEST_F(Neptune, WhilePausedTheCloudKeepsItsCount) {
  std::map<int, int> layer3;  // at each tick, as the tick before left it
  std::set<int> whilePaused;
  RunFrames(NeptuneLevel, neptune, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 195;
    PauseAt(level, 200, 10);
    // A level with running at 0 is paused; the set holds every layer-3 count seen in those frames.
    if (level.running == 0) whilePaused.insert(level.stars.Count(3));
    layer3.emplace(level.clock, level.stars.Count(3));
    if (level.clock == 205) platform.PostEvent(CloseRequestEvent);
  });
  // The same thinning line as in the test above. cloudAt(200) = 921.43 − 245.71 = 675.71, which
  // becomes 676.
  const auto cloudAt = [](int tick) { return Round(921.428571 - 1.2285714 * tick); };
  // Only one count is seen while paused: the one tick 200 left.
  EXPECT_EQ(whilePaused, std::set<int>{cloudAt(200)});
  // Each tick holds the count of the tick before, so the pause neither thins the cloud nor skips a
  // step.
  for (int tick = 196; tick <= 205; ++tick) EXPECT_EQ(layer3[tick], cloudAt(tick - 1)) << tick;
}

TEST_F(Neptune, ItsTrackPlaysAtFullVolumeAndFadesOutOverItsLast310Ticks) {
  ScreenId next{};
  const std::map<std::int32_t, int> volumeAt =
      TrackVolumes(NeptuneLevel, neptune, LevelTrack(8), {{1, 8313}, {8320, 8624}}, next);
  // Neptune hands over to Pluto.
  EXPECT_EQ(next, ScreenId::LevelPluto);
  EXPECT_EQ(platform.Count("SoundStop 20"), 1) << "Uranus's track";
  EXPECT_EQ(volumeAt.at(0), 100) << "it starts at full volume";
  EXPECT_EQ(volumeAt.count(8313), 0u) << "no fade before tick 8315";
  EXPECT_EQ(volumeAt.at(8315), 100);
  EXPECT_EQ(volumeAt.at(8316), 100);
  // The fade has taken its first step by tick 8318.
  EXPECT_EQ(volumeAt.at(8318), 99);
  EXPECT_EQ(volumeAt.at(8625), 0);
  // The journey progress at the end of the level, which is also what the pilot flight below must
  // reach.
  EXPECT_EQ(state.journeyProgress, 51135);
}

// A whole flight by the test pilot. It starts from the state Uranus hands over and must reach
// Pluto with the same journey progress as the music test, showing the level's caption.
TEST_F(Neptune, APilotFliesFromUranussHandOverToPluto) {
  ExpectPilotFlies(LevelNeptune,
                   {.score = 16000, .lives = 3, .bonusLivesGiven = 1, .journeyProgress = 42510},
                   ScreenId::LevelPluto, 51135, u" Level 8 - Neptune     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
