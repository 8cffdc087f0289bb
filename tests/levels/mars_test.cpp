// Mars: the pipes and fighters against their table, no weapon, pipes that
// hurt before they are seen, the two events, and a whole flight.
#include "levels/mars.h"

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

using enum MarsRules::Label;

// Returning EndProgram stops the screen chain here, so a run that leaves Mars goes no further.
ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

// Mars is the fourth column of the level table.
constexpr int MarsLevel = 4;
constexpr int Pipe = PipeHorizontalSprite;
constexpr int Slider = PipeVerticalSprite;

class Mars : public LevelFixture {
 protected:
  // Lives, score and bonus lives already given are set as if the earlier levels had been played.
  // Jupiter and the game-over screen are stubbed, so leaving the level in either direction ends
  // the run.
  Mars() {
    state.lives = 4;
    state.score = 20000;
    state.bonusLivesGiven = 2;
    screens[ScreenId::LevelJupiter] = StubScreen;
    screens[ScreenId::GameOverScreen] = StubScreen;
  }

  // Each test gets its own rules, so groups moved by one test never carry into the next.
  MarsRules mars;

  // Moves every member far to the right, where nothing touches the ship.
  static void ClearTheTunnel(MarsRules& rules) {
    // Members are indexed from 1 to count, and x 20000 lies far beyond the right edge of the
    // screen.
    for (ObjectGroup& group : rules.groups) {
      for (int i = 1; i <= group.count; ++i) group.x[i] = 20000;
    }
  }
};

struct Place {
  int x, y;
};

