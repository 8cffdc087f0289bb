// Saturn: the swarms, portholes, quartets and squadrons against their
// tables, the swarms' acceleration tick by tick, broken portholes, windows
// that gate every test, the last frame's energy, and a whole flight.
#include "levels/saturn.h"

#include <gtest/gtest.h>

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

using enum SaturnRules::Label;

// Returns EndProgram for any screen it is registered for, so when the level hands over to Uranus
// or to the game-over screen the run stops there and the test can read the returned ScreenId.
ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

// Saturn's level number, passed to RunFrames, LevelColumn and EntryDraws alike.
constexpr int SaturnLevel = 6;
// The height range every scattered member is drawn from: swarms, portholes and the field. It is
// used both as the expected bound and as the range handed to EntryDraws::Next.
constexpr Range SwarmY = {20, 560};

class Saturn : public LevelFixture {
 protected:
  // Known starting state shared by every test. The last-frame test relies on lives staying at
  // exactly 3.
  Saturn() {
    state.lives = 3;
    state.score = 26000;
    state.bonusLivesGiven = 2;
    // Only these two ScreenIds are registered, and both return EndProgram.
    screens[ScreenId::LevelUranus] = StubScreen;
    screens[ScreenId::GameOverScreen] = StubScreen;
  }

  // The rules object that RunFrames drives; tests reach its groups through saturn[label].
  SaturnRules saturn;

  // Moves every member far to the right, where nothing touches the ship
  // and no shot reaches.
  static void ClearTheSky(SaturnRules& rules) {
    for (ObjectGroup& group : rules.groups) {
      // Members are numbered from 1 to count inclusive, as everywhere in these tests.
      for (int i = 1; i <= group.count; ++i) {
        group.x[i] = 20000;
        group.y[i] = 300;
      }
    }
  }
};

// Checks that all four gates (draw, move, shot and ship) use the same after and before bounds, so
// one table window gates everything a member does.
void ExpectWindow(const ObjectGroup& group, Window window) {
  for (const Window& gated :
       {group.windows.draw, group.windows.move, group.windows.shot, group.windows.ship}) {
    EXPECT_EQ(gated.after, window.after);
    EXPECT_EQ(gated.before, window.before);
  }
}

