// The level engine's shared rules, tested on a level state of their own:
// the arithmetic of paths, the templates, the shot-test pass and the ship
// tests.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/engine/energy.h"
#include "levels/engine/groups.h"
#include "levels/engine/level_math.h"
#include "levels/engine/player.h"
#include "platform/geometry.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

// Each expected double is the exact binary value of the float literal, so Single widens a float
// without rounding it back toward its decimal: 0.1 as a float lies a little above 0.1, and 0.06 a
// little below.
TEST(LevelMath, SingleConstantsKeepTheirSinglePrecisionValue) {
  EXPECT_EQ(Single(0.1f), 0.100000001490116119384765625);
  EXPECT_EQ(Single(0.008f), 0.008000000379979610443115234375);
  EXPECT_EQ(Single(0.001f), 0.001000000047497451305389404296875);
  EXPECT_EQ(Single(0.06f), 0.0599999986588954925537109375);
}

TEST(LevelMath, LogPathsVanishAtTheLeftEdge) {
  const Path junk = {.kind = PathKind::LogCurve, .amplitude = 150};
  struct Case {
    std::int32_t x;
    std::int32_t y;
  };
  // lg is taken in single precision: lg(800) is 2.90308999... as a float.
  const Case cases[] = {
      {800, 435}, {100, 300}, {10, 150}, {1, 0}, {0, OutOfRangeInt}, {-5, OutOfRangeInt},
  };
  // Each y is Round(lg x × 150) with the base left at 0. At x 800, 2.90309 × 150 = 435.46 gives
  // 435, and lg 1 gives 0. From x 0 down, lg has no finite value, so PathY returns OutOfRangeInt.
  for (const Case& c : cases) EXPECT_EQ(PathY(junk, c.x, 1, 0), c.y) << "x " << c.x;

  const Path wave = {
      .kind = PathKind::LogWaveHalf, .f = Trig::Sin, .m = 0.03, .amplitude = 40, .base = 80};
  EXPECT_EQ(PathY(wave, 0, 1, 0), OutOfRangeInt);
  EXPECT_EQ(PathY(wave, -3, 1, 0), OutOfRangeInt);
  // At x 1 the half wave takes lg of 0.5 and the sine of m × 1 = 0.03: −0.30103 × 40 × 0.029996 is
  // about −0.36, so 79.64 rounds to 80.
  EXPECT_EQ(PathY(wave, 1, 1, 0), Round(std::log10(0.5f) * 40.0 * std::sin(0.03) + 80));
}

TEST(LevelMath, ATangentNearItsPoleIsStoredFarAway) {
  // 0.022 x is pi / 2 near x 71.4; tan there is about 2.4e16.
  const Path pole = {.kind = PathKind::TanCurve, .m = 0.022, .amplitude = 1e9, .base = 0};
  // 71 × 0.022 = 1.562 is short of the pole, yet its tangent near 114 times 1e9 is far past 2e9,
  // so both sides are false. A real y is accepted only where the scaled tangent stays within that
  // bound.
  EXPECT_EQ(PathY(pole, 71, 1, 0) != OutOfRangeInt, std::abs(std::tan(71 * 0.022) * 1e9) < 2e9);
  const Path huge = {.kind = PathKind::TanCurve, .m = 1.0, .amplitude = 1e300, .base = 0};
  // tan 1 × 1e300 fits no int, so it must come back as OutOfRangeInt rather than as a converted
  // value.
  EXPECT_EQ(PathY(huge, 1, 1, 0), OutOfRangeInt);
}

TEST(LevelMath, BaseRowScattersRowsAndRowWobbleAddsItsTermsInTurn) {
  const double rows[] = {134.77, 72.27, 202.31, 398.40, 469.81};
  // BaseRow gives each member index its own height, not in order: member 2 at 72.27 lies above
  // member 1 at 134.77.
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(BaseRow(i), rows[i - 1], 0.005) << i;
  const Path flock = {.kind = PathKind::RowWobble, .amplitude = 25};
  // For member 2 at x 1000, the sine takes x times the single-precision 0.1, a hair above 100.
  // Then 25 times that is added to BaseRow(2) before rounding.
  EXPECT_EQ(PathY(flock, 1000, 2, 0), Round(std::sin(1000 * Single(0.1f)) * 25 + BaseRow(2)));
}

