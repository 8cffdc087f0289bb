// Mercury's own rules: its enemies come back, its upgrades, and a whole
// flight from the title to the next level.
#include "levels/mercury.h"

#include <gtest/gtest.h>

#include "levels/engine/groups.h"
#include "levels/levels.h"
#include "platform/keys.h"
#include "tests/levels/level_fixture.h"
#include "tests/levels/pilot.h"

namespace vantrell::testing {
namespace {

ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

class Mercury : public LevelFixture {
 protected:
  MercuryRules mercury;

  // Destroys member 1 of `group` at `tick` with a shot placed on it, and
  // reports the clock at which it flies again (0: not before `until`).
  int RevivedAfterHitAt(ObjectGroup& group, int tick, int until) {
    int revivedAt = 0;
    bool hit = false;
    Run(1, mercury, [&](Level& level, int flip) {
      if (flip == 1) level.clock = tick;
      if (level.clock == tick) {
        group.x[1] = 400;
        group.y[1] = 300;
        level.weapon.slots[1] = {410, 310, 0};
      }
      if (group.state[1] == 1) hit = true;
      if (hit && group.state[1] == 0 && revivedAt == 0) revivedAt = level.clock - 1;
      state.shipEnergy = FullShipEnergy;
      if (level.clock > until) platform.PostEvent(CloseRequestEvent);
    });
    EXPECT_TRUE(hit) << "tick " << tick;
    return revivedAt;
  }
};

TEST_F(Mercury, ADestroyedFighterOfAComesBackOnlyIfItsExplosionFadedBeforeTick1000) {
  EXPECT_EQ(RevivedAfterHitAt(mercury.a, 915, 1100), 999);
}

TEST_F(Mercury, AFighterOfADestroyedAtTick916StaysDebris) {
  EXPECT_EQ(RevivedAfterHitAt(mercury.a, 916, 1100), 0);
}

TEST_F(Mercury, AWhiteFighterComesBackWhenEverItIsDestroyed) {
  EXPECT_EQ(RevivedAfterHitAt(mercury.c, 7000, 7100), 7084);
}

TEST_F(Mercury, TheWavesWaitOffScreenAndComeInOnlyAfterCrossingTheLeftEdge) {
  struct Case {
    ObjectGroup MercuryRules::*wave;
    int windowStart;
    int firstPlaced;
  };
  // From -50 at 3 px per tick from tick 1101, B passes -300 at tick 1184;
  // D at 5 px from tick 5101 reaches it at 5150.
  for (const Case& c : {Case{&MercuryRules::b, 1100, 1184}, Case{&MercuryRules::d, 5100, 5150}}) {
    MercuryRules rules;
    ObjectGroup& wave = rules.*c.wave;
    int placedAt = 0;
    Run(1, rules, [&](Level& level, int flip) {
      if (flip == 1) level.clock = c.windowStart - 5;
      state.shipEnergy = FullShipEnergy;
      if (placedAt == 0 && wave.x[1] > 0) placedAt = level.clock - 1;
      if (placedAt != 0) platform.PostEvent(CloseRequestEvent);
    });
    EXPECT_EQ(placedAt, c.firstPlaced);
  }
}

TEST_F(Mercury, UpgradesAtTicks1100And4400SpeedTheShipUp) {
  std::map<int, int> stepAt;
  int lastX = 0;
  Run(1, mercury, [&](Level& level, int flip) {
    if (flip == 1) level.clock = 1095;
    if (flip == 11) level.clock = 4395;
    state.shipEnergy = FullShipEnergy;
    platform.ReleaseAll();
    platform.Hold(flip % 2 == 0 ? Key::Right : Key::Left);
    stepAt[level.clock - 1] = std::abs(level.ship.x - lastX);
    lastX = level.ship.x;
    if (flip == 20) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(stepAt[1099], 3);
  EXPECT_EQ(stepAt[1101], 4) << "the upgrade acts from the frame after tick 1100";
  EXPECT_EQ(stepAt[4401], 5);
  EXPECT_EQ(platform.Count("SoundPlay 3"), 2);
}

TEST_F(Mercury, TheRocksSpeedTheStarsUpFromTheFrameAfterTheirWindowOpens) {
  std::map<int, int> boostAt;
  Run(1, mercury, [&](Level& level, int flip) {
    if (flip == 1) level.clock = 6998;
    boostAt[level.clock] = level.stars.boost;
    if (flip == 5) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(boostAt[7001], 0);
  EXPECT_EQ(boostAt[7002], 3);
}

TEST_F(Mercury, APilotFliesFromTheTitleThroughTheWholeLevel) {
  screens[ScreenId::LevelVenus] = StubScreen;
  Pilot pilot;
  bool pressedReturn = false;
  OnFlip([&](int flip) {
    if (state.levelMusicNumber == 0) {
      // On the title: Return on the first item starts the game.
      platform.ReleaseAll();
      if (flip > 3 && !pressedReturn) {
        platform.Hold(Key::Return);
        pressedReturn = true;
      }
      return;
    }
    pilot.Fly(platform, platform.LastFrame());
  });
  RunScreenChain(game, ScreenId::TitleScreen);
  EXPECT_EQ(state.levelMusicNumber, 1);
  EXPECT_EQ(state.journeyProgress, 8305) << "the level ran to its end and handed over";
  EXPECT_GE(state.lives, 1);
  EXPECT_EQ(platform.Title().substr(0, 33), u" Level 1 - Mercury     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