// Runs one frame so the entry has placed every group, then holds each group's spec, window, damage
// and start places against its table row.
TEST_F(Saturn, TheSwarmsAndPortholesStartWhereTheirRowsSay) {
  struct Row {
    SaturnRules::Label label;
    int sprite, debris, count;
    Range x;
    Window window;
    StepKind step;
    int speed;
    double a, b;
    int points, damage;
    Fade fade;
  };
  // Short aliases keep each swarm and porthole row on one line.
  constexpr auto Accelerating = StepKind::Acceleration;
  constexpr auto Drifting = StepKind::Constant;
  constexpr int Porthole = PortholeSprite;
  constexpr int Broken = PortholeBrokenSprite;
  const Row rows[] = {
      {A1,
       YellowFighterSprite,
       ExplosionSprite,
       40,
       {1000, 3000},
       {290, 590},
       Accelerating,
       0,
       0.1,
       29,
       17,
       8,
       Fade::EveryPass},
      {A2,
       SilverShipSprite,
       ExplosionSprite,
       70,
       {1000, 3850},
       {590, 890},
       Accelerating,
       0,
       0.07,
       29,
       20,
       8,
       Fade::EveryPass},
      {A3,
       PurpleShipSprite,
       ExplosionSprite,
       125,
       {1000, 4200},
       {800, 1100},
       Accelerating,
       0,
       0.195,
       155,
       24,
       8,
       Fade::EveryPass},
      {M1, Porthole, Broken, 6, {900, 1450}, {1120, 2120}, Drifting, 4, 0, 0, 3, 12, Fade::Never},
      {M2, Porthole, Broken, 6, {900, 1655}, {1350, 2350}, Drifting, 4, 0, 0, 4, 12, Fade::Never},
  };
  // A single frame is enough for the entry. The separate Level supplies the state that Damage
  // reads.
  RunFrames(SaturnLevel, saturn, {}, 1);
  Level level(game, LevelColumn(SaturnLevel));
  for (const Row& row : rows) {
    const ObjectGroup& group = saturn[row.label];
    SCOPED_TRACE(row.label);
    EXPECT_EQ(group.spec.kind, Template::OneHitObject);
    EXPECT_EQ(group.spec.sprite, row.sprite);
    EXPECT_EQ(group.spec.wreckSprite, row.debris);
    EXPECT_EQ(group.count, row.count);
    ExpectWindow(group, row.window);
    EXPECT_EQ(group.spec.step.kind, row.step);
    EXPECT_EQ(group.spec.step.speed, row.speed);
    EXPECT_EQ(group.spec.step.a, row.a);
    EXPECT_EQ(group.spec.step.b, row.b);
    EXPECT_EQ(group.spec.points, row.points);
    EXPECT_EQ(group.Damage(level), row.damage);
    EXPECT_EQ(group.spec.fade, row.fade);
    // Only the first and last members are checked against their ranges; the entry test checks
    // every draw.
    for (int i : {1, row.count}) {
      EXPECT_GE(group.x[i], row.x.minimum);
      EXPECT_LE(group.x[i], row.x.maximum);
      EXPECT_GE(group.y[i], SwarmY.minimum);
      EXPECT_LE(group.y[i], SwarmY.maximum);
    }
  }
  // The porthole field is checked apart from the rows because it steps by each member's own speed,
  // not by one group speed.
  const ObjectGroup& field = saturn[MF];
  EXPECT_EQ(field.count, 300);
  EXPECT_EQ(field.spec.sprite, PortholeSprite);
  EXPECT_EQ(field.spec.wreckSprite, PortholeBrokenSprite);
  EXPECT_EQ(field.spec.fade, Fade::Never);
  ExpectWindow(field, {3300, 5950});
  EXPECT_EQ(field.spec.step.kind, StepKind::MemberSpeed);
  EXPECT_EQ(field.spec.points, 3);
  EXPECT_EQ(field.Damage(level), 13);
  for (int i : {1, 300}) {
    EXPECT_GE(field.x[i], 1000);
    EXPECT_LE(field.x[i], 5010);
    // Each field member's speed lies in 2..5, the same range EntryDraws draws from.
    EXPECT_GE(field.speed[i], 2);
    EXPECT_LE(field.speed[i], 5);
  }
}

// Each wall is a group of 11 portholes with its own window, step speed and points, all dealing 12
// damage.
TEST_F(Saturn, TheWallsAreColumnsOfElevenPortholes) {
  struct Row {
    SaturnRules::Label label;
    Window window;
    int speed, points;
  };
  const Row rows[] = {
      {W1, {1700, 2700}, 5, 3},    {W2, {1800, 2800}, 5, 4},    {W3, {1900, 2900}, 5, 5},
      {W4, {2000, 3000}, 5, 6},    {W5, {2200, 3200}, 3, 7},    {W6, {2300, 3300}, 4, 8},
      {W7, {2400, 3400}, 5, 9},    {W8, {2500, 3500}, 6, 10},   {W9, {2600, 3600}, 7, 11},
      {W10, {2700, 3700}, 8, 12},  {W11, {2800, 3800}, 2, 13},  {W12, {2900, 3900}, 9, 14},
      {W13, {3000, 4000}, 10, 15}, {W14, {3100, 4100}, 11, 16}, {W15, {3200, 4200}, 12, 17},
  };
  RunFrames(SaturnLevel, saturn, {}, 1);
  Level level(game, LevelColumn(SaturnLevel));
  for (const Row& row : rows) {
    const ObjectGroup& wall = saturn[row.label];
    SCOPED_TRACE(row.label);
    EXPECT_EQ(wall.spec.sprite, PortholeSprite);
    EXPECT_EQ(wall.spec.wreckSprite, PortholeBrokenSprite);
    EXPECT_EQ(wall.spec.fade, Fade::Never);
    EXPECT_EQ(wall.count, 11);
    ExpectWindow(wall, row.window);
    EXPECT_EQ(wall.spec.step.speed, row.speed);
    EXPECT_EQ(wall.spec.points, row.points);
    EXPECT_EQ(wall.Damage(level), 12);
    // Members 1 and 11 share x 902, with y running from 10 to 540, so each wall stands as a
    // vertical column.
    EXPECT_EQ(wall.x[1], 902);
    EXPECT_EQ(wall.y[1], 10);
    EXPECT_EQ(wall.x[11], 902);
    EXPECT_EQ(wall.y[11], 540);
  }
}