TEST(LevelMath, AccelerationBelowHalfAPixelLeavesAMemberWhereItIs) {
  // A step of 0.5 at tick 295 (0.1 x 295 - 29): only odd places move.
  EXPECT_EQ(AcceleratedX(1001, 294, 0.1, 29), 1001);
  // At a step of 0.5, 1001 − 0.5 = 1000.5 here and 1000 − 0.5 = 999.5 on the next line both give
  // 1000, so a half goes to the even neighbour.
  EXPECT_EQ(AcceleratedX(1001, 295, 0.1, 29), 1000);
  EXPECT_EQ(AcceleratedX(1000, 295, 0.1, 29), 1000);
  // At tick 296 the step is 0.6, and 999.4 rounds to 999: the first move of an even place.
  EXPECT_EQ(AcceleratedX(1000, 296, 0.1, 29), 999);
}

TEST(LevelMath, OverlapOfPlacesAsFarOffAsTheyGoNeitherOverflowsNorHits) {
  const Box ship = {40, 260, 63, 56};
  // The other box lies at the far ends of the int range, where adding its height 52 to INT32_MAX
  // would leave 32 bits; neither case may count as a hit.
  EXPECT_FALSE(BoxesOverlap(ship, {40, INT32_MIN, 75, 52}));
  EXPECT_FALSE(BoxesOverlap(ship, {40, INT32_MAX, 75, 52}));
  EXPECT_FALSE(BoxesOverlap({0, INT32_MAX - 10, 63, 56}, {0, INT32_MIN, 63, 56}));
  // Edges that only touch do not overlap.
  EXPECT_FALSE(BoxesOverlap(ship, {103, 260, 10, 10}));
  // The ship spans x 40 to 102, since 40 + 63 = 103 is the first column past it, so a box starting
  // at 102 shares one column.
  EXPECT_TRUE(BoxesOverlap(ship, {102, 260, 10, 10}));
}

// A level's state with no frame running: the engine's steps called one by
// one. Level 3 has the TripleShot from its first frame.
class GroupRules : public LevelFixture {
 protected:
  // gtest builds a new fixture for every test, so each test starts from a freshly constructed
  // level of column 3.
  Level level{game, LevelColumn(3)};

  // Writes a shot slot directly instead of firing. Slots are counted from 1, and active defaults
  // to 1.
  void PlaceShot(int slot, int x, int y, int active = 1) {
    level.weapon.slots[slot] = {x, y, active};
  }
  // Sets the member count on a copy of the spec; members are then indexed 1 to count.
  static ObjectGroup Group(GroupSpec spec, int count = 3) {
    spec.count = count;
    return ObjectGroup(spec);
  }
  // Sets position only; state, alpha and hp keep the values the group gave them.
  static void Place(ObjectGroup& group, int i, int x, int y) {
    group.x[i] = x;
    group.y[i] = y;
  }
};

// Only sprite and points are set. Under the remaining defaults one shot sets a member's state to
// 1, and 17 points keeps each score sum easy to trace.
constexpr GroupSpec Fighters = {.sprite = WhiteFighterSprite, .points = 17};

