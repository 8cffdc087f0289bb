// Venus: its groups against the written tables, the opening flash, the
// upgrade to the TripleShot, the fades, the ship-test blocks, the rocks that
// hurt unseen, the hand-over to Earth, and a whole flight.
#include "levels/venus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "levels/levels.h"
#include "platform/keys.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

// Screen function that the fixture registers for LevelEarth; it leaves the game untouched and
// returns EndProgram, so reaching Earth ends the run with a known result.
ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

class Venus : public LevelFixture {
 protected:
  // A game that has come this far carries its lives and score.
  Venus() {
    // Registering Earth lets the hand-over test compare the screen returned by RunFrames with
    // ScreenId::LevelEarth.
    screens[ScreenId::LevelEarth] = StubScreen;
    state.lives = 5;
    state.score = 1000;
  }

  // Shared rules for tests that need only one level; tests with several cases build a fresh
  // VenusRules per case so that a member destroyed or moved in one case does not carry into the
  // next.
  VenusRules venus;

  // Lists all sixteen groups, rocks included, in a fixed order; a group left out here is also left
  // out by ClearTheSky, and could then touch the ship in tests that rely on an empty sky.
  std::vector<ObjectGroup*> Groups(VenusRules& rules) {
    return {&rules.f1,    &rules.f2,  &rules.f3,  &rules.diver, &rules.waves, &rules.s1,
            &rules.rocks, &rules.s2,  &rules.s3,  &rules.s4,    &rules.t1a,   &rules.t1b,
            &rules.t1c,   &rules.t2a, &rules.t2b, &rules.t2c};
  }
  // Keeps every group far to the right, where nothing touches the ship.
  void ClearTheSky(VenusRules& rules) {
    // Members are numbered from 1 to count inclusive, so index 0 is never touched; only x is
    // moved, and the tests call this again in every frame callback.
    for (ObjectGroup* group : Groups(rules)) {
      for (int i = 1; i <= group->count; ++i) group->x[i] = 5000;
    }
  }
  // Copies the ship's position onto member i so the next ship test sees the two overlapping.
  static void OnShip(const Level& level, ObjectGroup& group, int i) {
    group.x[i] = level.ship.x;
    group.y[i] = level.ship.y;
  }
};