TEST_F(Saturn, TheQuartetsAndSquadronsFlyTheirOwnSinePaths) {
  struct Member {
    int dx;
    Trig f;
    double base;
  };
  struct Quartet {
    SaturnRules::Label label;
    Window window;
    int points;
    Member members[4];
  };
  constexpr Trig Sin = Trig::Sin;
  constexpr Trig Cos = Trig::Cos;
  const Quartet quartets[] = {
      {T1, {4000, 5000}, 19, {{2, Sin, 240}, {2, Sin, 200}, {3, Sin, 160}, {3, Sin, 120}}},
      {T2, {4200, 5200}, 19, {{3, Sin, 340}, {2, Sin, 300}, {2, Cos, 260}, {3, Sin, 220}}},
      {T3, {4400, 5400}, 21, {{2, Sin, 440}, {3, Cos, 400}, {3, Sin, 360}, {2, Cos, 320}}},
      {T4, {4600, 5600}, 20, {{3, Sin, 380}, {3, Cos, 340}, {2, Cos, 300}, {2, Cos, 260}}},
      {T5, {4800, 5800}, 21, {{2, Sin, 480}, {3, Sin, 440}, {4, Sin, 400}, {3, Cos, 360}}},
  };
  // The m and p phases of quartet member k, shared by all five quartets. They are floats, so the
  // comparisons widen them to double, because path.m holds the float value and not the double
  // literal.
  const std::pair<float, float> phases[4] = {
      {0.015f, 2.4f}, {0.02f, 2.3f}, {0.025f, 2.2f}, {0.03f, 2.1f}};
  struct Squadron {
    SaturnRules::Label label;
    int sprite, spacing;
    Window window;
    int speed;
    float m, p;
    double amplitude;
    int points;
  };
  const Squadron squadrons[] = {
      {Q1, SilverShipSprite, 24, {5200, 6200}, 6, 0.02f, 0, 24, 6},
      {Q2, RocketSprite, 20, {5250, 6250}, 4, 0.02f, 0, 34, 6},
      {Q3, RocketSprite, 29, {5300, 6300}, 5, 0.03f, 0, 54, 6},
      {Q4, PurpleShipSprite, 31, {5350, 6350}, 5, 0.02f, 0, 33, 7},
      {Q5, RocketSprite, 24, {5400, 6400}, 4, 0.04f, 2.5f, 58, 7},
  };
  RunFrames(SaturnLevel, saturn, {}, 1);
  Level level(game, LevelColumn(SaturnLevel));
  for (const Quartet& quartet : quartets) {
    const ObjectGroup& group = saturn[quartet.label];
    SCOPED_TRACE(quartet.label);
    EXPECT_EQ(group.spec.sprite, WingFighterSprite);
    EXPECT_EQ(group.count, 4);
    ExpectWindow(group, quartet.window);
    EXPECT_EQ(group.spec.points, quartet.points);
    EXPECT_EQ(group.Damage(level), 12);
    EXPECT_EQ(group.spec.step.kind, StepKind::MemberSpeed);
    for (int k = 1; k <= 4; ++k) {
      const Member& member = quartet.members[k - 1];
      const Path& path = group.PathOf(k);
      // Quartet members start 9 px apart: member 1 at 1159 and member 4 at 1186, all at y 0.
      EXPECT_EQ(group.x[k], 1150 + 9 * k);
      EXPECT_EQ(group.y[k], 0);
      EXPECT_EQ(group.speed[k], member.dx);
      EXPECT_EQ(path.kind, PathKind::Wave);
      EXPECT_EQ(path.f, member.f);
      EXPECT_EQ(path.m, static_cast<double>(phases[k - 1].first));
      EXPECT_EQ(path.p, static_cast<double>(phases[k - 1].second));
      EXPECT_EQ(path.amplitude, 188);
      EXPECT_EQ(path.base, member.base);
      // Quartet bases are fixed per member from the table, while squadron paths take their base
      // from the member (baseFromMember), which the entry test fills with a drawn height.
      EXPECT_FALSE(path.baseFromMember);
    }
  }
  for (const Squadron& squadron : squadrons) {
    const ObjectGroup& group = saturn[squadron.label];
    SCOPED_TRACE(squadron.label);
    EXPECT_EQ(group.spec.sprite, squadron.sprite);
    EXPECT_EQ(group.spec.wreckSprite, ExplosionSprite);
    EXPECT_EQ(group.count, 10);
    ExpectWindow(group, squadron.window);
    EXPECT_EQ(group.spec.step.speed, squadron.speed);
    EXPECT_EQ(group.spec.points, squadron.points);
    EXPECT_EQ(group.Damage(level), 12);
    const Path& path = group.spec.path;
    EXPECT_EQ(path.kind, PathKind::Wave);
    EXPECT_EQ(path.f, Trig::Sin);
    EXPECT_EQ(path.m, static_cast<double>(squadron.m));
    EXPECT_EQ(path.p, static_cast<double>(squadron.p));
    EXPECT_EQ(path.amplitude, squadron.amplitude);
    EXPECT_TRUE(path.baseFromMember);
    // Squadron members sit spacing apart from 1000; for Q1, with spacing 24, member 1 is at 1024
    // and member 10 at 1240.
    EXPECT_EQ(group.x[1], 1000 + squadron.spacing);
    EXPECT_EQ(group.x[10], 1000 + 10 * squadron.spacing);
    EXPECT_EQ(group.y[10], 0);
  }
}