TEST_F(Mars, EveryGroupStartsWhereItsRowSaysAndDriftsInItsWindow) {
  struct Row {
    MarsRules::Label label;
    int sprite, count;
    Window window;
    int speed, damage;
    Place first, last;
  };
  // Pipes sit 54 px apart from x 800, so the last x is 800 + (count - 1) * 54. For R1 that is 800
  // + 49 * 54 = 3446, and for R9 it is 800 + 103 * 54 = 6362. The draw and move windows are the
  // same.
  const Row rows[] = {
      {R1, Pipe, 50, {150, 3000}, 3, 6, {800, 50}, {3446, 50}},
      {R2, Pipe, 50, {150, 3000}, 3, 6, {800, 120}, {3446, 120}},
      {R3, Pipe, 50, {150, 3000}, 3, 6, {800, 515}, {3446, 515}},
      {R4, Pipe, 50, {150, 3000}, 3, 6, {800, 445}, {3446, 445}},
      {R5, Pipe, 44, {520, 3000}, 4, 6, {800, 200}, {3122, 200}},
      {R6, Pipe, 44, {520, 3000}, 4, 6, {800, 365}, {3122, 365}},
      {G1, Slider, 1, {850, 3000}, 7, 6, {800, 310}, {800, 310}},
      {G2, Slider, 1, {950, 3000}, 7, 6, {800, 290}, {800, 290}},
      {G3, Slider, 1, {1050, 3000}, 7, 6, {800, 249}, {800, 249}},
      {R7, Pipe, 50, {1310, 4000}, 5, 6, {800, 120}, {3446, 120}},
      {R8, Pipe, 50, {1310, 4000}, 5, 6, {800, 445}, {3446, 445}},
      {R9, Pipe, 104, {1310, 4000}, 9, 6, {800, 50}, {6362, 50}},
      {R10, Pipe, 104, {1310, 4000}, 9, 6, {800, 515}, {6362, 515}},
      {G4, Slider, 1, {717, 2000}, 5, 6, {800, 241}, {800, 241}},
      {R11, Pipe, 60, {2100, 8100}, 4, 6, {800, 50}, {3986, 50}},
      {R12, Pipe, 60, {2100, 8100}, 4, 6, {800, 515}, {3986, 515}},
      {R13, Pipe, 60, {2100, 8100}, 4, 6, {800, 120}, {3986, 120}},
      {R14, Pipe, 60, {2100, 8100}, 4, 6, {800, 445}, {3986, 445}},
      {R15, Pipe, 70, {2325, 8325}, 6, 6, {800, 200}, {4526, 200}},
      {R16, Pipe, 70, {2325, 8325}, 6, 6, {800, 365}, {4526, 365}},
      {R17, Pipe, 85, {2550, 8550}, 8, 6, {800, 237}, {5336, 237}},
      {R18, Pipe, 85, {2550, 8550}, 8, 6, {800, 333}, {5336, 333}},
  };
  // One frame is enough for the level's entry to place every group.
  RunFrames(MarsLevel, mars, {}, 1);
  // A Level is built only to pass to Damage. Every pipe row's damage of 6 matches Mars's default
  // damage in the level table.
  Level level(game, LevelColumn(MarsLevel));
  for (const Row& row : rows) {
    const ObjectGroup& group = mars[row.label];
    SCOPED_TRACE(row.label);
    EXPECT_EQ(group.spec.kind, Template::Obstacle);
    EXPECT_EQ(group.spec.sprite, row.sprite);
    EXPECT_EQ(group.count, row.count);
    EXPECT_EQ(group.windows.draw.after, row.window.after);
    EXPECT_EQ(group.windows.draw.before, row.window.before);
    EXPECT_EQ(group.windows.move.after, row.window.after);
    EXPECT_EQ(group.windows.move.before, row.window.before);
    EXPECT_EQ(group.spec.step.kind, StepKind::Constant);
    EXPECT_EQ(group.spec.step.speed, row.speed);
    EXPECT_EQ(group.Damage(level), row.damage);
    EXPECT_EQ(group.x[1], row.first.x);
    EXPECT_EQ(group.y[1], row.first.y);
    EXPECT_EQ(group.x[group.count], row.last.x);
    EXPECT_EQ(group.y[group.count], row.last.y);
  }
  // The fighters start at random places; W's wave is 30 pixels per member.
  struct Fighters {
    MarsRules::Label label;
    int sprite, count;
    Window window;
    int speed, damage;
    Range x, y;
  };
  const Fighters fighters[] = {
      {W, SlimFighterSprite, 15, {1400, 2400}, 2, 5, {799, 1700}, {120, 445}},
      {Y, YellowFighterSprite, 12, {2410, 8410}, 3, 6, {899, 2050}, {20, 582}},
  };
  for (const Fighters& row : fighters) {
    const ObjectGroup& group = mars[row.label];
    SCOPED_TRACE(row.label);
    EXPECT_EQ(group.spec.sprite, row.sprite);
    EXPECT_EQ(group.count, row.count);
    EXPECT_EQ(group.windows.draw.after, row.window.after);
    EXPECT_EQ(group.windows.move.before, row.window.before);
    EXPECT_EQ(group.spec.step.speed, row.speed);
    EXPECT_EQ(group.Damage(level), row.damage);
    // Only the first and last members are checked against the ranges, since the other places are
    // drawn at random.
    for (int i : {1, row.count}) {
      EXPECT_GE(group.x[i], row.x.minimum);
      EXPECT_LE(group.x[i], row.x.maximum);
      EXPECT_GE(group.y[i], row.y.minimum);
      EXPECT_LE(group.y[i], row.y.maximum);
    }
  }
  // W's wave offsets grow by 30 per member: 30 for member 1 and 450 for member 15.
  for (int i : {1, 15}) EXPECT_EQ(mars[W].base[i], 30 * i);
  // Nothing is gated for the ship: a pipe hurts wherever it waits.
  for (const ObjectGroup& group : mars.groups) {
    // The ship window is compared with Always at both ends, so contact is tested at every tick.
    EXPECT_EQ(group.windows.ship.after, Always.after);
    EXPECT_EQ(group.windows.ship.before, Always.before);
  }
}