TEST_F(Venus, GroupsFlyAsTheTablesGiveThem) {
  // One row per group: the values each group must hold right after Enter.
  struct Row {
    const char* name;
    ObjectGroup VenusRules::*group;
    int sprite, count, points, damage, speed;
    Window draw, move;
    int firstX, lastX;
  };
  const Window waves = Always;  // each four keeps its own, below
  // clang-format off
  const Row rows[] = {
      {"F1",    &VenusRules::f1,    YellowFighterSprite,  6, 21, 7, 2, Until(1000), Until(1000), 1150, 1150},
      {"F2",    &VenusRules::f2,    YellowFighterSprite,  6, 21, 7, 2, {300, 1100}, {300, 1100}, 1150, 1150},
      {"F3",    &VenusRules::f3,    YellowFighterSprite,  6, 21, 7, 2, {600, 1310}, {600, 1310}, 1150, 1150},
      {"Diver", &VenusRules::diver, RocketSprite,         1, 24, 7, 3, {1320, 2000}, {1320, 2000}, 1150, 1150},
      {"W",     &VenusRules::waves, RocketSprite,        12, 18, 7, 3, waves, waves, 1150, 1150},
      {"S1",    &VenusRules::s1,    RocketSprite,        10, 18, 7, 2, {2100, 3000}, {2100, 3000}, 1119, 1290},
      {"S2",    &VenusRules::s2,    WhiteFighterSprite,  10, 18, 7, 2, {2360, 3260}, {2360, 3260}, 1119, 1290},
      {"S3",    &VenusRules::s3,    RocketSprite,        10, 18, 7, 4, {2360, 3260}, {2700, 3600}, 1119, 1290},
      {"S4",    &VenusRules::s4,    WhiteFighterSprite,  10, 18, 7, 3, {2800, 3610}, {2800, 3610}, 1119, 1290},
      {"T1a",   &VenusRules::t1a,   RocketSprite,        20, 20, 8, 5, {3100, 3910}, {3100, 3910}, 1119, 1480},
      {"T1b",   &VenusRules::t1b,   WhiteFighterSprite,  20, 20, 8, 5, {3100, 3910}, {3100, 3910}, 1119, 1480},
      {"T1c",   &VenusRules::t1c,   YellowFighterSprite, 20, 20, 8, 5, {3100, 3910}, {3100, 3910}, 1119, 1480},
      {"T2a",   &VenusRules::t2a,   RocketSprite,        20, 20, 8, 5, {3300, 4110}, {3300, 4110}, 1119, 1480},
      {"T2b",   &VenusRules::t2b,   WhiteFighterSprite,  20, 20, 8, 5, {3300, 4110}, {3300, 4110}, 1119, 1480},
      {"T2c",   &VenusRules::t2c,   YellowFighterSprite, 20, 20, 8, 5, {3300, 4110}, {3300, 4110}, 1119, 1480},
  };
  // clang-format on
  Level level(game, LevelColumn(2));
  // Enter fills every group's spec, windows and start positions, so all checks below read the
  // state as it is at entry.
  venus.Enter(level);
  for (const Row& row : rows) {
    // The pointer-to-member picks the row's group out of the fixture's VenusRules.
    const ObjectGroup& group = venus.*row.group;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(group.spec.kind, Template::OneHitObject);
    EXPECT_EQ(group.spec.sprite, row.sprite);
    EXPECT_EQ(group.count, row.count);
    EXPECT_EQ(group.spec.points, row.points);
    // Damage is asked of the group with the level, not read from the spec; the rows expect 7 for
    // most groups and 8 for the six trio groups.
    EXPECT_EQ(group.Damage(level), row.damage);
    EXPECT_EQ(group.spec.step.speed, row.speed);
    EXPECT_EQ(group.windows.draw.after, row.draw.after);
    EXPECT_EQ(group.windows.draw.before, row.draw.before);
    EXPECT_EQ(group.windows.move.after, row.move.after);
    EXPECT_EQ(group.windows.move.before, row.move.before);
    // No test of this level is gated.
    EXPECT_EQ(group.windows.shot.after, Always.after);
    EXPECT_EQ(group.windows.ship.before, Always.before);
    // Only the first and last members' start x are checked: the F, Diver and W groups all start at
    // 1150, and the S and T groups spread from 1119 to 1290 or 1480.
    EXPECT_EQ(group.x[1], row.firstX);
    EXPECT_EQ(group.x[group.count], row.lastX);
  }
  EXPECT_EQ(venus.diver.spec.fade, Fade::OncePerFrame);

  // The waves: four by four, each four with its windows.
  const std::pair<Window, Window> fours[] = {
      {{1800, 2700}, {1800, 2610}}, {{1900, 2800}, {1900, 2800}}, {{2000, 2900}, {2000, 2900}}};
  // Four-member slices of the waves group: slice k starts at member 1 + 4k, so at 1, 5 and 9; the
  // first slice is drawn until 2700 but stops moving at 2610.
  for (std::size_t k = 0; k < std::size(fours); ++k) {
    EXPECT_EQ(VenusWaveFours[k].first, 1 + 4 * static_cast<int>(k));
    EXPECT_EQ(VenusWaveFours[k].windows.draw.after, fours[k].first.after);
    EXPECT_EQ(VenusWaveFours[k].windows.draw.before, fours[k].first.before);
    EXPECT_EQ(VenusWaveFours[k].windows.move.before, fours[k].second.before);
  }

  // Rocks: scattered at entry with their own alphas; they cannot be shot.
  EXPECT_EQ(venus.rocks.spec.kind, Template::Obstacle);
  // Rocks are an Obstacle group of 25; each member gets its own x, y and alpha at entry, checked
  // only against their ranges.
  EXPECT_EQ(venus.rocks.count, 25);
  EXPECT_EQ(venus.rocks.windows.draw.after, 2000);
  EXPECT_EQ(venus.rocks.windows.move.before, 3300);
  for (int i = 1; i <= venus.rocks.count; ++i) {
    EXPECT_TRUE(Within(venus.rocks.x[i], {999, 4000}));
    EXPECT_TRUE(Within(venus.rocks.y[i], {10, 650}));
    EXPECT_TRUE(Within(venus.rocks.alpha[i], {55, 254}));
  }
  // Each trio's base heights: drawn once for the whole chain.
  const std::pair<ObjectGroup*, Range> bases[] = {
      {&venus.t1a, {250, 350}}, {&venus.t1b, {100, 200}}, {&venus.t1c, {360, 460}},
      {&venus.t2a, {250, 350}}, {&venus.t2b, {100, 200}}, {&venus.t2c, {360, 460}}};
  // Each trio group shares a single base height across its twenty members, so the last member's
  // base must equal the first one's.
  for (const auto& [trio, range] : bases) {
    EXPECT_TRUE(Within(trio->base[1], range));
    EXPECT_EQ(trio->base[20], trio->base[1]);
  }
}

