// Uranus's armoured groups held against the level's tables, its two passes
// per group, its points by slot, its harmful barrel wrecks, its timed
// changes, and a whole flight through it.
#include "levels/uranus.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "levels/engine/level_math.h"
#include "levels/levels.h"
#include "tests/levels/entry_draws.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

using enum UranusRules::Label;

// Uranus's level number, passed to LevelColumn and EntryDraws.
constexpr int UranusLevel = 7;

// The intact, damaged and wreck sprites of a group.
using Looks = std::array<int, 3>;
constexpr Looks Cruiser = {CruiserArmouredSprite, CruiserSprite, CruiserWreckSprite};
constexpr Looks Fighter = {WhiteFighterArmouredSprite, WhiteFighterSprite, ExplosionSprite};
// The only look set whose wreck rules differ; the table test finds barrel rows by comparing whole
// arrays with it.
constexpr Looks Barrel = {BarrelArmouredSprite, BarrelSprite, BarrelWreckSprite};

// One row of the level's group tables, in their own words.
struct GroupRow {
  // Used only as the SCOPED_TRACE text.
  const char* label;
  Looks looks;
  int count;
  Window window;
  // The step speed while intact; damagedDrift is the speed once damaged.
  int intactStep;
  int damagedDrift;
  int firstPoints;
  // Points for the wrecking hit, one entry per shot slot.
  SlotPoints secondPoints;
  int damage;
};

// Gives all three slots the same points. C4 is the one row that does not use it: 6 from slot 1, 15
// from slots 2 and 3.
constexpr SlotPoints Same(int points) {
  return {points, points, points};
}

// In the same order as uranus.groups, since the table test pairs them by index.
const GroupRow Rows[] = {
    {"ScoutGroup", Cruiser, 13, {290, 3290}, 1, 3, 2, Same(3), 10},
    {"C1", Cruiser, 6, {1750, 4250}, 2, 3, 2, Same(3), 10},
    {"C2", Cruiser, 6, {1840, 4340}, 2, 4, 2, Same(4), 10},
    {"C3", Cruiser, 6, {1930, 4430}, 2, 4, 2, Same(5), 10},
    {"C4", Cruiser, 6, {2020, 4520}, 2, 5, 2, {6, 15, 15}, 10},
    {"C5", Cruiser, 6, {2110, 4610}, 2, 6, 3, Same(20), 10},
    {"C6", Cruiser, 6, {2200, 4700}, 2, 7, 4, Same(25), 10},
    {"C7", Cruiser, 6, {2290, 4790}, 2, 8, 4, Same(27), 9},
    {"C8", Cruiser, 6, {2380, 4880}, 2, 9, 4, Same(29), 9},
    {"C9", Cruiser, 6, {2470, 4970}, 2, 10, 4, Same(32), 9},
    {"C10", Cruiser, 6, {2560, 5060}, 2, 11, 4, Same(35), 9},
    {"C11", Cruiser, 6, {2650, 5150}, 2, 12, 4, Same(36), 9},
    {"C12", Cruiser, 6, {2740, 5240}, 2, 13, 4, Same(38), 9},
    {"C13", Cruiser, 6, {2830, 5330}, 2, 14, 4, Same(40), 9},
    {"C14", Cruiser, 6, {2920, 5420}, 2, 15, 4, Same(42), 9},
    {"C15", Cruiser, 6, {3010, 5510}, 2, 16, 4, Same(45), 9},
    {"FighterFlock", Fighter, 65, {3300, 7300}, 2, 20, 4, Same(30), 9},
    {"BarrelGroup 1", Barrel, 40, {4200, 7200}, 3, 1, 4, Same(31), 9},
    {"D1", Fighter, 6, {5500, 8000}, 2, 19, 4, Same(20), 9},
    {"D2", Fighter, 6, {5590, 8090}, 2, 20, 4, Same(20), 9},
    {"D3", Fighter, 6, {5680, 8180}, 2, 21, 4, Same(19), 9},
    {"D4", Fighter, 6, {5770, 8270}, 2, 21, 4, Same(18), 9},
    {"D5", Fighter, 6, {5860, 8360}, 2, 21, 4, Same(18), 9},
    {"D6", Fighter, 6, {5860, 8360}, 2, 21, 4, Same(18), 9},
    {"D7", Fighter, 6, {5950, 8450}, 2, 21, 4, Same(18), 9},
    {"ShipFlock", Cruiser, 55, {6100, 10100}, 2, 19, 4, Same(19), 9},
    {"BarrelGroup 2", Barrel, 40, {6400, 10400}, 3, 1, 4, Same(30), 9},
};