TEST_F(GroupRules, AShotHitsTheFirstLiveMemberItOverlapsAndIsParked) {
  ObjectGroup group = Group(Fighters);
  Place(group, 1, 500, 100);  // not in the way
  Place(group, 2, 300, 200);
  Place(group, 3, 300, 200);  // behind member 2
  PlaceShot(1, 310, 210);
  // Tests slot 1 alone against the members in index order, so member 2 is hit before member 3 is
  // reached.
  ShotPass(level, group, 1);
  EXPECT_EQ(group.state[2], 1);
  EXPECT_EQ(group.state[3], 0) << "one shot destroys one member";
  EXPECT_EQ(level.state.score, 17);
  // A hit shot is parked at x 807, y −10 and made inactive; at x 800 or beyond a shot never hits,
  // as the next test shows.
  EXPECT_EQ(level.weapon.slots[1].x, 807);
  EXPECT_EQ(level.weapon.slots[1].y, -10);
  EXPECT_EQ(level.weapon.slots[1].active, 0);
  EXPECT_EQ(group.alpha[2], 252) << "the fade step runs right after the member's test";
  // Debris never stops a shot: the next shot destroys member 3 behind it.
  PlaceShot(1, 310, 210);
  // Member 2 is now debris, so the pass goes on to member 3: 17 + 17 = 34.
  ShotPass(level, group, 1);
  EXPECT_EQ(group.state[3], 1);
  EXPECT_EQ(level.state.score, 34);
}

TEST_F(GroupRules, AnInactiveShotStillHitsButOneAt800OrBeyondNeverDoes) {
  ObjectGroup group = Group(Fighters, 1);
  Place(group, 1, 790, 200);
  // Active is 0 but x is under 800, so the hit test does not consult the flag.
  PlaceShot(1, 799, 205, 0);
  ShotPass(level, group, 1);
  EXPECT_EQ(group.state[1], 1) << "an inactive slot stopped at x 799 still hits";

  ObjectGroup far = Group(Fighters, 1);
  Place(far, 1, 790, 200);
  // This shot is active, but x 800 is already at the limit.
  PlaceShot(1, 800, 205);
  ShotPass(level, far, 1);
  EXPECT_EQ(far.state[1], 0);
}

TEST_F(GroupRules, DebrisFadesByThreeInEveryPassUntilZero) {
  ObjectGroup group = Group(Fighters, 1);
  Place(group, 1, 300, 200);
  PlaceShot(1, 310, 210);
  ShotTestGroup(level, group);  // slots 1, 2 and 3 of the TripleShot
  // 255 − 3 × 3: the hit in slot 1's pass, then one fade in each of the three passes.
  EXPECT_EQ(group.alpha[1], 246) << "slot 1 destroys, then three fade steps";
  // Frames 1 to 29 give 87 passes of 3. The 85th takes 255 to exactly 0, and the last two find it
  // already there.
  for (int frame = 2; frame <= 29; ++frame) ShotTestGroup(level, group);
  EXPECT_EQ(group.alpha[1], 0);
  ShotTestGroup(level, group);
  EXPECT_EQ(group.alpha[1], 0) << "never below 0, as 255 is a multiple of 3";
}

TEST_F(GroupRules, ATwoHitObjectStruckByTwoSlotsInOneFrameIsWreckedWithBothPoints) {
  const GroupSpec cruisers = {.kind = Template::TwoHitObject,
                              .sprite = CruiserArmouredSprite,
                              .damagedSprite = CruiserSprite,
                              .wreckSprite = CruiserWreckSprite,
                              .points = 2,
                              .secondPoints = {6, 15, 15},
                              .damagedSpeed = 5,
                              .hitSound = StrikeSound::Armour};
  ObjectGroup group = Group(cruisers, 1);
  Place(group, 1, 300, 200);
  PlaceShot(1, 310, 210);
  PlaceShot(2, 312, 215);
  const auto log = Logged([&] { ShotTestGroup(level, group); });
  EXPECT_EQ(group.state[1], 2);
  // The first hit, by slot 1, earns points 2, and the second hit, by slot 2, earns 15 from
  // secondPoints; state 2 marks the wreck.
  EXPECT_EQ(level.state.score, 2 + 15) << "the second hit by slot 2 is worth its own points";
  EXPECT_EQ(group.alpha[1], 249) << "fading in the damaged passes of slots 2 and 3";
  // One sound for each of the two hits, in the order of the hits.
  EXPECT_EQ(Entries(log, "SoundPlay"), (std::vector<std::string>{"SoundPlay 9", "SoundPlay 2"}));
  // A wreck stands still; a damaged member drifts at its own speed.
  group.state[1] = 1;
  MoveMember(level, group, 1);
  // Damaged, in state 1: 300 − damagedSpeed 5.
  EXPECT_EQ(group.x[1], 295);
  group.state[1] = 2;
  MoveMember(level, group, 1);
  // Wrecked, in state 2: x stays 295.
  EXPECT_EQ(group.x[1], 295);
}