// Table order, member by member: x, y (and the field's speed); then the
// squadrons' heights.
TEST(SaturnEntry, ThePlacesAreDrawnInTableOrderThenTheSquadronHeights) {
  SaturnRules saturn;
  // Next yields the next expected draw for a range. The calls below must follow the entry's draw
  // order exactly, or every later value shifts.
  EntryDraws entry(SaturnLevel);
  entry.Enter(saturn);
  const std::pair<SaturnRules::Label, Range> scattered[] = {
      {A1, {1000, 3000}}, {A2, {1000, 3850}}, {A3, {1000, 4200}},
      {M1, {900, 1450}},  {M2, {900, 1655}},
  };
  for (const auto& [label, x] : scattered) {
    const ObjectGroup& group = saturn[label];
    for (int i = 1; i <= group.count; ++i) {
      // ASSERT rather than EXPECT, because after the first mismatch every later draw is out of
      // step and the failures would only repeat.
      ASSERT_EQ(group.x[i], entry.Next(x)) << label << " " << i;
      ASSERT_EQ(group.y[i], entry.Next(SwarmY)) << label << " " << i;
    }
  }
  const ObjectGroup& field = saturn[MF];
  for (int i = 1; i <= field.count; ++i) {
    ASSERT_EQ(field.x[i], entry.Next({1000, 5010})) << i;
    ASSERT_EQ(field.y[i], entry.Next(SwarmY)) << i;
    ASSERT_EQ(field.speed[i], entry.Next({2, 5})) << i;
  }
  // One height per squadron is drawn after the field, and all ten members share it as their base.
  for (auto label : {Q1, Q2, Q3, Q4, Q5}) {
    const int height = entry.Next({40, 515});
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(saturn[label].base[i], height);
  }
  // The entry drew nothing beyond the values consumed above.
  EXPECT_TRUE(entry.DrewNoMore());
}

// A step below one half rounds back to where the member was; exactly one
// half moves only odd places, to the even one below.
TEST_F(Saturn, TheFirstSwarmStandsUntilTick295AndThenAccelerates) {
  // Keyed by level.clock - 1, so each entry holds the places as the hook sees them after that
  // tick.
  std::map<int, std::pair<int, int>> placeAfter;
  RunFrames(SaturnLevel, saturn, [&](Level& level, int frame) {
    if (frame == 1) {
      ClearTheSky(saturn);
      // Starting at 289 makes the recorded ticks run from 290. The members sit at odd 1001 and
      // even 1000 to show the half-step rounding described above.
      level.clock = 289;
      saturn[A1].x[1] = 1001;
      saturn[A1].x[2] = 1000;
    }
    placeAfter[level.clock - 1] = {saturn[A1].x[1], saturn[A1].x[2]};
    // Closing at clock 298 makes 297 the last tick recorded.
    if (level.clock == 298) platform.PostEvent(CloseRequestEvent);
  });
  for (int tick = 290; tick <= 294; ++tick) {
    EXPECT_EQ(placeAfter[tick], std::pair(1001, 1000)) << tick;
  }
  EXPECT_EQ(placeAfter[295], std::pair(1000, 1000));
  EXPECT_EQ(placeAfter[296], std::pair(999, 999)) << "0.6 rounds to a whole step";
  EXPECT_EQ(placeAfter[297], std::pair(998, 998));
}