TEST_F(Venus, PathsGiveEachMemberItsHeightFromItsNewX) {
  Level level(game, LevelColumn(2));
  venus.Enter(level);
  struct Case {
    ObjectGroup* group;
    int i;
    std::int32_t x;
    double expected;
  };
  // Read after Enter, because the base height is drawn there.
  const double b1a = venus.t1a.base[1];
  // Expected heights written out per group, e.g. F2 member 4 rises and falls by 19 around 100 * 4
  // - 74 = 326.
  const Case cases[] = {
      {&venus.f2, 4, 500, std::sin(500 * Single(0.1f)) * 19 + 100.0 * 4 - 74},
      {&venus.diver, 1, 500, std::sin(500 * Single(0.02f) + Single(1.2f)) * 420 + 461},
      {&venus.waves, 6, 500, std::sin(500 * Single(0.03f) + Single(2.3f)) * 200 + 245},
      {&venus.waves, 12, 500, std::sin(500 * Single(0.03f) + Single(2.1f)) * 178 + 375},
      {&venus.s3, 2, 500, std::cos(500 * Single(0.01f) + Single(2.4f)) * 178 + 249},
      {&venus.t1a, 7, 500, std::sin(500 * Single(0.014f) + Single(2.2f)) * 178 + b1a},
      {&venus.t2c, 7, 500, std::cos(500 * Single(0.015f) + Single(2.0f)) * 150 + venus.t2c.base[1]},
  };
  for (const Case& c : cases) {
    // Starting one step of the group's speed to the right of the target means a single MoveMember
    // lands the member on c.x (F2 at speed 2 goes 502 to 500), so y is computed from the new x.
    c.group->x[c.i] = c.x + c.group->spec.step.speed;
    MoveMember(level, *c.group, c.i);
    EXPECT_EQ(c.group->x[c.i], c.x);
    // The height is compared after rounding the double formula, and the message names the sprite
    // and member on failure.
    EXPECT_EQ(c.group->y[c.i], Round(c.expected)) << c.group->spec.sprite << " #" << c.i;
  }
}

TEST_F(Venus, TheFirstFrameFlashesIn127FlipsThenClearsBlackAndEveryFrameCutsTheFlashSound) {
  constexpr int FlashFlips = 127;  // greys 254, 252, ..., 2
  std::vector<Colour> clears;
  std::vector<int> flashStops;
  // Runs FlashFlips + 3 = 130 frames, recording each frame's clear colour and the running count of
  // "SoundStop 8" log entries.
  Run(
      2, venus,
      [&](Level&, int) {
        clears.push_back(platform.LastFrame().clear);
        flashStops.push_back(platform.Count("SoundStop 8"));
      },
      FlashFlips + 3);
  ASSERT_EQ(clears.size(), static_cast<std::size_t>(FlashFlips + 3));
  for (int flip = 1; flip <= FlashFlips; ++flip) {
    // Flip 1 clears to grey 254 and flip 127 to grey 2, so frame 128 is the first black one.
    const int grey = 256 - 2 * flip;
    EXPECT_EQ(clears[static_cast<std::size_t>(flip - 1)], ColorRgb(grey, grey, grey));
  }
  EXPECT_EQ(clears[FlashFlips], Black);
  // The counts are cumulative: 0 up to frame 127, 1 at frame 128 and 3 at frame 130, which means
  // one stop per frame once the flash is over.
  EXPECT_EQ(flashStops[FlashFlips - 1], 0) << "the flash sound plays through the flash";
  EXPECT_EQ(flashStops[FlashFlips], 1);
  EXPECT_EQ(flashStops[FlashFlips + 2], 3) << "and is cut again in every frame";
  // Across the whole run sound 8 is played once at volume 29, sound 14 is stopped once and sound
  // 15 gets volume 79 once.
  EXPECT_EQ(platform.Count("SoundPlay 8"), 1);
  EXPECT_EQ(platform.Count("SoundSetVolume 8 29"), 1);
  EXPECT_EQ(platform.Count("SoundStop 14"), 1) << "Mercury's track";
  EXPECT_EQ(platform.Count("SoundSetVolume 15 79"), 1);
}

