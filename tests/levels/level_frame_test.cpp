// The level frame as the first level runs it: clock, pause and Escape, the
// head-up display, the ship and its single shot, energy, lives and score,
// the music fade and the hand-over at the end.
#include <gtest/gtest.h>

#include "levels/engine/groups.h"
#include "levels/engine/hud.h"
#include "levels/mercury.h"
#include "levels/venus.h"
#include "platform/keys.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

// Every screen registered with this returns EndProgram without running anything, so reaching Venus
// or game over cannot start another screen inside a test.
ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

class LevelFrame : public LevelFixture {
 protected:
  LevelFrame() {
    // A score other than 0, so a test can see that entering level 1 starts a new game at 0 points.
    state.score = 777;
    screens[ScreenId::LevelVenus] = StubScreen;
    screens[ScreenId::GameOverScreen] = StubScreen;
  }

  // Each test on this fixture runs these rules as level 1; the helpers below move its groups
  // between frames.
  MercuryRules mercury;

  // Keeps every enemy away from the ship, so that nothing but the test
  // touches it.
  void ClearTheSky() {
    // x 5000 puts every member far right of the 800-wide field. Setting base as well keeps members
    // whose height is derived from base at y 300 too.
    for (ObjectGroup* group : {&mercury.a, &mercury.b, &mercury.c, &mercury.d, &mercury.rocks}) {
      for (int i = 1; i <= group->count; ++i) {
        group->x[i] = 5000;
        group->y[i] = 300;
        group->base[i] = 300;
      }
    }
  }
  // Puts a rock where the ship is, or takes it away again.
  void RockOnShip(const Level& level, bool touching) {
    // Only rock member 1 is used: on the ship's x and y it touches, and at x 5000 it is gone. Its
    // y follows the ship either way.
    mercury.rocks.x[1] = touching ? level.ship.x : 5000;
    mercury.rocks.y[1] = level.ship.y;
  }
};

TEST_F(LevelFrame, TheLevelEndsInTheRunningFrameAfterItsLengthWithTheCheckpoint) {
  int lastClock = 0;
  const ScreenId next = Run(1, mercury, [&](Level& level, int flip) {
    // Jumping near the end makes the run about sixteen frames long instead of thousands.
    if (flip == 1) level.clock = 8290;
    ClearTheSky();
    lastClock = level.clock;
  });
  EXPECT_EQ(next, ScreenId::LevelVenus);
  EXPECT_EQ(lastClock, 8306) << "the frame of clock 8306 was still shown";
  // The script reads the clock after the frame has advanced it, so the last shown frame ran tick
  // 8305. That tick becomes the checkpoint Venus starts from.
  EXPECT_EQ(state.journeyProgress, 8305);
  EXPECT_EQ(state.score, 0) << "a new game starts at 0 points and five lives";
  EXPECT_EQ(state.lives, 5);
}

TEST_F(LevelFrame, TheTrackFadesFromItsStartToSilenceAtTheLevelsLength) {
  std::map<int, std::string> volumeAt;
  Run(1, mercury, [&](Level& level, int flip) {
    if (flip == 1) level.clock = 7990;
    ClearTheSky();
    const auto volumes = Entries(platform.log, "SoundSetVolume 14 ");
    // Keyed by clock - 1, the tick the frame just ran. Only the last volume a frame set is kept,
    // and clearing the log leaves each flip only its own entries.
    if (!volumes.empty()) volumeAt[level.clock - 1] = volumes.back();
    platform.log.clear();
  });
  EXPECT_EQ(volumeAt.count(7994), 0u);
  // The fade starts at tick 7995 and reaches 0 at 8305. At 8150, 155 of its 310 ticks in, the
  // volume is 40.
  EXPECT_EQ(volumeAt[7995], "SoundSetVolume 14 79");
  EXPECT_EQ(volumeAt[8150], "SoundSetVolume 14 40");
  EXPECT_EQ(volumeAt[8305], "SoundSetVolume 14 0");
}