// A porthole is broken by a resting shot, and the ship is then parked on the wreck to show it
// costs no energy.
TEST_F(Saturn, ABrokenPortholeStaysOpaqueMovesOnWithItsWallAndNeverHurts) {
  std::vector<HeadlessPlatform::Draw> brokenDraws;
  int energyBefore = 0;
  int scoreBefore = 0;
  RunFrames(SaturnLevel, saturn, [&](Level& level, int frame) {
    if (frame == 1) {
      ClearTheSky(saturn);
      // Tick 1750 lies inside W1's window, 1700..2700.
      level.clock = 1750;
      scoreBefore = state.score;
      // A shot that stopped where porthole 5 of the first wall comes.
      saturn[W1].x[5] = 400;
      // The third field 0 leaves the slot still, so the moving porthole runs into it.
      level.weapon.slots[1] = {400, saturn[W1].y[5] + 10, 0};
    }
    const auto broken = DrawsOf(platform.LastFrame(), PortholeBrokenSprite);
    // Only the first broken-porthole draw of each frame is kept.
    if (!broken.empty()) brokenDraws.push_back(broken[0]);
    // From the fifth frame on the ship sits on the broken porthole.
    if (frame == 5) energyBefore = state.shipEnergy;
    if (frame >= 5) {
      level.ship.x = saturn[W1].x[5] - 20;
      level.ship.y = saturn[W1].y[5] - 10;
    }
    if (frame == 30) platform.PostEvent(CloseRequestEvent);
  });
  // State 1 marks the porthole as broken, and the score rose by W1's 3 points.
  EXPECT_EQ(saturn[W1].state[5], 1);
  EXPECT_EQ(saturn[W1].alpha[5], 255) << "a broken porthole does not fade";
  EXPECT_EQ(state.score, scoreBefore + 3);
  // At least 20 of the 30 frames must show the wreck for the motion check to mean anything.
  ASSERT_GE(brokenDraws.size(), 20u);
  for (std::size_t k = 1; k < brokenDraws.size(); ++k) {
    EXPECT_EQ(brokenDraws[k].alpha, 255);
    // Each frame the wreck moves 5 px left, W1's step speed, so it stays with its wall.
    EXPECT_EQ(brokenDraws[k].x, brokenDraws[k - 1].x - 5);
  }
  // The ship has overlapped the wreck since frame 5, yet its energy has not changed.
  EXPECT_EQ(state.shipEnergy, energyBefore);
}

// Collects the explosion's alpha frame by frame after a shot destroys an A2 fighter.
TEST_F(Saturn, ADestroyedFighterExplodesAndFadesByNineAFrame) {
  std::vector<int> alphas;
  RunFrames(SaturnLevel, saturn, [&](Level& level, int frame) {
    if (frame == 1) {
      ClearTheSky(saturn);
      // The second swarm steps 12.37 pixels at tick 591, onto a shot that
      // stopped there.
      level.clock = 591;
      saturn[A2].x[1] = 412;
      saturn[A2].y[1] = 300;
      level.weapon.slots[1] = {410, 310, 0};
    }
    const auto explosions = DrawsOf(platform.LastFrame(), ExplosionSprite);
    // Only the first explosion drawn in each frame is sampled.
    if (!explosions.empty()) alphas.push_back(explosions[0].alpha);
    if (frame == 6) platform.PostEvent(CloseRequestEvent);
  });
  // Hit by slot 1 and faded in that pass, then in the passes of slots 2
  // and 3.
  EXPECT_EQ(alphas, (std::vector<int>{246, 237, 228, 219, 210}));
}