TEST_F(GroupRules, AnHpObjectTakesHitsDownToItsThresholdAndThenLetsShotsPass) {
  const GroupSpec capsules = {.kind = Template::HpObject,
                              .sprite = CapsuleSprite,
                              .wreckSprite = CapsuleEmptySprite,
                              .points = 2,
                              .startHp = 25,
                              .threshold = 22,
                              .wreckLook = WreckLook::Opaque,
                              .fade = Fade::Never,
                              .hitSound = StrikeSound::Capsule};
  ObjectGroup group = Group(capsules, 1);
  Place(group, 1, 300, 200);
  int hits = 0;
  for (int shot = 0; shot < 6; ++shot) {
    PlaceShot(1, 310, 210);
    ShotPass(level, group, 1);
    // A hit parks the shot at 807, so its x counts the hits.
    if (level.weapon.slots[1].x == 807) ++hits;
  }
  EXPECT_EQ(hits, 4);
  // 25 − 4: hits land at hp 25, 24, 23 and 22. Once hp is below the threshold 22, the last two
  // shots pass.
  EXPECT_EQ(group.hp[1], 21);
  EXPECT_EQ(DrawnSprite(group, 1), CapsuleEmptySprite);
  EXPECT_FALSE(IsHarmful(group, 1));
  // Four hits at 2 points each.
  EXPECT_EQ(level.state.score, 8);
}

TEST_F(GroupRules, AnHpObjectOfTwoStagesIsHitInBothButHurtsAndFadesInItsOwnStageOnly) {
  const GroupSpec cores = {.kind = Template::HpObject,
                           .sprite = CruiserArmouredSprite,
                           .damagedSprite = CruiserSprite,
                           .points = 50,
                           .secondPoints = SamePoints(100),
                           .startHp = 23,
                           .threshold = 22,
                           .secondStageFloor = 19,
                           .bodyAtAlpha = true,
                           .hitSound = StrikeSound::None,
                           .lastHitSound = StrikeSound::None};
  ObjectGroup group = Group(cores, 1);
  Place(group, 1, 45, 265);  // on the ship
  group.alpha[1] = 40;       // fading in
  PlaceShot(1, 55, 275);
  ShotTestGroup(level, group);
  EXPECT_EQ(group.hp[1], 22);
  EXPECT_EQ(group.alpha[1], 40) << "a first-stage hit neither lights nor fades the member";

  // Slot 1 takes the last first-stage point, slot 2 the first second-stage one.
  PlaceShot(1, 55, 275);
  PlaceShot(2, 57, 280);
  ShotTestGroup(level, group);
  EXPECT_EQ(group.hp[1], 20);
  // The first-stage hits at hp 23 and 22 earn 50 each; slot 2's hit at hp 21 earns the second
  // stage's 100.
  EXPECT_EQ(level.state.score, 50 + 50 + 100);
  EXPECT_EQ(group.alpha[1], 249) << "lit by the second-stage hit, then faded by slots 2 and 3";
  EXPECT_EQ(DrawnSprite(group, 1), CruiserSprite);
  EXPECT_TRUE(IsLive(group, 1));
  EXPECT_FALSE(IsHarmful(group, 1)) << "the second stage no longer hurts";
  level.state.shipEnergy = 200;
  ShipTest(level, group);
  // ShipTest skips the member although it still lies on the ship.
  EXPECT_EQ(level.state.shipEnergy, 200);

  PlaceShot(3, 55, 275);
  ShotTestGroup(level, group);
  EXPECT_EQ(group.hp[1], 19);
  // Slots 1 and 2, both parked, fade 249 to 243; slot 3's hit lights it to 255, and its own pass
  // fades it to 252.
  EXPECT_EQ(group.alpha[1], 252) << "lit again by slot 3's hit";
  EXPECT_EQ(DrawnSprite(group, 1), ExplosionSprite) << "at the floor the member is a wreck";
  PlaceShot(1, 55, 275);
  ShotTestGroup(level, group);
  EXPECT_EQ(group.hp[1], 19) << "shots pass the wreck";
  // Three fade passes give 252 − 9; the wreck takes no hit, so nothing lights it.
  EXPECT_EQ(group.alpha[1], 243);
}

