// Jupiter: the fields and chains against their tables, the StarBoost
// schedule, the chains that vanish at the left edge, the life lost a frame
// late, the kill sound in the shot's slot, the upgrades and a whole flight.
#include "levels/jupiter.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/sound_slots.h"
#include "levels/engine/groups.h"
#include "levels/engine/level_parameters.h"
#include "levels/levels.h"
#include "platform/keys.h"
#include "tests/levels/entry_draws.h"
#include "tests/levels/level_fixture.h"
#include "tests/levels/pilot.h"

namespace vantrell::testing {
namespace {

using enum JupiterRules::Label;

ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

constexpr int JupiterLevel = 5;
constexpr int Blue = AsteroidBlueSprite;
constexpr int Brown = AsteroidBrownSprite;
constexpr int Grey = AsteroidGreySprite;
constexpr int GreyDust = DustGreySprite;
constexpr int BrownDust = DustBrownSprite;

// What every group of the level gives: its look, count, window, speed and
// points; the ship tests are never gated.
void ExpectGroup(const ObjectGroup& group, int sprite, int debris, int count, Window window,
                 int speed, int points) {
  EXPECT_EQ(group.spec.kind, Template::OneHitObject);
  EXPECT_EQ(group.spec.sprite, sprite);
  EXPECT_EQ(group.spec.wreckSprite, debris);
  EXPECT_EQ(group.count, count);
  for (const Window& gated : {group.windows.draw, group.windows.move, group.windows.shot}) {
    EXPECT_EQ(gated.after, window.after);
    EXPECT_EQ(gated.before, window.before);
  }
  EXPECT_EQ(group.windows.ship.after, Always.after);
  EXPECT_EQ(group.windows.ship.before, Always.before);
  EXPECT_EQ(group.spec.step.speed, speed);
  EXPECT_EQ(group.spec.points, points);
}

class Jupiter : public LevelFixture {
 protected:
  Jupiter() {
    state.lives = 3;
    state.score = 21500;
    state.bonusLivesGiven = 2;
    screens[ScreenId::LevelSaturn] = StubScreen;
    screens[ScreenId::GameOverScreen] = StubScreen;
  }

  JupiterRules jupiter;