TEST_F(LevelFrame, WhilePausedTheFadeStandsStill) {
  std::vector<std::string> volumesWhilePaused;
  Run(
      1, mercury,
      [&](Level& level, int flip) {
        if (flip == 1) level.clock = 8000;
        ClearTheSky();
        // A key held after flip 3 is read by frame 4, which pauses. Holding it again after flip 8
        // resumes in frame 9, so flips 4 to 8 are the paused frames whose log must show no volume
        // change.
        if (flip == 3 || flip == 8) {
          platform.Hold(Key::Pause);
        } else {
          platform.Release(Key::Pause);
        }
        if (flip >= 4 && flip <= 8) {
          for (const auto& entry : Entries(platform.log, "SoundSetVolume 14 ")) {
            volumesWhilePaused.push_back(entry);
          }
        }
        platform.log.clear();
      },
      10);
  EXPECT_TRUE(volumesWhilePaused.empty());
}

TEST_F(LevelFrame, WithMusicOffNoTrackIsTouchedButTheLaunchSoundPlays) {
  state.musicEnabled = 0;
  Run(
      1, mercury,
      [&](Level& level, int flip) {
        // With music off, the script only skips to near the fade, where a track would otherwise be
        // set to a new volume.
        if (flip == 1) level.clock = 8000;
      },
      20);
  for (const std::string& entry : platform.log) {
    // Slot 14 is the track the fade tests watch; no entry may name it.
    EXPECT_EQ(entry.find(" 14"), std::string::npos) << entry;
    EXPECT_NE(entry, "SoundStop 4");
  }
  EXPECT_EQ(platform.Count("SoundPlay 6"), 1);
}

TEST_F(LevelFrame, APauseFreezesTheClockAndAnEventTickHappensOnce) {
  std::vector<int> clocks;
  const ScreenId next = Run(
      1, mercury,
      [&](Level& level, int flip) {
        // Starting at 1097 puts tick 1100, where an upgrade event fires, three frames ahead. This
        // lets the test see that the event survives the pause exactly once.
        if (flip == 1) level.clock = 1097;
        ClearTheSky();
        // P held for one frame at tick 1099 pauses, for one at 1099 again resumes.
        if (flip == 3 || flip == 10) {
          platform.Hold(Key::P);
        } else {
          platform.Release(Key::P);
        }
        clocks.push_back(level.clock);
      },
      16);
  EXPECT_EQ(next, ScreenId::EndProgram);
  // The frame that pauses has run its update part; the one that resumes runs
  // its running part and advances the clock.
  EXPECT_EQ(clocks, (std::vector<int>{1097, 1098, 1099, 1099, 1099, 1099, 1099, 1099, 1099, 1099,
                                      1100, 1101, 1102, 1103, 1104, 1105}));
  EXPECT_EQ(platform.Count("DelayMs 210"), 1);
  EXPECT_EQ(platform.Count("DelayMs 350"), 1);
  EXPECT_EQ(platform.Count("SoundPlay 3"), 1) << "the upgrade at 1100 once";
  // Journey progress grows by one per frame that advances the clock. In the list above, 1099
  // repeats seven times, so 16 flips give 9.
  EXPECT_EQ(state.journeyProgress, 16 - 7) << "frames 3 to 9 stood still";
}

TEST_F(LevelFrame, WhilePausedTheSignIsOnTopAndNothingMoves) {
  std::vector<HeadlessPlatform::Frame> frames;
  Run(
      1, mercury,
      [&](Level&, int flip) {
        // Held for one flip only, so the release in flip 3 cannot count as a second press.
        if (flip == 2) platform.Hold(Key::P);
        if (flip == 3) platform.Release(Key::P);
        if (flip >= 4) frames.push_back(platform.LastFrame());
      },
      6);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].draws.back().sprite, PauseSprite);
  // The first and third paused frames draw the same list, so nothing moved or faded between them.
  EXPECT_EQ(frames[0].draws, frames[2].draws);
}