// EntryDraws replays the random draws of the level's entry. All of W comes before Y, and x comes
// before y for each member. DrewNoMore confirms that entry made no draws beyond the 54 checked
// here.
TEST(MarsEntry, TheFightersAreDrawnMemberByMemberXBeforeYTheWaveFirst) {
  MarsRules mars;
  EntryDraws entry(MarsLevel);
  entry.Enter(mars);
  for (int i = 1; i <= 15; ++i) {
    EXPECT_EQ(mars[W].x[i], entry.Next({799, 1700}));
    EXPECT_EQ(mars[W].y[i], entry.Next({120, 445}));
  }
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(mars[Y].x[i], entry.Next({899, 2050}));
    EXPECT_EQ(mars[Y].y[i], entry.Next({20, 582}));
  }
  EXPECT_TRUE(entry.DrewNoMore());
}

TEST_F(Mars, TheWaveFollowsItsSinePathFromItsFirstMove) {
  RunFrames(MarsLevel, mars, [&](Level& level, int frame) {
    if (frame == 1) {
      level.clock = 1400;
      // At speed 2 over two moves, 1001 becomes 1001 - 2 * 2 = 997.
      mars[W].x[3] = 1001;
    }
    if (frame == 3) platform.PostEvent(CloseRequestEvent);
  });
  // Moved at ticks 1401 and 1402 (the frame of tick 1400 lies outside the window).
  EXPECT_EQ(mars[W].x[3], 997);
  // The float constant 0.06f is widened to double before the sine. The result swings by 60 around
  // y 90 and is rounded with nearbyint.
  EXPECT_EQ(mars[W].y[3], std::nearbyint(std::sin(997 * static_cast<double>(0.06f)) * 60 + 90));
}

TEST_F(Mars, TheFireKeysDoNothing) {
  RunFrames(
      MarsLevel, mars,
      [&](Level& level, int) {
        // The tunnel is cleared on every frame so that no contact interferes while the keys are
        // held.
        ClearTheTunnel(mars);
        level.clock = 2000;
        platform.Hold(Key::Space);
        platform.Hold(Key::Return);
        platform.Hold(Key::RightCtrl);
        // None of the three shot sprites may be in any frame's draws.
        for (int shot : {ShotSprite1, ShotSprite2, ShotSprite3}) {
          EXPECT_TRUE(DrawsOf(platform.LastFrame(), shot).empty());
        }
      },
      30);
  // Neither sound slot 1 nor slot 2 is played at any point during the 30 frames.
  EXPECT_EQ(platform.Count("SoundPlay 1"), 0);
  EXPECT_EQ(platform.Count("SoundPlay 2"), 0);
}

// The ship flown to its top right corner reaches over the first pipes of
// R1, R9 and R11, which wait at x 800, y 50 for their windows, the first to
// open at tick 150. They are in three blocks, so they are three hits.
TEST_F(Mars, AWaitingPipeHurtsTheShipAtTheRightEdgeBeforeItIsDrawn) {
  // Both vectors are indexed by clock minus one and sized for clocks up to 151; the run closes
  // once the clock reaches 103.
  std::vector<int> energyAt(151);
  std::vector<Place> shipAt(151);
  RunFrames(MarsLevel, mars, [&](Level& level, int) {
    platform.ReleaseAll();
    platform.Hold(Key::Right);
    platform.Hold(Key::Up);
    EXPECT_TRUE(DrawsOf(platform.LastFrame(), PipeHorizontalSprite).empty());
    energyAt[level.clock - 1] = state.shipEnergy;
    shipAt[level.clock - 1] = {level.ship.x, level.ship.y};
    if (level.clock == 103) platform.PostEvent(CloseRequestEvent);
  });
  // The ship's step here is 3 + 4 = 7, and 12 + 104 * 7 = 740.
  EXPECT_EQ(shipAt[100].x, 740) << "12 .. 740 with a step of 7";
  EXPECT_EQ(shipAt[100].y, 8) << "8 .. 519 in this level";
  // Its right edge at 803 passes the pipes' left edge at 800 from x 740 on.
  EXPECT_EQ(energyAt[99], 200);
  // Three pipes at 6 each take 18 energy per frame.
  EXPECT_EQ(energyAt[100], 200 - 3 * 6);
  // Three frames of contact take 3 * 18 = 54.
  EXPECT_EQ(energyAt[102], 200 - 3 * 3 * 6);
}