TEST_F(Saturn, AMemberHurtsOnlyInsideItsWindow) {
  struct Case {
    int tick;
    int lost;
  };
  // M1's window is 1120 .. 2120.
  for (const Case& c : {Case{1119, 0}, Case{1121, 12}, Case{2119, 12}, Case{2121, 0}}) {
    // A fresh rules object per case, so members moved in one run do not carry into the next.
    SaturnRules rules;
    int before = 0;
    RunFrames(
        SaturnLevel, rules,
        [&](Level& level, int frame) {
          // Clearing and then replacing M1's member 1 every frame keeps only that porthole in
          // contact with the ship.
          ClearTheSky(rules);
          // Starting two ticks early means the ship's energy is read at frame 3, just before the
          // tick being tested.
          if (frame == 1) level.clock = c.tick - 2;
          rules[M1].x[1] = level.ship.x + 10;
          rules[M1].y[1] = level.ship.y;
          if (frame == 3) before = state.shipEnergy;
        },
        3);
    // Ticks one inside each bound (1121 and 2119) cost M1's damage of 12, and ticks one outside
    // (1119 and 2121) cost nothing.
    EXPECT_EQ(before - state.shipEnergy, c.lost) << c.tick;
  }
}

TEST_F(Saturn, ThePortholeFieldsMembersKeepTheirOwnSpeeds) {
  std::vector<int> startX;
  RunFrames(SaturnLevel, saturn, [&](Level& level, int frame) {
    if (frame == 1) {
      // Tick 3301 lies inside MF's window, 3300..5950.
      level.clock = 3301;
      // A copy, so the later comparison sees the places from before the moves.
      startX = saturn[MF].x;
    }
    // Energy is reset every frame so collisions during the 51 frames cannot end the flight.
    state.shipEnergy = 200;
    if (frame == 51) platform.PostEvent(CloseRequestEvent);
  });
  for (int i = 1; i <= 300; ++i) {
    // 51 frames of moves, each by the member's own speed; a member with speed 3 ends 153 px left
    // of its start.
    ASSERT_EQ(saturn[MF].x[i], startX[i] - 51 * saturn[MF].speed[i]) << i;
  }
}

// The level ends before its life loss: energy used up in its last frame
// costs no life, and the next level starts full.
TEST_F(Saturn, EnergyRunningOutInTheLastFrameCostsNoLife) {
  const ScreenId next = RunFrames(SaturnLevel, saturn, [&](Level& level, int frame) {
    ClearTheSky(saturn);
    // Tick 6030 is just short of the level's end, so the run reaches its hand-over within a few
    // frames.
    if (frame == 1) level.clock = 6030;
    if (level.clock == 6036) {
      // The ship waits where a squadron member's next step takes it.
      state.shipEnergy = 10;
      saturn[Q5].x[1] = 400;
      // A copy of Q5 is stepped once to find where member 1 lands next, and the ship is placed
      // there without disturbing the real group.
      ObjectGroup ahead = saturn[Q5];
      MoveMember(level, ahead, 1);
      level.ship.x = ahead.x[1];
      level.ship.y = ahead.y[1];
    }
  });
  EXPECT_EQ(next, ScreenId::LevelUranus);
  // The hit takes the 12 damage, leaving -2, yet lives stay at 3 and the next screen is still
  // Uranus.
  EXPECT_EQ(state.shipEnergy, 10 - 12);
  EXPECT_EQ(state.lives, 3);
  EXPECT_EQ(state.journeyProgress, 33840);
}

TEST_F(Saturn, APilotFliesTheLevelToItsEndAndOnToUranus) {
  // The level moves the journey from 27805 to 33840, a gain of 6035.
  state.journeyProgress = 27805;
  Pilot pilot;
  const ScreenId next = FlyWithPilot(LevelSaturn, pilot);
  EXPECT_EQ(next, ScreenId::LevelUranus);
  EXPECT_EQ(state.journeyProgress, 33840);
  EXPECT_GE(state.lives, 1);
  // Compares the first 32 UTF-16 units of the window title, the level name and the TopScore label.
  EXPECT_EQ(platform.Title().substr(0, 32), u" Level 6 - Saturn     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