TEST_F(LevelFrame, EscapeLeavesForTheTitleAtOnceAlsoWhilePausedAndTheTrackPlaysOn) {
  const ScreenId next = Run(1, mercury, [&](Level&, int flip) {
    if (flip == 2) platform.Hold(Key::P);
    if (flip == 3) platform.Release(Key::P);
    // P from flip 2 has paused the level by now. Escape read in flip 5 ends it there, with no
    // sixth flip.
    if (flip == 5) platform.Hold(Key::Escape);
  });
  EXPECT_EQ(next, ScreenId::TitleScreen);
  EXPECT_EQ(platform.flips, 5);
  EXPECT_EQ(platform.Count("SoundPlay 23"), 1);
  EXPECT_EQ(platform.Count("SoundStop 14"), 0);
  EXPECT_EQ(platform.Count("DelayMs 199"), 0) << "no pause after Escape in a level";
}

TEST_F(LevelFrame, TheDisplayFadesInWhileTheBannerFadesOut) {
  struct Seen {
    // -1 marks a sprite not drawn in that flip; an alpha is always 0 or more.
    int display = -1;
    int banner = -1;
  };
  std::map<int, Seen> seen;
  Run(
      1, mercury,
      [&](Level&, int flip) {
        // Filled for every flip, so a flip without the banner keeps banner at -1.
        Seen& s = seen[flip];
        for (const auto& draw : platform.LastFrame().draws) {
          if (draw.sprite == ProgressRulerSprite) s.display = draw.alpha;
          if (draw.sprite == BannerMercurySprite) s.banner = draw.alpha;
        }
      },
      401);
  EXPECT_EQ(seen[1].display, 0);
  EXPECT_EQ(seen[1].banner, 254);
  EXPECT_EQ(seen[399].display, 253);
  EXPECT_EQ(seen[399].banner, 1);
  EXPECT_EQ(seen[400].display, 254);
  EXPECT_EQ(seen[400].banner, -1) << "gone from the 400th frame";
  EXPECT_EQ(seen[401].display, 255);
}

TEST_F(LevelFrame, TheGaugeShowsTheEnergyBandAndNothingWhenEmpty) {
  const std::pair<int, int> bands[] = {{200, 1}, {161, 1}, {160, 2}, {121, 2}, {120, 3}, {81, 3},
                                       {80, 4},  {41, 4},  {40, 5},  {1, 5},   {0, 0}};
  std::vector<int> shown;
  std::size_t next = 0;
  Run(
      1, mercury,
      [&](Level&, int flip) {
        ClearTheSky();
        // Flip 1 shows the energy the level started with. Recording from flip 2 lines each entry
        // up with bands[0], bands[1] and so on.
        if (flip > 1) {
          const auto gauges = [&] {
            for (const auto& draw : platform.LastFrame().draws) {
              if (draw.sprite >= EnergyGaugeSprite1 && draw.sprite <= EnergyGaugeSprite5) {
                return draw.sprite - EnergyGaugeSprite1 + 1;
              }
            }
            return 0;
          }();
          shown.push_back(gauges);
        }
        // Energy is set after the reading, so the next frame shows it. Each band covers 40 units:
        // 200 to 161 is gauge 1, 160 to 121 is gauge 2, and 0 shows none.
        if (next < std::size(bands))
          state.shipEnergy = static_cast<std::int16_t>(bands[next++].first);
      },
      12);
  std::vector<int> expected;
  for (const auto& band : bands) expected.push_back(band.second);
  // A frame shows the energy that the frame before left; energy 0 costs a
  // life at the end of its frame, so it shows only while paused in a level
  // that tests the loss late.
  expected.back() = 1;
  EXPECT_EQ(shown, expected);
}