// The columns' paths: f, m and amplitude, C1 to C15 and then D1 to D7.
struct ColumnPath {
  Trig f;
  double m;
  double amplitude;
};
// C15 repeats C1's Sin and amplitude 25, breaking the rising amplitude series.
const ColumnPath CruiserColumns[] = {
    {Trig::Sin, Single(0.1f), 25}, {Trig::Cos, Single(0.1f), 25}, {Trig::Sin, Single(0.1f), 26},
    {Trig::Cos, Single(0.1f), 27}, {Trig::Sin, Single(0.1f), 28}, {Trig::Cos, Single(0.1f), 29},
    {Trig::Sin, Single(0.1f), 30}, {Trig::Cos, Single(0.1f), 31}, {Trig::Sin, Single(0.1f), 32},
    {Trig::Cos, Single(0.1f), 33}, {Trig::Sin, Single(0.1f), 34}, {Trig::Cos, Single(0.1f), 35},
    {Trig::Sin, Single(0.1f), 36}, {Trig::Cos, Single(0.1f), 37}, {Trig::Sin, Single(0.1f), 25},
};
// Only D3 to D6 differ from the base 0.02 and 24: D3 and D4 use 0.04, and D5 and D6 use 0.08 with
// amplitude 33.
const ColumnPath FighterColumns[] = {
    {Trig::Sin, Single(0.02f), 24}, {Trig::Cos, Single(0.02f), 24}, {Trig::Sin, Single(0.04f), 24},
    {Trig::Cos, Single(0.04f), 24}, {Trig::Sin, Single(0.08f), 33}, {Trig::Cos, Single(0.08f), 33},
    {Trig::Sin, Single(0.02f), 24},
};

class Uranus : public LevelFixture {
 protected:
  // Five lives for every Uranus fixture test.
  Uranus() { state.lives = 5; }
  UranusRules uranus;
};

// A level's state with no frame running, for the tables.
class UranusTable : public Uranus {
 protected:
  // Built without running a frame. The table test reads Damage from it, and the column test calls
  // Enter on it.
  Level level{game, LevelColumn(UranusLevel)};
};

TEST_F(UranusTable, EveryGroupIsArmouredAsTheTablesSay) {
  // The pairing is by position, so the group and row counts must agree first.
  ASSERT_EQ(uranus.groups.size(), std::size(Rows));
  for (std::size_t k = 0; k < std::size(Rows); ++k) {
    const GroupRow& row = Rows[k];
    const ObjectGroup& group = uranus.groups[k];
    const GroupSpec& spec = group.spec;
    SCOPED_TRACE(row.label);
    EXPECT_EQ(spec.kind, Template::TwoHitObject);
    EXPECT_EQ((Looks{spec.sprite, spec.damagedSprite, spec.wreckSprite}), row.looks);
    EXPECT_EQ(group.count, row.count);
    EXPECT_TRUE(GatedBy(spec.windows, row.window));
    EXPECT_EQ(spec.step.kind, StepKind::Constant);
    EXPECT_EQ(spec.step.speed, row.intactStep);
    EXPECT_EQ(spec.damagedSpeed, row.damagedDrift);
    EXPECT_EQ(spec.points, row.firstPoints);
    EXPECT_EQ(spec.secondPoints, row.secondPoints);
    EXPECT_EQ(group.Damage(level), row.damage);
    EXPECT_EQ(spec.hitSound, StrikeSound::Armour);
    // Barrel rows alone have harmful, opaque wrecks drifting at 2 and an armour sound on the last
    // hit; the others leave faded, still wrecks and play LevelKill.
    const bool barrel = row.looks == Barrel;
    EXPECT_EQ(spec.wreckHarmful, barrel);
    EXPECT_EQ(spec.wreckSpeed, barrel ? 2 : 0);
    EXPECT_EQ(spec.wreckLook, barrel ? WreckLook::Opaque : WreckLook::Faded);
    EXPECT_EQ(spec.lastHitSound, barrel ? StrikeSound::Armour : StrikeSound::LevelKill);
  }
}