TEST_F(GroupRules, GroupsPlacedInTurnDrawMemberByMemberAndColumnsStandOnTheirPaths) {
  constexpr Range Anywhere = {0, 1000};
  ObjectGroup pairs = Group({.start = Scattered(Anywhere, Anywhere)}, 2);
  ObjectGroup row = Group({.start = Scattered(Anywhere, Exactly(7))}, 3);
  HeadlessPlatform twin{12345};  // the same seed as the level's platform
  PlaceInTurn(level, {&pairs, &row});
  auto next = [&] { return twin.RandomRange(Anywhere.minimum, Anywhere.maximum); };
  // Draws go member by member across the groups: pairs 1 x and y, row 1 x, pairs 2 x and y, row 2
  // x, then row 3 x alone. Exactly(7) takes no draw; if it did, every later value would shift.
  for (int i = 1; i <= 3; ++i) {
    if (i <= 2) {
      EXPECT_EQ(pairs.x[i], next()) << i;
      EXPECT_EQ(pairs.y[i], next()) << i;
    }
    EXPECT_EQ(row.x[i], next()) << i;
    EXPECT_EQ(row.y[i], 7);
  }

  const Path wobble = {
      .kind = PathKind::WobbleColumn, .f = Trig::Cos, .m = Single(0.1f), .amplitude = 27};
  ObjectGroup column = Group({.start = OnPathAt(905), .path = wobble});
  PlaceMembers(level, column);
  EXPECT_EQ(column.x[3], 905);
  // Member 3 stands at x 905, with y from PathY for index 3 and last argument 0.
  EXPECT_EQ(column.y[3], PathY(wobble, 905, 3, 0));
}

TEST_F(GroupRules, EveryMemberTouchingTheShipIsOneHitUnlessTestedTogetherByIndex) {
  const GroupSpec rocks = {.kind = Template::Obstacle, .sprite = AsteroidLargeSprite};
  ObjectGroup first = Group(rocks, 4);
  ObjectGroup second = Group(rocks, 4);
  for (int i = 1; i <= 4; ++i) {
    // x 2000 keeps the unused members off the ship.
    Place(first, i, 2000, 0);
    Place(second, i, 2000, 0);
  }
  Place(first, 3, 50, 270);
  Place(second, 3, 60, 280);
  Place(second, 4, 45, 265);
  level.state.shipEnergy = 200;

  ShipTest(level, first);
  ShipTest(level, second);
  // Member 3 of the first group and members 3 and 4 of the second make three overlaps at 8 each.
  EXPECT_EQ(level.state.shipEnergy, 200 - 3 * 8) << "each group alone: three hits";

  level.state.shipEnergy = 200;
  // Tested together, each index from 1 to 4 is one test over both groups with damage 7, so index 3
  // touching in both still costs once.
  const auto log = Logged([&] { ShipTestTogether(level, {&first, &second}, 1, 4, 7); });
  EXPECT_EQ(level.state.shipEnergy, 200 - 2 * 7) << "member 3 of both once, member 4 once";
  EXPECT_EQ(level.hud.shipHitFlag, 1);
  EXPECT_EQ(Entries(log, "SoundPlay 5").size(), 2u) << "every hit restarts the crash";
}