TEST_F(Venus, UntilTheUpgradeOnlySlotOneFliesThenAllThreeDo) {
  std::map<int, std::size_t> diagonalShotsDrawn;
  RunFrames(2, venus, [&](Level& level, int frame) {
    // Jumping the clock to 780 on the first frame keeps the run short while crossing the upgrade
    // at 790.
    if (frame == 1) level.clock = 780;
    ClearTheSky(venus);
    // Space is held every frame so the weapon fires whenever a slot is free.
    platform.Hold(Key::Space);
    diagonalShotsDrawn[level.clock] = DrawsOf(platform.LastFrame(), ShotSprite2).size() +
                                      DrawsOf(platform.LastFrame(), ShotSprite3).size();
    // Up to tick 790 the diagonal slots stay parked: slot 2 at x -100 and slot 3 inactive.
    EXPECT_TRUE(level.clock > 790 ||
                (level.weapon.slots[2].x == -100 && level.weapon.slots[3].active == 0))
        << level.clock;
    if (level.clock == 800) platform.PostEvent(CloseRequestEvent);
  });
  // Counted per clock: no diagonal shot is drawn at 790 and two appear at 791, one for each new
  // slot.
  EXPECT_EQ(diagonalShotsDrawn[790], 0u);
  EXPECT_EQ(diagonalShotsDrawn[791], 2u);
}

TEST_F(Venus, TheUpgradeAtTick790MovesEveryShotOffAndFiresTheNewSlotsInItsOwnFrame) {
  struct Seen {
    std::int32_t score;
    std::int32_t shipX;
    ShotSlot slot[4];
  };
  std::map<int, Seen> seen;
  std::size_t logAt790 = 0;
  std::size_t logAt791 = 0;
  RunFrames(2, venus, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 785;
    ClearTheSky(venus);
    // Releasing all keys first means only Space and Right are held in each frame.
    platform.ReleaseAll();
    platform.Hold(Key::Space);
    platform.Hold(Key::Right);
    // An active shot placed mid-field just before the upgrade, to see what the upgrade does with a
    // shot already flying.
    if (level.clock == 789) level.weapon.slots[1] = {300, 300, 1};  // on its way
    // Log sizes at the start of callbacks 790 and 791 bound the entries written by frame 790
    // alone.
    if (level.clock == 790) logAt790 = platform.log.size();
    if (level.clock == 791) logAt791 = platform.log.size();
    seen[level.clock] = {state.score,
                         level.ship.x,
                         {{}, level.weapon.slots[1], level.weapon.slots[2], level.weapon.slots[3]}};
    if (level.clock == 793) platform.PostEvent(CloseRequestEvent);
  });
  // What frame 790 did, as seen after it.
  const Seen& before = seen[790];
  const Seen& after = seen[791];
  // The upgrade's frame adds 2 to the score with the sky cleared.
  EXPECT_EQ(after.score, before.score + 2);
  EXPECT_EQ(after.shipX - before.shipX, 5) << "the ship steps 5 px in the upgrade's frame";
  // Against the 5 px step in the upgrade's frame, the frame before moves the ship only 3 px.
  EXPECT_EQ(before.shipX - seen[789].shipX, 3);
  // The shot from 789 is pushed to x 1120 yet stays active.
  EXPECT_EQ(after.slot[1].x, 1120) << "the shot on its way left the field";
  EXPECT_EQ(after.slot[1].active, 1);
  for (int slot : {2, 3}) {
    // Both new slots start 14 px right of the ship's x.
    EXPECT_EQ(after.slot[slot].x, after.shipX + 14) << "slot " << slot << " fired at 790";
    EXPECT_EQ(after.slot[slot].active, 1);
  }
  // Entries logged between the two marks: what frame 790 itself wrote.
  const std::vector<std::string> frame790(platform.log.begin() + static_cast<long>(logAt790),
                                          platform.log.begin() + static_cast<long>(logAt791));
  EXPECT_EQ(Entries(frame790, "SoundPlay 3").size(), 1u) << "BonusSound";
  // ShotSound is sound 1 and plays once for each of the two slots started at 790.
  EXPECT_EQ(Entries(frame790, "SoundPlay 1").size(), 2u) << "one ShotSound per started slot";
  // Slot 1 turns inactive in 791's shot move and fires again in 791.
  EXPECT_EQ(seen[792].slot[1].x, seen[792].shipX + 14);
  EXPECT_EQ(seen[792].slot[1].active, 1);
}