TEST_F(Mars, DownAndUpStopTheShipAt519And8) {
  // Both extremes start beyond the range they track: 0 for the largest y seen and 600 for the
  // smallest.
  int lowest = 0;
  int highest = 600;
  RunFrames(
      MarsLevel, mars,
      [&](Level& level, int frame) {
        ClearTheTunnel(mars);
        platform.ReleaseAll();
        // Down is held for frames 1 to 59 and Up for the rest of the 160 frames.
        platform.Hold(frame < 60 ? Key::Down : Key::Up);
        lowest = std::max(lowest, level.ship.y);
        highest = std::min(highest, level.ship.y);
      },
      160);
  EXPECT_EQ(lowest, 519);
  EXPECT_EQ(highest, 8);
}

TEST_F(Mars, APipeCountsOnceWithItsRowMatesButTwiceWithItsNeighbour) {
  struct Case {
    MarsRules::Label other;
    int otherIndex;
    int hits;
  };
  // Member 3 of R1 is tested together with member 3 of R2, but not with
  // member 4 of R1 nor with member 3 of R5.
  for (const Case& c : {Case{R2, 3, 1}, Case{R1, 4, 2}, Case{R5, 3, 2}}) {
    MarsRules rules;
    int energyBefore = 0;
    RunFrames(
        MarsLevel, rules,
        [&](Level& level, int frame) {
          // Only the two pipes under test stay near the ship: member 3 of R1 on it, and the other
          // member 10 px right of it and 10 px below.
          ClearTheTunnel(rules);
          rules[R1].x[3] = level.ship.x;
          rules[R1].y[3] = level.ship.y;
          rules[c.other].x[c.otherIndex] = level.ship.x + 10;
          rules[c.other].y[c.otherIndex] = level.ship.y + 10;
          if (frame == 3) energyBefore = state.shipEnergy;
        },
        3);
    // Each counted hit costs 6 energy. R1 with R2 at the same index counts once, and each other
    // pairing counts twice.
    EXPECT_EQ(energyBefore - state.shipEnergy, 6 * c.hits);
  }
}

// The point that the NoWeaponsMessage announces, and the bonus that the
// BonusMessage announces.
TEST_F(Mars, EachEventAwardsItsPointsOnceAlsoAcrossAPause) {
  struct Case {
    int tick;
    int points;
  };
  // Tick 510 gives 1 point and tick 3290 gives 1000.
  for (const Case& c : {Case{510, 1}, Case{3290, 1000}}) {
    MarsRules rules;
    // The log is cleared so the sound and delay counts below cover this case alone.
    platform.log.clear();
    int scoreBefore = 0;
    RunFrames(MarsLevel, rules, [&](Level& level, int frame) {
      ClearTheTunnel(rules);
      if (frame == 1) level.clock = c.tick - 5;
      if (level.clock == c.tick - 1) scoreBefore = state.score;
      // The pause falls on the event's own tick, so the award must survive it without being given
      // twice.
      PauseAt(level, c.tick, 6);
      if (level.clock == c.tick + 3) platform.PostEvent(CloseRequestEvent);
    });
    EXPECT_EQ(state.score, scoreBefore + c.points) << c.tick;
    EXPECT_EQ(platform.Count("SoundPlay 3"), 1) << c.tick;
    // One 210 ms delay per event, even with the pause around it.
    EXPECT_EQ(platform.Count("DelayMs 210"), 1) << c.tick;
  }
}

