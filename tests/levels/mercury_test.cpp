// Mercury's own rules: its enemies come back, its upgrades, and a whole
// flight from the title to the next level.
#include "levels/mercury.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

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

// A kill as the player makes it: a shot standing on a fighter that crosses
// the screen, and the score that follows. The groups are drawn whole, A, B,
// C, D, debris too, so a fighter's group is its place among the fighters'
// draws.
TEST_F(Mercury, EachGroupsFightersAreWorthTheirPoints) {
  struct Case {
    const char* group;
    std::int32_t from;  // a tick from which its fighters cross the screen
    std::size_t first;  // its first draw among the fighters'
    std::size_t count;
    std::int32_t points;
  };
  const Case cases[] = {
      {"A", 600, 0, 21, 21},
      {"B", 1700, 21, 21, 25},
      {"C", 3300, 42, 21, 30},
      {"D", 5500, 63, 40, 38},
  };
  constexpr std::int32_t Search = 1000;  // ticks to find a fighter alone on the screen
  // The upgrades give points of their own: no kill is timed to count with them.
  const std::int32_t upgradeTicks[] = {1100, 4400};
  // A fighter that no shot at its place could miss for another.
  const auto alone = [](const auto& fighters, const HeadlessPlatform::Draw& target) {
    return std::none_of(fighters.begin(), fighters.end(), [&](const auto& other) {
      return other != target && other.sprite != ExplosionSprite &&
             std::abs(other.x - target.x) < 80 && std::abs(other.y - target.y) < 60;
    });
  };
  std::map<std::string, std::int32_t> gained;
  std::size_t next = 0;
  bool shotPlaced = false;
  std::int32_t scoreBefore = 0;
  Run(1, mercury, [&](Level& level, int) {
    ShipOutOfReach(level);
    if (shotPlaced) {
      gained[cases[next].group] = state.score - scoreBefore;
      shotPlaced = false;
      ++next;
    }
    if (next == std::size(cases)) {
      platform.PostEvent(CloseRequestEvent);
      return;
    }
    const Case& c = cases[next];
    if (level.clock < c.from) return;
    if (level.clock > c.from + Search) {
      ++next;  // found none: its points stay unseen, and the check fails
      return;
    }
    if (std::ranges::find(upgradeTicks, level.clock) != std::end(upgradeTicks)) return;
    const auto fighters = DrawsOfAny(platform.LastFrame(),
                                     {YellowFighterSprite, WhiteFighterSprite, ExplosionSprite});
    ASSERT_GE(fighters.size(), c.first + c.count) << c.group;
    for (std::size_t k = c.first; k < c.first + c.count; ++k) {
      const HeadlessPlatform::Draw& fighter = fighters[k];
      if (fighter.sprite == ExplosionSprite || fighter.x < 100 || fighter.x > 600 ||
          fighter.y < 20 || fighter.y > 500 || !alone(fighters, fighter))
        continue;
      level.weapon.slots[1] = {fighter.x + 10, fighter.y + 10, 0};
      scoreBefore = state.score;
      shotPlaced = true;
      break;
    }
  });
  for (const Case& c : cases) EXPECT_EQ(gained[c.group], c.points) << "a fighter of " << c.group;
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