TEST_F(Venus, DebrisFadesByThreeAFrameInTheDiverAndTheSlotOneColumnsAndByNineElsewhere) {
  struct Case {
    const char* name;
    ObjectGroup VenusRules::*group;
    int member;
    int firstAlpha;
    int secondAlpha;
  };
  // Each member gets two alphas in a row: the Diver and F1 go 252, 249 (3 a frame), W2 and S4 go
  // 246, 237 (9 a frame).
  const Case cases[] = {
      {"Diver", &VenusRules::diver, 1, 252, 249},
      {"F1", &VenusRules::f1, 2, 252, 249},
      {"W2", &VenusRules::waves, 5, 246, 237},
      {"S4", &VenusRules::s4, 10, 246, 237},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh VenusRules per case, so members destroyed in one case stay alive in the next.
    VenusRules rules;
    ObjectGroup& group = rules.*c.group;
    std::map<int, int> alphaAt;
    // After every window has closed, out of sight: shot tests still run.
    RunFrames(2, rules, [&](Level& level, int frame) {
      if (frame == 1) level.clock = 3818;
      ClearTheSky(rules);
      // Energy is refilled each frame so that nothing the ship meets ends the run.
      state.shipEnergy = FullShipEnergy;
      if (level.clock == 3820) {
        group.x[c.member] = 400;
        group.y[c.member] = 300;
        // An inactive shot set on the member at 3820; the next frame's shot test destroys it and
        // starts the debris fade.
        level.weapon.slots[1] = {410, 310, 0};
      }
      alphaAt[level.clock] = group.alpha[c.member];
      if (level.clock == 3823) platform.PostEvent(CloseRequestEvent);
    });
    // State 1 marks the member as destroyed.
    EXPECT_EQ(group.state[c.member], 1);
    EXPECT_EQ(alphaAt[3821], c.firstAlpha);
    EXPECT_EQ(alphaAt[3822], c.secondAlpha);
  }
}