TEST(UranusEntry, TheRandomPlacesAreDrawnMemberByMemberInTheWrittenOrder) {
  EntryDraws draws(UranusLevel);
  UranusRules uranus;
  draws.Enter(uranus);
  // The scouts and both flocks draw their heights from this range; the barrels use 35..540.
  const Range scoutY = {29, 548};
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(uranus[ScoutGroup].x[i], draws.Next({900, 2000}));
    EXPECT_EQ(uranus[ScoutGroup].y[i], draws.Next(scoutY));
  }
  for (int i = 1; i <= 65; ++i) {
    EXPECT_EQ(uranus[FighterFlock].x[i], draws.Next({1002, 4800}));
    EXPECT_EQ(uranus[FighterFlock].y[i], draws.Next(scoutY)) << "the start height";
  }
  for (int i = 1; i <= 55; ++i) {
    EXPECT_EQ(uranus[ShipFlock].x[i], draws.Next({1002, 5000}));
    EXPECT_EQ(uranus[ShipFlock].y[i], draws.Next(scoutY));
  }
  // The two barrel groups are drawn alternately, member by member, not one group after the other.
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(uranus[BarrelGroup1].x[i], draws.Next({1001, 3600}));
    EXPECT_EQ(uranus[BarrelGroup1].y[i], draws.Next({35, 540}));
    EXPECT_EQ(uranus[BarrelGroup2].x[i], draws.Next({1300, 6100}));
    EXPECT_EQ(uranus[BarrelGroup2].y[i], draws.Next({35, 540}));
  }
  EXPECT_TRUE(draws.DrewNoMore());
}

TEST_F(UranusTable, ColumnsStartAtX905OnTheirPathsAndFlocksWobbleAboutTheirRows) {
  uranus.Enter(level);
  auto expectColumn = [](ObjectGroup& column, const ColumnPath& path) {
    EXPECT_EQ(column.spec.path.kind, PathKind::WobbleColumn);
    EXPECT_EQ(column.spec.path.f, path.f);
    EXPECT_EQ(column.spec.path.m, path.m);
    EXPECT_EQ(column.spec.path.amplitude, path.amplitude);
    for (int i : {1, 6}) {
      EXPECT_EQ(column.x[i], 905);
      // Member i sits 100 * i - 74 plus the wave term, so it centres on 26 for member 1 and on 526
      // for member 6.
      EXPECT_EQ(column.y[i], Round(Apply(path.f, 905 * path.m) * path.amplitude + 100.0 * i - 74));
    }
  };
  const UranusRules::Label cruiserColumns[] = {C1, C2,  C3,  C4,  C5,  C6,  C7, C8,
                                               C9, C10, C11, C12, C13, C14, C15};
  const UranusRules::Label fighterColumns[] = {D1, D2, D3, D4, D5, D6, D7};
  for (std::size_t k = 0; k < std::size(CruiserColumns); ++k) {
    expectColumn(uranus[cruiserColumns[k]], CruiserColumns[k]);
  }
  for (std::size_t k = 0; k < std::size(FighterColumns); ++k) {
    expectColumn(uranus[fighterColumns[k]], FighterColumns[k]);
  }

  // The flocks keep their drawn rows and wobble about them with amplitude 25.
  for (ObjectGroup* flock : {&uranus[FighterFlock], &uranus[ShipFlock]}) {
    EXPECT_EQ(flock->spec.path.kind, PathKind::RowWobble);
    EXPECT_EQ(flock->spec.path.amplitude, 25);
  }
}

// Places member 1 of `group` where it will stand after this frame's move,
// and an inactive slot (which does not move) on it.
void PlaceForHit(ObjectGroup& group, int movedX, int movedY) {
  // Offsetting by the step speed makes the frame's move land the member on movedX; for C3, with
  // step 2, x 402 moves to 400.
  group.x[1] = movedX + group.spec.step.speed;
  group.y[1] = movedY;
}