  // Moves every member far to the right, where nothing touches the ship
  // and no shot reaches.
  void ClearTheSky() {
    for (ObjectGroup& group : jupiter.groups) {
      for (int i = 1; i <= group.count; ++i) {
        group.x[i] = 20000;
        group.y[i] = 300;
      }
    }
  }
};

TEST_F(Jupiter, TheAsteroidFieldsAreScatteredOverTheirRanges) {
  struct Row {
    JupiterRules::Label label;
    int sprite, debris, count;
    Range x, y;
    Window window;
    int speed, points;
  };
  const Row rows[] = {
      {F1, Blue, GreyDust, 150, {1000, 9000}, {20, 560}, {540, 7540}, 5, 2},
      {F2, Blue, GreyDust, 20, {1000, 7500}, {20, 550}, {640, 8140}, 8, 5},
      {F3, Brown, BrownDust, 100, {1000, 15000}, {20, 560}, {780, 15780}, 9, 10},
      {F4, Brown, BrownDust, 20, {1000, 11000}, {20, 560}, {800, 11800}, 2, 2},
      {F5, Grey, GreyDust, 80, {1000, 10000}, {20, 560}, {800, 10800}, 4, 5},
      {F6, AsteroidLargeSprite, ExplosionSprite, 77, {1000, 13000}, {20, 560}, {850, 13850}, 3, 3},
      {F7, Grey, GreyDust, 50, {1000, 15000}, {20, 560}, {850, 15850}, 10, 14},
  };
  RunFrames(JupiterLevel, jupiter, {}, 1);
  for (const Row& row : rows) {
    const ObjectGroup& group = jupiter[row.label];
    SCOPED_TRACE(row.label);
    ExpectGroup(group, row.sprite, row.debris, row.count, row.window, row.speed, row.points);
    EXPECT_EQ(group.spec.path.kind, PathKind::None);
    for (int i : {1, row.count}) {
      EXPECT_GE(group.x[i], row.x.minimum);
      EXPECT_LE(group.x[i], row.x.maximum);
      EXPECT_GE(group.y[i], row.y.minimum);
      EXPECT_LE(group.y[i], row.y.maximum);
    }
  }
}

TEST_F(Jupiter, TheRockChainsLineUpAndWindAlongTheirPaths) {
  struct Row {
    JupiterRules::Label label;
    int sprite, debris, count, x0, pitch;
    Window window;
    int speed;
    PathKind path;
    Trig f;
    double amplitude, m, base;  // base -1: a height drawn at entry
    int points;
  };
  constexpr auto Wave = PathKind::Wave;
  constexpr auto Half = PathKind::LogWaveHalf;
  constexpr auto Log = PathKind::LogWave;
  constexpr auto Sin = Trig::Sin;
  constexpr auto Cos = Trig::Cos;
  const double s002 = static_cast<double>(0.02f);
  const Row rows[] = {
      {S1, Grey, GreyDust, 20, 1100, 19, {3300, 4300}, 5, Wave, Sin, 178, s002, -1, 12},
      {S2, Grey, GreyDust, 20, 1100, 19, {3460, 4460}, 5, Wave, Sin, 178, s002, -1, 12},
      {C1, Blue, GreyDust, 25, 1000, 20, {3630, 4630}, 5, Half, Sin, 40, 0.03, 80, 12},
      {C2, Blue, GreyDust, 25, 1100, 20, {3630, 4630}, 5, Half, Sin, 40, 0.03, 500, 12},
      {C3, Blue, GreyDust, 25, 1200, 20, {3630, 4630}, 5, Half, Sin, 40, 0.03, 290, 12},
      {C4, Brown, BrownDust, 28, 1000, 20, {3900, 4900}, 5, Half, Sin, 40, 0.03, 80, 14},
      {C5, Brown, BrownDust, 28, 1100, 20, {3900, 4900}, 5, Half, Sin, 40, 0.03, 290, 15},
      {C6, Brown, BrownDust, 28, 1200, 20, {3900, 4900}, 5, Half, Sin, 40, 0.03, 500, 15},
      {C7, Brown, BrownDust, 30, 1000, 20, {4200, 5200}, 6, Half, Sin, 20, 0.04, 80, 15},
      {C8, Brown, BrownDust, 30, 1220, 20, {4200, 5200}, 6, Half, Sin, 20, 0.04, 290, 15},
      {C9, Brown, BrownDust, 30, 1440, 20, {4200, 5200}, 6, Half, Sin, 20, 0.04, 500, 15},
      {C10, Blue, GreyDust, 30, 1000, 20, {4500, 5500}, 6, Half, Sin, 20, 0.045, -1, 13},
      {C11, Grey, GreyDust, 30, 1220, 20, {4535, 5535}, 6, Half, Sin, 42, 0.02, -1, 13},
      {C12, Brown, BrownDust, 30, 1440, 20, {4570, 5570}, 6, Half, Sin, 18, 0.03, -1, 13},
      {C13, Grey, GreyDust, 30, 1660, 20, {4605, 5605}, 4, Log, Sin, 50, 0.034, -1, 13},
      {L1, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Sin, 40, 0.03, 80, 3},
      {L2, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Cos, 38, 0.03, 141, 4},
      {L3, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Sin, 36, 0.03, 200, 4},
      {L4, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Sin, 33, 0.03, 260, 4},
      {L5, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Cos, 30, 0.03, 320, 4},
      {L6, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Cos, 28, 0.03, 381, 5},
      {L7, Brown, BrownDust, 100, 0, 20, {5200, 6700}, 5, Log, Sin, 37, 0.03, 440, 5},
  };
  RunFrames(JupiterLevel, jupiter, {}, 1);
  for (const Row& row : rows) {
    const ObjectGroup& group = jupiter[row.label];
    SCOPED_TRACE(row.label);
    ExpectGroup(group, row.sprite, row.debris, row.count, row.window, row.speed, row.points);
    const Path& path = group.spec.path;
    EXPECT_EQ(path.kind, row.path);
    EXPECT_EQ(path.f, row.f);
    EXPECT_EQ(path.amplitude, row.amplitude);
    EXPECT_EQ(path.m, row.m);
    EXPECT_EQ(path.baseFromMember, row.base < 0);
    if (row.base >= 0) {
      EXPECT_EQ(path.base, row.base);
    }
    // The long chains start D + 20 i, with D from 1000 to 1650.
    const int start = group.x[1] - row.pitch;
    if (row.x0 == 0) {
      EXPECT_GE(start, 1000);
      EXPECT_LE(start, 1650);
    } else {
      EXPECT_EQ(start, row.x0);
    }
    EXPECT_EQ(group.x[row.count], start + row.pitch * row.count);
    EXPECT_EQ(group.y[1], 0);
    EXPECT_EQ(group.y[row.count], 0);
  }
  EXPECT_EQ(jupiter[S2].spec.path.p, static_cast<double>(2.2f));
  // S1 winds around B1, S2 and C10 around the one height B2.
  EXPECT_GE(jupiter[S1].base[1], 200);
  EXPECT_LE(jupiter[S1].base[20], 450);
  EXPECT_EQ(jupiter[S2].base[1], jupiter[C10].base[30]);
  for (auto label : {S2, C11, C12, C13}) {
    EXPECT_GE(jupiter[label].base[1], 50);
    EXPECT_LE(jupiter[label].base[1], 450);
  }
}

// The fields member by member, x before y; then the heights B1, B2, B11,
// B12, B13 and the starts D1 to D7 of the long chains.
TEST(JupiterEntry, TheFieldsComeFirstThenTheHeightsThenTheLongChains) {
  JupiterRules jupiter;
  EntryDraws entry(JupiterLevel);
  entry.Enter(jupiter);
  const std::pair<JupiterRules::Label, std::pair<Range, Range>> fields[] = {
      {F1, {{1000, 9000}, {20, 560}}},  {F2, {{1000, 7500}, {20, 550}}},
      {F3, {{1000, 15000}, {20, 560}}}, {F4, {{1000, 11000}, {20, 560}}},
      {F5, {{1000, 10000}, {20, 560}}}, {F6, {{1000, 13000}, {20, 560}}},
      {F7, {{1000, 15000}, {20, 560}}},
  };
  for (const auto& [label, ranges] : fields) {
    const ObjectGroup& field = jupiter[label];
    for (int i = 1; i <= field.count; ++i) {
      ASSERT_EQ(field.x[i], entry.Next(ranges.first)) << label << " " << i;
      ASSERT_EQ(field.y[i], entry.Next(ranges.second)) << label << " " << i;
    }
  }
  EXPECT_EQ(jupiter[S1].base[1], entry.Next({200, 450}));
  const int b2 = entry.Next({50, 450});
  EXPECT_EQ(jupiter[S2].base[1], b2);
  EXPECT_EQ(jupiter[C10].base[1], b2);
  for (auto label : {C11, C12, C13}) {
    const int height = entry.Next({50, 450});
    for (int i = 1; i <= jupiter[label].count; ++i) EXPECT_EQ(jupiter[label].base[i], height);
  }
  for (auto label : {L1, L2, L3, L4, L5, L6, L7}) {
    EXPECT_EQ(jupiter[label].x[1], entry.Next({1000, 1650}) + 20);
  }
  EXPECT_TRUE(entry.DrewNoMore());
}

TEST_F(Jupiter, EveryGroupHurtsWithTheLevelsDamage) {
  Level level(game, LevelColumn(JupiterLevel));
  for (const ObjectGroup& group : jupiter.groups) EXPECT_EQ(group.Damage(level), 11);
}

// The star field moves before the level's timed changes, so each new speed
// shows from the frame after its tick.
TEST_F(Jupiter, TheStarsChangeSpeedTheFrameAfterEachTickOfTheSchedule) {
  std::map<int, int> stepAt;  // how far the first blue star moved in the frame of a tick
  int lastX = 0;
  int start = 0;
  RunFrames(JupiterLevel, jupiter, [&](Level& level, int frame) {
    ClearTheSky();
    if (frame == 1) level.clock = start = 205;
    if (level.clock == 214) level.clock = start = 320;
    if (level.clock == 328) level.clock = start = 546;
    const int x = DrawsOf(platform.LastFrame(), StarBlueSprite)[0].x;
    if (level.clock > start + 1 && x < lastX) stepAt[level.clock - 1] = lastX - x;
    lastX = x;
    if (level.clock == 555) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(stepAt[211], 3 + 3);
  EXPECT_EQ(stepAt[212], 3 + 8);
  EXPECT_EQ(stepAt[325], 3 + 8);
  EXPECT_EQ(stepAt[326], 3 + 0);
  EXPECT_EQ(stepAt[551], 3 + 0);
  EXPECT_EQ(stepAt[552], 3 + 4);
}

// lg(x) of 0 or less is no number, so the rock is stored far above the
// screen while its sprite would still reach into it.
TEST_F(Jupiter, ALogChainRockVanishesWhenItReachesTheLeftEdge) {
  struct Case {
    JupiterRules::Label chain;
    int tick;  // inside its window
    int speed;
  };
  for (const Case& c : {Case{C1, 3631, 5}, Case{L1, 5201, 5}, Case{C13, 4606, 4}}) {
    JupiterRules rules;
    std::vector<int> yAt;
    int energy = 0;
    RunFrames(JupiterLevel, rules, [&](Level& level, int frame) {
      if (frame == 1) {
        for (ObjectGroup& group : rules.groups) {
          for (int i = 1; i <= group.count; ++i) group.x[i] = 20000;
        }
        level.clock = c.tick;
        rules[c.chain].x[1] = 2 * c.speed;
        level.ship.x = 12;
      }
      level.ship.y = 60;
      yAt.push_back(rules[c.chain].y[1]);
      if (frame == 3) energy = state.shipEnergy;
      if (frame == 100) platform.PostEvent(CloseRequestEvent);
    });
    SCOPED_TRACE(c.chain);
    EXPECT_NE(yAt[1], INT_MIN) << "still on its path";
    EXPECT_EQ(yAt[2], INT_MIN) << "at x 0";
    EXPECT_EQ(yAt.back(), INT_MIN);
    EXPECT_EQ(rules[c.chain].x[1], c.speed * (2 - 100)) << "it keeps drifting left";
    EXPECT_EQ(state.shipEnergy, energy) << "it never touches the ship again";
  }
}

// The life loss comes before the ship tests in this level: energy lost to
// a contact costs the life in the next running frame, and for that one
// frame the gauge shows no battery.
TEST_F(Jupiter, ALifeIsLostOneFrameAfterTheEnergyRanOut) {
  std::map<int, int> livesAt;
  std::map<int, int> energyAt;
  std::map<int, bool> gaugeAt;
  RunFrames(JupiterLevel, jupiter, [&](Level& level, int frame) {
    ClearTheSky();
    if (frame == 1) level.clock = 100;
    // An asteroid waiting before its window still hurts the ship.
    jupiter[F7].x[1] = level.ship.x;
    jupiter[F7].y[1] = level.ship.y;
    if (level.clock == 101) state.shipEnergy = 5;
    // The state as the last frame left it, the picture as this frame drew it.
    livesAt[level.clock - 1] = state.lives;
    energyAt[level.clock - 1] = state.shipEnergy;
    bool gauge = false;
    for (int stage = 1; stage <= 5; ++stage) {
      gauge = gauge || !DrawsOf(platform.LastFrame(), EnergyGaugeSprite(stage)).empty();
    }
    gaugeAt[level.clock] = gauge;
    if (level.clock == 104) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(energyAt[101], 5 - 11);
  EXPECT_EQ(livesAt[101], 3);
  EXPECT_FALSE(gaugeAt[102]) << "drawn in the frame of tick 102, before the life is lost";
  EXPECT_EQ(livesAt[102], 2);
  EXPECT_EQ(energyAt[102], 200 - 11) << "full again, then hit again in the same frame";
  EXPECT_TRUE(gaugeAt[103]);
}

TEST_F(Jupiter, OnlyLiveMembersHurtAndEachRockIsAHitOfItsOwn) {
  struct Case {
    int rocks;
    bool destroyed;
    int lost;
  };
  for (const Case& c : {Case{1, false, 11}, Case{2, false, 22}, Case{1, true, 0}}) {
    JupiterRules rules;
    int before = 0;
    RunFrames(
        JupiterLevel, rules,
        [&](Level& level, int frame) {
          for (ObjectGroup& group : rules.groups) {
            for (int i = 1; i <= group.count; ++i) group.x[i] = 20000;
          }
          for (int i = 1; i <= c.rocks; ++i) {
            rules[F4].x[i] = level.ship.x + i;
            rules[F4].y[i] = level.ship.y;
            rules[F4].state[i] = c.destroyed ? 1 : 0;
          }
          if (frame == 3) before = state.shipEnergy;
        },
        3);
    EXPECT_EQ(before - state.shipEnergy, c.lost);
  }
}

// The kill sound is the HitSound clip loaded into the shot's slot, so it
// cuts the shot sound of the frame.
TEST_F(Jupiter, AKillPlaysInTheShotsSlotAndGivesTheGroupsPoints) {
  int scoreBefore = 0;
  RunFrames(JupiterLevel, jupiter, [&](Level& level, int frame) {
    ClearTheSky();
    if (frame == 1) level.clock = 700;
    if (level.clock == 702) {
      scoreBefore = state.score;
      jupiter[F2].x[1] = level.ship.x + 20;
      jupiter[F2].y[1] = level.ship.y + 5;
      platform.Hold(Key::Space);
    }
    if (level.clock == 703) {
      platform.ReleaseAll();
      platform.PostEvent(CloseRequestEvent);
    }
  });
  EXPECT_EQ(jupiter[F2].state[1], 1);
  EXPECT_EQ(state.score, scoreBefore + 5);
  EXPECT_EQ(platform.Slot(ShotSound).image, SoundPlan(HitSound).clip.Bytes().data());
  EXPECT_EQ(platform.Slot(ShotSound).volume, 10);
  EXPECT_EQ(platform.Count("SoundPlay 2"), 0) << "the HitSound slot is not used";
}

TEST_F(Jupiter, AShotPassesThroughARockOutsideItsWindow) {
  RunFrames(JupiterLevel, jupiter, [&](Level& level, int frame) {
    ClearTheSky();
    if (frame == 1) level.clock = 500;
    jupiter[F1].x[1] = level.ship.x + 20;
    jupiter[F1].y[1] = level.ship.y + 5;
    platform.Hold(Key::Space);
    if (level.clock == 530) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(jupiter[F1].state[1], 0);
}

TEST_F(Jupiter, TheTwoUpgradesSpeedTheShotsUpOnceEachAlsoAcrossAPause) {
  std::map<int, int> stepAt;
  constexpr int ShotX = 100;
  int scoreBefore = 0;
  RunFrames(JupiterLevel, jupiter, [&](Level& level, int frame) {
    ClearTheSky();
    if (frame == 1) level.clock = 440;
    if (level.clock == 450) level.clock = 1897;
    if (level.clock == 441) scoreBefore = state.score;
    // Slot 1 put back at x 100 every frame, to measure its step; while
    // paused the step belongs to the frame that paused.
    const ShotSlot& shot = level.weapon.slots[1];
    if (shot.active == 1 && shot.x != ShotX) stepAt[level.clock - level.running] = shot.x - ShotX;
    level.weapon.slots[1] = {ShotX, 100, 1};
    PauseAt(level, 445, 4);
    if (level.clock == 1903) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(stepAt[445], 12 + 9) << "the shots moved before the upgrade";
  EXPECT_EQ(stepAt[446], 12 + 10);
  EXPECT_EQ(stepAt[1900], 12 + 10);
  EXPECT_EQ(stepAt[1901], 12 + 11);
  EXPECT_EQ(platform.Count("SoundPlay 3"), 2);
  EXPECT_EQ(state.score, scoreBefore + 4);
}

TEST_F(Jupiter, APilotFliesTheLevelToItsEndAndOnToSaturn) {
  state.journeyProgress = 21755;
  Pilot pilot;
  const ScreenId next = FlyWithPilot(LevelJupiter, pilot);
  EXPECT_EQ(next, ScreenId::LevelSaturn);
  EXPECT_EQ(state.journeyProgress, 27805);
  EXPECT_GE(state.lives, 1);
  EXPECT_EQ(platform.Title().substr(0, 33), u" Level 5 - Jupiter     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