// After the upgrade the second column of fighters still crosses the left of
// the screen: the diagonal shots pass through it and only slot 1 destroys
// it, so its debris fades by 3 a frame. The third column, on the right,
// falls to every slot and fades by 9.
TEST_F(Venus, AfterTheUpgradeOnlySlotOneDestroysTheSecondColumn) {
  struct Case {
    const char* what;
    int slot;
    Range columnX;  // where the column's fighters are drawn at tick 850
    std::int32_t points;
    std::vector<int> debrisAlphas;  // in the two frames after the shot
  };
  // F2 is hit only by slot 1; slots 2 and 3 leave it whole with no points and no debris, while F3
  // falls to slot 2 and fades by 9.
  const Case cases[] = {
      {"F2 under slot 1", 1, {0, 300}, 21, {252, 249}},
      {"F2 under slot 2", 2, {0, 300}, 0, {}},
      {"F2 under slot 3", 3, {0, 300}, 0, {}},
      {"F3 under slot 2", 2, {400, 800}, 21, {249, 240}},
  };
  constexpr std::int32_t ShotAt = 850;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VenusRules rules;
    ShotSlot placed;
    ShotSlot slotAfter;
    std::int32_t scoreBefore = 0;
    std::int32_t gained = 0;
    std::vector<int> debrisAlphas;
    RunFrames(2, rules, [&](Level& level, int) {
      // Keeps the ship out of the fighters' way so only the placed shot decides the outcome.
      ShipOutOfReach(level);
      const HeadlessPlatform::Frame& frame = platform.LastFrame();
      if (level.clock == ShotAt) {
        std::vector<HeadlessPlatform::Draw> column;
        for (const auto& fighter : DrawsOf(frame, YellowFighterSprite)) {
          if (Within(fighter.x, c.columnX)) column.push_back(fighter);
        }
        // The x range must pick out exactly one column of six yellow fighters at tick 850.
        ASSERT_EQ(column.size(), 6u);
        // Ten pixels into the third fighter's drawn box, with the slot inactive.
        placed = {column[2].x + 10, column[2].y + 10, 0};  // on the third fighter, standing
        level.weapon.slots[c.slot] = placed;
        scoreBefore = state.score;
        // Returning here keeps the shot frame's draws out of the debris list.
        return;
      }
      if (level.clock == ShotAt + 1) {
        // Score gained during the frame that ran the shot test.
        gained = state.score - scoreBefore;
        slotAfter = level.weapon.slots[c.slot];
      }
      if (level.clock > ShotAt) {
        for (const auto& debris : DrawsOf(frame, ExplosionSprite)) {
          debrisAlphas.push_back(debris.alpha);
        }
      }
      if (level.clock == ShotAt + 2) platform.PostEvent(CloseRequestEvent);
    });
    EXPECT_EQ(gained, c.points);
    // A hit sends the slot to ParkedX; a miss leaves it where it was placed.
    EXPECT_EQ(slotAfter.x, c.points > 0 ? ParkedX : placed.x);
    EXPECT_EQ(debrisAlphas, c.debrisAlphas);
  }
}