TEST_F(LevelFrame, OneHeartPerLifeButNeverMoreThanFive) {
  const std::pair<int, std::vector<int>> heartsByLives[] = {
      {1, {16}},
      {4, {16, 41, 66, 91}},
      {5, {16, 41, 66, 91, 116}},
      {6, {16, 41, 66, 91, 116}},
      {7, {16, 41, 66, 91, 116}},
      {8, {16, 41, 66, 91, 116}},
  };
  std::vector<std::vector<int>> shown;
  Run(
      1, mercury,
      [&](Level&, int flip) {
        if (flip > 1) {
          std::vector<int> xs;
          // Hearts stand 25 apart from x 16. Five lives end at 116, and more lives add none.
          for (const auto& heart : DrawsOf(platform.LastFrame(), LifeIconSprite)) {
            EXPECT_EQ(heart.y, 569);
            xs.push_back(heart.x);
          }
          shown.push_back(xs);
        }
        // Lives set after flip k show in flip k + 1. The run stops after seven flips, giving six
        // readings.
        if (flip <= static_cast<int>(std::size(heartsByLives)))
          state.lives = static_cast<std::int8_t>(heartsByLives[flip - 1].first);
      },
      static_cast<int>(std::size(heartsByLives)) + 1);
  ASSERT_EQ(shown.size(), std::size(heartsByLives));
  for (std::size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(shown[k], heartsByLives[k].second) << heartsByLives[k].first << " lives";
  }
}

TEST_F(LevelFrame, TheHitIconShowsInTheFrameAfterEachHit) {
  std::vector<bool> icon;
  Run(
      1, mercury,
      [&](Level& level, int flip) {
        ClearTheSky();
        // The icon is read before the rock is placed, so each entry is the frame just drawn.
        icon.push_back(!DrawsOf(platform.LastFrame(), WarningIconSprite).empty());
        // Touches set after flips 3, 4 and 7 give the icon in flips 4, 5 and 8.
        RockOnShip(level, flip == 3 || flip == 4 || flip == 7);
      },
      10);
  EXPECT_EQ(icon,
            (std::vector<bool>{false, false, false, true, true, false, false, true, false, false}));
}

TEST_F(LevelFrame, ScoreDigitsStandRightOfEachOtherAndAreDrawnLastDigitFirst) {
  std::vector<HeadlessPlatform::Draw> digits;
  Run(
      1, mercury,
      [&](Level&, int flip) {
        ClearTheSky();
        // Set after flip 1; flip 3 is read so that the new score has surely been drawn.
        if (flip == 1) state.score = 12345;
        if (flip == 3) {
          for (const auto& draw : platform.LastFrame().draws) {
            if (draw.sprite >= DigitSprite0 && draw.sprite <= DigitSprite9) digits.push_back(draw);
          }
        }
      },
      3);
  // Digits step 17 to the left from x 739, the ones digit first. 12345 spans x 739 down to 671.
  const std::vector<HeadlessPlatform::Draw> expected = {{DigitSprite5, 739, 571},
                                                        {DigitSprite4, 722, 571},
                                                        {DigitSprite3, 705, 571},
                                                        {DigitSprite2, 688, 571},
                                                        {DigitSprite1, 671, 571}};
  EXPECT_EQ(digits, expected);
}

TEST_F(LevelFrame, TheShipStopsOneStepPastEachBound) {
  struct Case {
    int key;
    int x;
    int y;
  };
  const Case cases[] = {
      {Key::Right, 739, 260}, {Key::Left, 10, 260}, {Key::Down, 40, 557}, {Key::Up, 40, 8}};
  for (const Case& c : cases) {
    // Fresh rules for each case, since the script moves their groups and the run changes their
    // state.
    MercuryRules rules;
    Level* seen = nullptr;
    Run(
        1, rules,
        [&](Level& level, int) {
          seen = &level;
          for (ObjectGroup* group : {&rules.a, &rules.rocks}) {
            for (int i = 1; i <= group->count; ++i) group->x[i] = 5000;
          }
          // Held for 300 flips, long enough to reach the bound. The start at x 40, y 260 shows in
          // the coordinate each case leaves alone.
          platform.Hold(c.key);
        },
        300);
    platform.ReleaseAll();
    const auto ship = DrawsOf(platform.LastFrame(), PlayerShipSprite);
    ASSERT_EQ(ship.size(), 1u);
    EXPECT_EQ(ship[0].x, c.x) << c.key;
    EXPECT_EQ(ship[0].y, c.y) << c.key;
  }
}