// A level that tests a group together with longer ones past its last
// member is written wrong: it stops at once rather than read beyond it.
using GroupRulesDeathTest = GroupRules;
TEST_F(GroupRulesDeathTest, GroupsTestedTogetherMustEachHaveTheLastIndexTested) {
  // The threadsafe style runs each death test in a freshly started copy of the test binary, which
  // runs the test again up to the statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const GroupSpec rocks = {.kind = Template::Obstacle, .sprite = AsteroidLargeSprite};
  ObjectGroup four = Group(rocks, 4);
  ObjectGroup three = Group(rocks, 3);
  for (int i = 1; i <= 4; ++i) Place(four, i, 2000, 0);
  for (int i = 1; i <= 3; ++i) Place(three, i, 2000, 0);
  Place(three, 3, 50, 270);
  level.state.shipEnergy = 200;
  EXPECT_DEATH(ShipTestTogether(level, {&four, &three}, 1, 4, 7),
               "a group of 3 members tested up to member 4");
  // The order of the groups does not matter: the shorter group fails either way.
  EXPECT_DEATH(ShipTestTogether(level, {&three, &four}, 1, 4, 7), "member 4");
  ShipTestTogether(level, {&four, &three}, 1, 3, 7);
  // Only member 3 of the three-member group touches, so there is one hit of 7.
  EXPECT_EQ(level.state.shipEnergy, 200 - 7) << "up to the shorter group's last member";
}

TEST_F(GroupRules, DestroyedMembersNeitherHurtNorCanBeHitButKeepFlyingTheirPath) {
  ObjectGroup group = Group({.sprite = WhiteFighterSprite,
                             .step = Drift(3),
                             .path = {.kind = PathKind::WobbleColumn,
                                      .f = Trig::Sin,
                                      .m = Single(0.1f),
                                      .amplitude = 19}},
                            2);
  Place(group, 1, 45, 265);
  group.state[1] = 1;
  level.state.shipEnergy = 200;
  ShipTest(level, group);
  EXPECT_EQ(level.state.shipEnergy, 200);
  MoveGroup(level, group);
  // Drift(3) moves the destroyed member as well: 45 − 3.
  EXPECT_EQ(group.x[1], 42);
  // WobbleColumn sets y to 19 sin(m x) + 100 i − 74 at the new x. Member 2, never placed, went
  // from x 0 to −3.
  EXPECT_EQ(group.y[1], Round(std::sin(42 * Single(0.1f)) * 19 + 100.0 * 1 - 74));
  EXPECT_EQ(group.y[2], Round(std::sin(-3 * Single(0.1f)) * 19 + 100.0 * 2 - 74));
}

TEST_F(GroupRules, WindowsGateEachStepOnItsOwn) {
  ObjectGroup group =
      Group({.sprite = WhiteFighterSprite, .windows = Gated({100, 200}), .step = Drift(2)}, 1);
  Place(group, 1, 45, 265);
  level.state.shipEnergy = 200;
  for (const std::int32_t clock : {100, 200}) {
    level.clock = clock;
    MoveGroup(level, group);
    ShipTest(level, group);
  }
  // At clock 100 and 200, the window's own bounds, the member neither moved nor touched, so the
  // window is open only strictly between them.
  EXPECT_EQ(group.x[1], 45);
  EXPECT_EQ(level.state.shipEnergy, 200);
  level.clock = 101;
  MoveGroup(level, group);
  ShipTest(level, group);
  EXPECT_EQ(group.x[1], 43);
  // At clock 101 both steps run: two pixels left and one hit of 8.
  EXPECT_EQ(level.state.shipEnergy, 192);
}

}  // namespace
}  // namespace vantrell::testing