TEST_F(Uranus, TwoSlotsOnOneIntactCruiserDamageAndWreckItInOneFrame) {
  ObjectGroup& c3 = uranus[C3];
  const int x = 400;
  // Member 1's height on C3's column at x 400, so the shots can be aimed at it.
  const int y = PathY(c3.spec.path, x, 1, 0);
  std::vector<std::string> sounds;
  std::size_t logFrom = 0;
  int scoreBefore = 0;
  RunFrames(UranusLevel, uranus, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 2000;
    if (level.clock == 2000) {
      PlaceForHit(c3, x, y);
      // Two still slots on one member: the first hit damages it and the second wrecks it within
      // the same frame, scoring C3's 2 and then 5.
      level.weapon.slots[1] = {x + 10, y + 10, 0};
      level.weapon.slots[2] = {x + 12, y + 20, 0};
      scoreBefore = state.score;
      logFrom = platform.log.size();
    }
    if (level.clock == 2001) {
      sounds = Entries(LogFrom(logFrom), "SoundPlay");
      EXPECT_EQ(c3.state[1], 2);
      EXPECT_EQ(c3.alpha[1], 249) << "lit by slot 2, faded by slots 2 and 3";
      EXPECT_EQ(state.score - scoreBefore, 2 + 5);
      platform.PostEvent(CloseRequestEvent);
    }
  });
  EXPECT_EQ(sounds, (std::vector<std::string>{"SoundPlay 9", "SoundPlay 1"}))
      << "ArmourHitSound for the first hit, then HitSound in the shot's slot";
  EXPECT_EQ(platform.Slot(1).volume, 10);
}

TEST_F(Uranus, OneSlotOnlyDamagesAnIntactMemberWhichThenDriftsAtItsHeight) {
  ObjectGroup& c1 = uranus[C1];
  const int y = PathY(c1.spec.path, 400, 1, 0);
  std::map<int, std::pair<int, int>> placeAt;
  RunFrames(UranusLevel, uranus, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 2000;
    if (level.clock == 2000) {
      // A single slot only damages the member; afterwards it drifts left 3 px a frame, C1's
      // damaged speed, at a fixed height.
      PlaceForHit(c1, 400, y);
      level.weapon.slots[1] = {410, y + 10, 0};
    }
    placeAt[level.clock - 1] = {c1.x[1], c1.y[1]};
    if (level.clock == 2003) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(c1.state[1], 1);
  EXPECT_EQ(placeAt[2000], std::make_pair(400, y));
  EXPECT_EQ(placeAt[2001], std::make_pair(397, y)) << "C1 drifts 3 px when damaged";
  EXPECT_EQ(placeAt[2002], std::make_pair(394, y));
}

TEST_F(Uranus, ADamagedC4CruiserIsWorth6FromSlot1And15FromSlots2And3) {
  for (const auto& [slot, points] : {std::pair{1, 6}, std::pair{2, 15}, std::pair{3, 15}}) {
    UranusRules rules;
    ObjectGroup& c4 = rules[C4];
    int gained = 0;
    RunFrames(UranusLevel, rules, [&](Level& level, int frame) {
      if (frame == 1) level.clock = 2500;
      if (level.clock == 2500) {
        c4.state[1] = 1;
        c4.x[1] = 405;  // drifts 5 px to 400
        c4.y[1] = 300;
        level.weapon.slots[slot] = {410, 310, 0};
        // Starting from minus the score and adding the score one tick later leaves exactly the
        // points this hit earned.
        gained = -state.score;
      }
      if (level.clock == 2501) {
        gained += state.score;
        platform.PostEvent(CloseRequestEvent);
      }
    });
    EXPECT_EQ(c4.state[1], 2) << "slot " << slot;
    EXPECT_EQ(gained, points) << "slot " << slot;
  }
}

TEST_F(Uranus, BarrelWrecksDriftOnAndHurtWhileOtherWrecksAreHarmless) {
  struct Case {
    const char* what;
    // A function, because each case builds its own rules object and needs the group from that
    // object.
    ObjectGroup& (*group)(UranusRules&);
    int state;
    int tick;
    int drift;
    int energyPerFrame;
  };
  // Ticks 5000 and 2000 fall inside the windows of BarrelGroup1, FighterFlock and ScoutGroup. Only
  // the barrel wreck and the damaged fighter cost 9 per frame; the cruiser wreck stands still and
  // costs nothing.
  const Case cases[] = {
      {"barrel wreck", [](UranusRules& r) -> ObjectGroup& { return r[BarrelGroup1]; }, 2, 5000, 2,
       9},
      {"damaged fighter", [](UranusRules& r) -> ObjectGroup& { return r[FighterFlock]; }, 1, 5000,
       20, 9},
      {"cruiser wreck", [](UranusRules& r) -> ObjectGroup& { return r[ScoutGroup]; }, 2, 2000, 0,
       0},
  };
  for (const Case& c : cases) {
    UranusRules rules;
    ObjectGroup& group = c.group(rules);
    std::vector<int> energy;
    std::vector<int> x;
    RunFrames(UranusLevel, rules, [&](Level& level, int frame) {
      if (frame == 1) {
        level.clock = c.tick;
        group.state[1] = c.state;
        group.x[1] = 90;  // the ship stands at (40, 260)
        group.y[1] = 270;
      }
      // Frame 1 only sets the scene, so three samples follow, from frames 2 to 4.
      if (frame > 1) {
        energy.push_back(state.shipEnergy);
        x.push_back(group.x[1]);
      }
      if (frame == 4) platform.PostEvent(CloseRequestEvent);
    });
    SCOPED_TRACE(c.what);
    ASSERT_EQ(energy.size(), 3u);
    EXPECT_EQ(energy[0], 200 - c.energyPerFrame);
    EXPECT_EQ(energy[2], 200 - 3 * c.energyPerFrame) << "in every frame of contact";
    EXPECT_EQ(x[0] - x[1], c.drift);
  }
}

TEST_F(Uranus, TheShotUpgradeAt3370SpeedsEveryShotFromTheNextFrame) {
  std::map<int, int> slot1StepAt;
  int lastX = 0;
  int scoreBefore = 0;
  RunFrames(UranusLevel, uranus, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 3368;
    if (level.clock == 3368) {
      // The third field 1 makes this a moving shot, so its step per frame can be measured.
      level.weapon.slots[1] = {100, 50, 1};
      scoreBefore = state.score;
    }
    // The difference from the previous frame's x gives the slot's step for that tick.
    slot1StepAt[level.clock - 1] = level.weapon.slots[1].x - lastX;
    lastX = level.weapon.slots[1].x;
    if (level.clock == 3373) platform.PostEvent(CloseRequestEvent);
  });
  // The upgrade raises the step from 11 + 12 to 19 + 12, from tick 3371 on; it also scores 2 and
  // plays sound slot 3 once.
  EXPECT_EQ(slot1StepAt[3370], 11 + 12) << "the upgrade comes after the frame's shot motion";
  EXPECT_EQ(slot1StepAt[3371], 19 + 12);
  EXPECT_EQ(state.score - scoreBefore, 2);
  EXPECT_EQ(platform.Count("SoundPlay 3"), 1);
}