TEST_F(Venus, ShipTestsCountOneHitPerIndexWithinABlockAndEveryHitAcrossBlocks) {
  struct Case {
    const char* name;
    std::vector<std::pair<ObjectGroup VenusRules::*, int>> onShip;
    int hits;
    int energyLost;
  };
  // The same index inside one block counts once, so S2#3 and S3#3 cost one hit; different blocks
  // (S1 with S2, T1b with T2b) or different indices (waves members 1 and 5) each count, and each
  // rock counts on its own.
  const Case cases[] = {
      {"S2#3 with S3#3", {{&VenusRules::s2, 3}, {&VenusRules::s3, 3}}, 1, 7},
      {"S1#3 with S2#3", {{&VenusRules::s1, 3}, {&VenusRules::s2, 3}}, 2, 14},
      {"F1#2 with F3#2", {{&VenusRules::f1, 2}, {&VenusRules::f3, 2}}, 1, 7},
      {"W1#1 with W2#5", {{&VenusRules::waves, 1}, {&VenusRules::waves, 5}}, 2, 14},
      {"T1a#3 with T1c#3", {{&VenusRules::t1a, 3}, {&VenusRules::t1c, 3}}, 1, 8},
      {"T1b#3 with T2b#3", {{&VenusRules::t1b, 3}, {&VenusRules::t2b, 3}}, 2, 16},
      {"two rocks", {{&VenusRules::rocks, 1}, {&VenusRules::rocks, 2}}, 2, 14},
      {"a destroyed diver", {{&VenusRules::diver, 1}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VenusRules rules;
    Level level(game, LevelColumn(2));
    rules.Enter(level);
    ClearTheSky(rules);
    // Places each listed member on the ship after the sky has been cleared.
    for (const auto& [group, i] : c.onShip) OnShip(level, rules.*group, i);
    // The diver is marked destroyed in every case, yet only the last case puts it on the ship,
    // where it must cost nothing.
    rules.diver.state[1] = 1;
    state.shipEnergy = FullShipEnergy;
    state.score = 100;
    rules.ShipTests(level);
    EXPECT_EQ(state.shipEnergy, FullShipEnergy - c.energyLost);
    // Each counted hit takes one point off the score as well as the group's damage off the energy.
    EXPECT_EQ(state.score, 100 - c.hits);
  }
}

TEST_F(Venus, RocksStopUnseenWhenTheirWindowClosesAndStillHurt) {
  std::map<int, int> energyAt;
  std::map<int, std::size_t> rocksDrawn;
  RunFrames(2, venus, [&](Level& level, int frame) {
    // Starts three ticks before the rocks' move window closes at 3300.
    if (frame == 1) level.clock = 3297;
    ClearTheSky(venus);
    // Rock 1 is kept at x 2000 each frame, so until 3300 it is one of the 25 rocks drawn.
    venus.rocks.x[1] = 2000;
    // From 3300 the rock sits on the ship while it is no longer drawn.
    if (level.clock >= 3300) OnShip(level, venus.rocks, 1);
    energyAt[level.clock] = state.shipEnergy;
    rocksDrawn[level.clock] = DrawsOf(platform.LastFrame(), AsteroidLargeSprite).size();
    if (level.clock == 3303) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(rocksDrawn[3299], 25u);
  EXPECT_EQ(rocksDrawn[3300], 0u);
  // Each frame on the ship costs 7: 7 by 3301 and 21 by 3303.
  EXPECT_EQ(energyAt[3301], FullShipEnergy - 7);
  EXPECT_EQ(energyAt[3303], FullShipEnergy - 21);
}

TEST_F(Venus, TheStarsSpeedUpAtTicks1300And3025FromTheNextFrameOn) {
  std::map<int, int> boostAt;
  RunFrames(2, venus, [&](Level& level, int frame) {
    // The clock is jumped twice, to 1298 and to 3023, so four frames straddle each change.
    if (frame == 1) level.clock = 1298;
    if (frame == 5) level.clock = 3023;
    ClearTheSky(venus);
    state.shipEnergy = FullShipEnergy;
    boostAt[level.clock] = level.stars.boost;
    if (frame == 9) platform.PostEvent(CloseRequestEvent);
  });
  // Boost goes 0 to 3 from 1301 and 3 to 4 from 3026, the frame after each change tick.
  EXPECT_EQ(boostAt[1300], 0);
  EXPECT_EQ(boostAt[1301], 3);
  EXPECT_EQ(boostAt[3025], 3);
  EXPECT_EQ(boostAt[3026], 4);
}

TEST_F(Venus, TheLevelHandsOverToEarthWithItsCheckpoint) {
  std::int32_t lastClock = 0;
  const ScreenId next = RunFrames(2, venus, [&](Level& level, int frame) {
    // No close event is posted: from 3845 the level ends by itself, the last callback seeing clock
    // 3851.
    if (frame == 1) level.clock = 3845;
    ClearTheSky(venus);
    lastClock = level.clock;
  });
  EXPECT_EQ(next, ScreenId::LevelEarth);
  EXPECT_EQ(lastClock, 3851);
  // Journey progress is set to 12155 at hand-over, and the window title still names Venus.
  EXPECT_EQ(state.journeyProgress, 12155);
  EXPECT_EQ(platform.Title().substr(0, 31), u" Level 2 - Venus     TopScore: ");
}

TEST_F(Venus, APilotFliesTheWholeLevelFromMercurysEnd) {
  state.score = 3000;
  state.lives = 4;
  // From 8305 to the expected 12155 is a rise of 3850 over the level.
  state.journeyProgress = 8305;
  Pilot pilot;
  // The pilot flies every frame to the end; the checks need only that it survives and scores.
  const ScreenId next = FlyWithPilot(LevelVenus, pilot);
  EXPECT_EQ(next, ScreenId::LevelEarth);
  EXPECT_EQ(state.journeyProgress, 12155);
  EXPECT_GE(state.lives, 1);
  EXPECT_GT(state.score, 3000);
}

}  // namespace
}  // namespace vantrell::testing