TEST_F(LevelFrame, TheSingleShotRefiresWhenItStopsAndItsFirstShotIsSilent) {
  std::vector<int> soundedAt;
  std::vector<int> firedAt;
  int lastX = 10000;
  Run(
      1, mercury,
      [&](Level& level, int) {
        ClearTheSky();
        platform.Hold(Key::Space);
        const ShotSlot& shot = level.weapon.slots[1];
        // A new SoundPlay 1 entry since the last flip marks the tick that fired.
        if (platform.Count("SoundPlay 1") > static_cast<int>(soundedAt.size())) {
          soundedAt.push_back(level.clock - 1);
        }
        // A shot refires in the frame it stops: it is back at the ship.
        if (shot.active == 0) return;
        // lastX starts above any screen x, so the first active shot counts as fired. Later, a drop
        // in x means the shot went back to the ship.
        if (shot.x < lastX) firedAt.push_back(level.clock - 1);
        lastX = shot.x;
      },
      145);
  // Shots fire every 69 ticks: 1, 70, 139.
  EXPECT_EQ(firedAt, (std::vector<int>{1, 70, 139}));
  EXPECT_EQ(soundedAt, (std::vector<int>{70, 139})) << "a shot in the first two ticks is silent";
}

// Mercury keeps its first two ticks quiet; Venus sounds every shot.
TEST_F(LevelFrame, AShotStartedInMercurysFirstTwoTicksIsSilentAndFromItsThirdHeard) {
  struct Case {
    int level;
    std::int32_t clock;
    bool heard;
  };
  const Case cases[] = {{1, 1, false}, {1, 2, false}, {1, 3, true}, {1, 4, true}, {2, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", clock " << c.clock);
    MercuryRules mercuryRules;
    VenusRules venusRules;
    // Level 1 runs Mercury's rules and level 2 runs Venus's; both live for the whole case.
    LevelRules& rules = c.level == 1 ? static_cast<LevelRules&>(mercuryRules) : venusRules;
    state.lives = 5;  // what a game that reached Venus carries
    std::size_t logAtFire = 0;
    std::vector<std::string> fireFrameLog;
    ShotSlot shot;
    Run(c.level, rules, [&](Level& level, int) {
      // Releasing every flip means Space is held only in the one frame below.
      platform.ReleaseAll();
      if (level.clock == c.clock) {
        platform.Hold(Key::Space);  // fires in this frame
        logAtFire = platform.log.size();
      } else if (level.clock == c.clock + 1) {
        // Only the entries logged since Space was pressed, the frame that fired.
        fireFrameLog = LogFrom(logAtFire);
        shot = level.weapon.slots[1];
        platform.PostEvent(CloseRequestEvent);
      }
    });
    EXPECT_EQ(shot.active, 1) << "the shot started";
    EXPECT_EQ(Entries(fireFrameLog, "SoundPlay 1").size(), c.heard ? 1u : 0u);
  }
}

TEST_F(LevelFrame, MembersOfOneIndexCostOneHitAndOfTwoIndicesTwo) {
  struct Case {
    int indexB;
    int energyAfter;
  };
  for (const Case& c : {Case{5, 194}, Case{6, 188}}) {
    MercuryRules rules;
    std::vector<std::string> log;
    Run(
        1, rules,
        [&](Level& level, int flip) {
          for (ObjectGroup* group : {&rules.a, &rules.b, &rules.c, &rules.d, &rules.rocks}) {
            for (int i = 1; i <= group->count; ++i) group->x[i] = 5000;
          }
          if (flip != 2) return;
          // Placed only after flip 2, so frame 3 is the single frame of contact. Every other flip
          // moves all groups away first.
          rules.a.x[5] = rules.b.x[c.indexB] = level.ship.x;
          rules.a.y[5] = level.ship.y;
          rules.b.base[c.indexB] = level.ship.y;  // B's height follows its base as it is drawn
          rules.b.y[c.indexB] = level.ship.y;
          // Clearing the log here leaves only frame 3's entries for the count below.
          platform.log.clear();
        },
        3);
    EXPECT_EQ(state.shipEnergy, c.energyAfter) << "B member " << c.indexB;
    // Each hit costs 6 energy and sets slot 5 to 79 once. (200 - 194) / 6 is one hit and (200 -
    // 188) / 6 is two.
    EXPECT_EQ(platform.Count("SoundSetVolume 5 79"), (200 - c.energyAfter) / 6);
  }
}