TEST_F(Uranus, AtTick5400TheStarsSpeedUpAndNewStarsComeInFromTheRightEdge) {
  std::map<int, int> boostAt;
  std::map<int, Star> newStarAt;
  std::array<int, 3> counts{};
  RunFrames(UranusLevel, uranus, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 5399;
    boostAt[level.clock - 1] = level.stars.boost;
    // Star 91 in layer 3 appears only once the extra star has been added.
    if (level.stars.Count(3) >= 91) newStarAt[level.clock - 1] = level.stars.At(3, 91);
    if (level.clock == 5403) {
      counts = {level.stars.Count(1), level.stars.Count(2), level.stars.Count(3)};
      // Jumping to 6399 checks the boost's return to 1 at 6400 without flying a thousand frames.
      level.clock = 6399;
    }
    if (level.clock == 6402) platform.PostEvent(CloseRequestEvent);
  });
  // Layer 3 has gained one star, for 92.
  EXPECT_EQ(counts, (std::array<int, 3>{18, 27, 92}));
  EXPECT_EQ(boostAt[5399], 3);
  EXPECT_EQ(boostAt[5400], 5);
  EXPECT_EQ(boostAt[6399], 5);
  EXPECT_EQ(boostAt[6400], 1);
  const Star& added = newStarAt[5400];
  EXPECT_EQ(added.x, 0);
  EXPECT_EQ(added.y, 0);
  EXPECT_EQ(added.brightness, 0);
  EXPECT_EQ(newStarAt[5401].x, -6) << "it leaves the screen at its first move, at the new boost";
  EXPECT_GE(newStarAt[5402].x, 800) << "and comes back at the right edge";
}

TEST_F(Uranus, APilotFliesFromSaturnsHandOverToNeptune) {
  // Starts from Saturn's hand-over journey of 33840 and must reach Neptune with the journey at
  // 42510.
  ExpectPilotFlies(LevelUranus,
                   {.score = 9000, .lives = 4, .bonusLivesGiven = 0, .journeyProgress = 33840},
                   ScreenId::LevelNeptune, 42510, u" Level 7 - Uranus     TopScore: ");
}

}  // namespace
}  // namespace vantrell::testing