TEST_F(Mars, TheStarsSlowDownTheFrameAfterTick1310AlsoAcrossAPause) {
  std::map<int, int> boostAt;
  RunFrames(MarsLevel, mars, [&](Level& level, int frame) {
    ClearTheTunnel(mars);
    if (frame == 1) level.clock = 1305;
    PauseAt(level, 1310, 4);
    // The boost is recorded only while the level's running flag is 1. It falls from Mars's
    // starBoost of 3 to 2 on the frame after tick 1310.
    if (level.running == 1) boostAt[level.clock] = level.stars.boost;
    if (level.clock == 1313) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(boostAt[1310], 3);
  EXPECT_EQ(boostAt[1311], 2);
  EXPECT_EQ(platform.Count("DelayMs 210"), 1);
}

// The bonus comes after the life loss and the contact penalties of its frame,
// before the clamp.
TEST_F(Mars, TheBonusAt3290IsSmallerAfterALifeWasLost) {
  struct Case {
    int livesLostBefore;
    int score;
    int hitsInTheFrame;
    int scoreAfter;
  };
  for (const Case& c :
       {Case{0, 500, 0, 1500}, Case{1, 500, 0, 1000}, Case{2, 500, 0, 1000}, Case{0, 0, 3, 997}}) {
    MarsRules rules;
    const int livesBefore = state.lives = 4;
    int lost = 0;
    int scoreAtEnd = 0;
    RunFrames(MarsLevel, rules, [&](Level& level, int frame) {
      ClearTheTunnel(rules);
      if (frame == 1) level.clock = 3280;
      // A life lost well before the bonus, and no other hit.
      if (lost < c.livesLostBefore && level.clock > 3282) {
        state.shipEnergy = 0;
        ++lost;
      }
      // Setting the score at 3288 discards any points from the losses, so the case's score is what
      // the bonus meets.
      if (level.clock == 3288) state.score = c.score;
      // Fighters of Y placed on the ship hit it in the frame of tick 3290.
      if (level.clock == 3290) {
        for (int i = 1; i <= c.hitsInTheFrame; ++i) {
          // Placed 3 px right of the ship at its height, each fighter overlaps it.
          rules[Y].x[i] = level.ship.x + 3;
          rules[Y].y[i] = level.ship.y;
        }
      }
      if (level.clock == 3291) {
        scoreAtEnd = state.score;
        platform.PostEvent(CloseRequestEvent);
      }
    });
    SCOPED_TRACE(c.livesLostBefore);
    EXPECT_EQ(state.lives, livesBefore - c.livesLostBefore);
    // The flag is 1 after one loss or two, not a count of the lives lost.
    EXPECT_EQ(state.lifeLostInLevel, c.livesLostBefore > 0 ? 1 : 0);
    EXPECT_EQ(scoreAtEnd, c.scoreAfter);
    // Y fighters hit for 6 each.
    EXPECT_EQ(state.shipEnergy, 200 - 6 * c.hitsInTheFrame);
  }
}

TEST_F(Mars, NoBonusComesAfterTheLastLifeIsLostInItsFrame) {
  int scoreBefore = 0;
  // With a single life, the zero energy set at tick 3290 ends the game in that frame, before any
  // bonus.
  state.lives = 1;
  const ScreenId next = RunFrames(MarsLevel, mars, [&](Level& level, int frame) {
    ClearTheTunnel(mars);
    if (frame == 1) level.clock = 3285;
    if (level.clock == 3289) scoreBefore = state.score;
    if (level.clock == 3290) state.shipEnergy = 0;
  });
  EXPECT_EQ(next, ScreenId::GameOverScreen);
  EXPECT_EQ(state.score, scoreBefore);
}

TEST_F(Mars, APilotFliesTheLevelToItsEndAndOnToJupiter) {
  // 18005 is the sum of the first three levels' lengths, and Mars adds 3750 to reach 21755.
  state.journeyProgress = 18005;
  Pilot pilot;
  const ScreenId next = FlyWithPilot(LevelMars, pilot);
  EXPECT_EQ(next, ScreenId::LevelJupiter);
  EXPECT_EQ(state.journeyProgress, 21755);
  EXPECT_GE(state.lives, 1);
  // The window title is a UTF-16 string, so the expected prefix uses a u"" literal.
  EXPECT_EQ(platform.Title().substr(0, 30), u" Level 4 - Mars     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