TEST_F(LevelFrame, TheLastLifeLostHandsANegativeScoreToTheGameOverScreen) {
  std::vector<std::string> logAtEnd;
  const ScreenId next = Run(1, mercury, [&](Level& level, int flip) {
    ClearTheSky();
    if (flip == 2) {
      state.lives = 1;
      state.score = 0;
      // Energy 6 is one hit's cost, so the rock empties the ship and takes the last life in frame
      // 3.
      state.shipEnergy = 6;
      RockOnShip(level, true);
    }
  });
  EXPECT_EQ(next, ScreenId::GameOverScreen);
  // The contact costs a point from 0, so the game-over screen is handed -1.
  EXPECT_EQ(state.score, -1) << "the clamp comes after the game-over test";
  EXPECT_EQ(state.lives, 0);
  // Losing a life refills energy to 200, even the last one.
  EXPECT_EQ(state.shipEnergy, 200);
  EXPECT_EQ(platform.Count("SoundPlay 7"), 1);
}

TEST_F(LevelFrame, BonusLivesComeAtTheirScoresOnePerFrameAndNoFourth) {
  std::vector<int> livesPerFrame;
  std::vector<int> extraLifeAlpha;
  Run(
      1, mercury,
      [&](Level& level, int flip) {
        ClearTheSky();
        // The pickup is placed on the ship in this same flip, so frame 3 scores its point and
        // reaches 10000.
        if (flip == 2) state.score = 9999;  // the pickup's point reaches 10000
        level.pickup.x = flip == 2 ? level.ship.x : 5000;
        level.pickup.y = level.ship.y;
        if (flip == 4) state.score = 30500;  // past two thresholds at once
        // Recorded after each flip. Score 30500 from flip 4 passes two thresholds, but only one
        // life comes per frame, in frames 5 and 6. Lives then stay at 8, three bonus lives in all.
        livesPerFrame.push_back(state.lives);
        const auto caption = DrawsOf(platform.LastFrame(), ExtraLifeSprite);
        // 0 means the caption was not drawn in that flip.
        extraLifeAlpha.push_back(caption.empty() ? 0 : caption[0].alpha);
      },
      9);
  EXPECT_EQ(state.bonusLivesGiven, 3);
  EXPECT_EQ(livesPerFrame, (std::vector<int>{5, 5, 6, 6, 7, 8, 8, 8, 8}));
  EXPECT_EQ(extraLifeAlpha[2], 255) << "seen from the frame after the bonus life";
  EXPECT_EQ(extraLifeAlpha[3], 254);
  EXPECT_EQ(extraLifeAlpha[4], 255) << "a second bonus life shows it afresh";
}

TEST_F(LevelFrame, ThePickupRechargesAndScoresInEveryFrameOfContactEvenUnseen) {
  Run(
      1, mercury,
      [&](Level& level, int flip) {
        ClearTheSky();
        // Replaced on the ship every flip, so each of the 11 frames has contact.
        level.pickup.x = level.ship.x;  // before its window: not drawn, still there
        level.pickup.y = level.ship.y;
        if (flip == 1) state.shipEnergy = 195;
      },
      11);
  EXPECT_EQ(state.shipEnergy, 200);
  // The new game starts at 0 points, so 11 frames of contact give 11. Energy stops at 200: 195
  // plus the recharges, capped.
  EXPECT_EQ(state.score, 11) << "a point also at full energy";
  EXPECT_EQ(platform.Count("SoundSetVolume 12 5"), 11);
  EXPECT_TRUE(DrawsOf(platform.LastFrame(), EnergyPickupSprite).empty());
}

}  // namespace
}  // namespace vantrell::testing
