// Earth: the schedule and its four windows per group, placing at the top of
// the frame (also while paused), the changes that act in their own frame,
// the junk on log curves, the TripleShot, the upgrade, the ship tests, the
// hand-over to Mars, and a whole flight.
#include "levels/earth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>
#include <set>

#include "levels/levels.h"
#include "platform/forwarding_platform.h"
#include "platform/keys.h"
#include "tests/levels/level_fixture.h"

namespace vantrell::testing {
namespace {

// Registered as the Mars screen by the fixture; returning EndProgram ends any run that hands over
// to it.
ScreenId StubScreen(Game&) {
  return ScreenId::EndProgram;
}

using enum EarthRules::Label;

class Earth : public LevelFixture {
 protected:
  // A game that has come this far carries its lives and score.
  Earth() {
    // Once Mars is mapped, a run that finishes Earth returns ScreenId::LevelMars, which the
    // hand-over tests check.
    screens[ScreenId::LevelMars] = StubScreen;
    state.lives = 5;
    state.score = 1000;
  }

  // The rules that most tests enter or fly; tests that need several fresh starts build their own
  // EarthRules instead.
  EarthRules earth;

  // Keeps every group far to the right, where nothing touches the ship.
  static void ClearTheSky(EarthRules& rules) {
    for (ObjectGroup& group : rules.groups) {
      // Members are numbered from 1 to count.
      for (int i = 1; i <= group.count; ++i) group.x[i] = 5000;
    }
  }
};

TEST_F(Earth, GroupsAndTheirScheduleAreAsTheTablesGiveThem) {
  struct Row {
    const char* name;
    EarthRules::Label group;
    Template kind;
    int sprite, count, points, damage, speed;
    Range tick;
    // Lengths of the draw, move, shot and ship windows after the tick.
    std::int32_t draw, move, shot, ship;
  };
  constexpr auto Craft = Template::OneHitObject;
  constexpr auto Obstacle = Template::Obstacle;
  // Marks rows whose members step by the shared formationSpeed instead of a fixed speed of their
  // own.
  constexpr int Shared = -1;  // FormationSpeed
  // clang-format off
  const Row rows[] = {
      {"G1",  G1,  Craft,    SlimFighterSprite,       6, 15, 8, Shared, {100, 100},   1000, 1000, 1000, 1000},
      {"G2",  G2,  Craft,    SlimFighterSprite,       6, 15, 8, Shared, {420, 420},   1000, 1000, 1000, 1000},
      {"G3",  G3,  Craft,    WhiteFighterSprite,     30, 17, 8, Shared, {909, 909},   1000, 1000, 1000, 1000},
      {"G5",  G5,  Obstacle, AppleCoreSprite,        10,  0, 8, Shared, {1500, 1500}, 1000, 1000,    0, 1000},
      {"G6",  G6,  Obstacle, GarbageBagSprite,       10,  0, 8, Shared, {1700, 1700}, 1000, 1000,    0, 1000},
      {"G7",  G7,  Obstacle, BottleSprite,           10,  0, 8, Shared, {1900, 1900}, 1000, 1000,    0, 1000},
      {"G8",  G8,  Obstacle, CanSprite,              10,  0, 8, Shared, {2100, 2100}, 1000, 1000,    0, 1000},
      {"G9",  G9,  Obstacle, PaintPotSprite,         10,  0, 8, Shared, {2300, 2300}, 1000, 1000,    0, 1000},
      {"G10", G10, Obstacle, ValvePipeSprite,        10,  0, 8, Shared, {2500, 2500}, 1000, 1000,    0, 1000},
      {"G11", G11, Obstacle, NewspaperBundleSprite,  10,  0, 8, Shared, {2700, 2700}, 1000, 1000,    0, 1000},
      {"G12", G12, Obstacle, AppleCoreSprite,        11,  0, 8, 3,      {1550, 2500}, 1000, 3000,    0, 1000},
      {"G13", G13, Obstacle, CanSprite,               5,  0, 8, 3,      {1500, 2800}, 1000, 3000,    0, 1000},
      {"G14", G14, Obstacle, PaintPotSprite,          2,  0, 8, 3,      {1400, 2700}, 1000, 3000,    0, 1000},
      {"G25", G25, Obstacle, BarrelSprite,            6,  0, 8, 3,      {1450, 3100}, 1000, 3000,    0, 1000},
      {"G15", G15, Obstacle, WheelieBinSprite,        1,  0, 8, 3,      {2400, 2998}, 1000, 3000,    0, 1000},
      {"G16", G16, Craft,    SatelliteSprite,         4, 19, 8, 4,      {3780, 3780}, 1000, 3000, 3000, 1000},
      {"G17", G17, Craft,    WingFighterLargeSprite,  4, 19, 8, 4,      {4000, 4000}, 1000, 3000, 3000, 1000},
      {"G18", G18, Craft,    WingFighterSprite,       4, 21, 8, 4,      {4220, 4220}, 1000, 3000, 3000, 1000},
      {"G19", G19, Obstacle, RedBeamSprite,         140,  0, 5, 10,     {4505, 4505},  550,  550,    0,  550},
      {"G20", G20, Craft,    WingFighterSprite,       4, 20, 8, 3,      {4805, 4805}, 1000,  900,  900, 1000},
      {"G21", G21, Craft,    WingFighterSprite,       4, 15, 8, 3,      {4920, 4920}, 1000,  900,  900, 1000},
      {"G22", G22, Craft,    WingFighterSprite,       4, 15, 8, 3,      {5035, 5035}, 1000,  900,  900, 1000},
      {"G23", G23, Craft,    WingFighterSprite,       4, 18, 8, 3,      {5150, 5150}, 1000,  900,  900, 1000},
      {"G24", G24, Craft,    WingFighterSprite,       4, 18, 8, 3,      {5300, 5300}, 1000,  900,  900, 1000},
      // Drawn, moved and ship-tested while 2600 < clock < 3500, never shot-tested.
      {"Flags", Flags, Obstacle, FlagSprite,          4,  0, 8, 2,      {2600, 2600},  900,  900,    0,  900},
  };
  // clang-format on
  Level level(game, LevelColumn(3));
  // Enter sets up every group and draws each start tick from its range.
  earth.Enter(level);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ObjectGroup& group = earth[row.group];
    EXPECT_EQ(group.spec.kind, row.kind);
    EXPECT_EQ(group.spec.sprite, row.sprite);
    EXPECT_EQ(group.count, row.count);
    EXPECT_EQ(group.spec.points, row.points);
    EXPECT_EQ(group.Damage(level), row.damage);
    // A shared-speed group points at earth.formationSpeed, so one change there retimes every such
    // group at once.
    if (row.speed == Shared) {
      EXPECT_EQ(group.spec.step.kind, StepKind::Variable);
      EXPECT_EQ(group.speedVariable, &earth.formationSpeed);
    } else {
      EXPECT_EQ(group.spec.step.speed, row.speed);
    }
    // Each window opens at the start tick and closes at t plus its length; for example, G16 at
    // 3780 with a ship window of 1000 is ship-tested until 4780.
    const std::int32_t t = earth.StartTick(row.group);
    EXPECT_TRUE(Within(t, row.tick));
    const std::pair<Window, std::int32_t> windows[] = {{group.windows.draw, row.draw},
                                                       {group.windows.move, row.move},
                                                       {group.windows.shot, row.shot},
                                                       {group.windows.ship, row.ship}};
    for (const auto& [window, length] : windows) {
      EXPECT_EQ(window.after, t);
      EXPECT_EQ(window.before, t + length);
    }
  }
  // Enter leaves the shared formation speed at 2 until a tick changes it.
  EXPECT_EQ(earth.formationSpeed, 2);
  // The wing fours wait at entry, alive, 9 px apart.
  EXPECT_EQ(earth[G20].x[1], 1159);
  EXPECT_EQ(earth[G24].x[4], 1186);
  EXPECT_EQ(earth[G22].y[3], 0);
  // The flags are placed at entry.
  for (int i = 1; i <= earth[Flags].count; ++i) {
    EXPECT_TRUE(Within(earth[Flags].x[i], {850, 1500}));
    EXPECT_TRUE(Within(earth[Flags].y[i], {20, 572}));
  }
}

// Where a group's members are put: x from a range plus dx i, and, where a
// place gives one, y from a range plus dy i.
struct Place {
  Range x;
  // Left empty, y is not checked, which suits groups whose y comes from their path.
  std::optional<Range> y = std::nullopt;
  int dx = 0;
  int dy = 0;
};
constexpr Place XOnly(Range x) {
  return {x};
}
constexpr Place Area(Range x, Range y) {
  return {x, y};
}
// Exact start values x0 and y0 plus fixed steps; ColumnPlace puts member i at y -127 + 157 i, so
// member 1 is at 30 and member 4 at 501.
constexpr Place Line(std::int32_t x0, int dx, std::int32_t y0, int dy) {
  return {Exactly(x0), Exactly(y0), dx, dy};
}

// AtTick groups are placed when their start tick's frame begins; AtEntry groups are placed by
// Enter and left alone by their tick.
enum class Placed { AtTick, AtEntry };
// Marks a speed that the row's tick leaves unchanged.
constexpr std::optional<int> Kept = std::nullopt;

// The schedule as written: each group's start tick or range, when and where
// its members are put, and the StarBoost and FormationSpeed its tick sets.
struct ScheduleRow {
  const char* name;
  EarthRules::Label label;
  Range tick;
  Placed placed;
  Place place;
  // Kept here means the star boost that was in force before the tick stays.
  std::optional<int> starBoost;
  std::optional<int> formationSpeed;
};
constexpr Place SlimPlace = XOnly({800, 1000});
// x only, because a log curve derives y from x.
constexpr Place LogJunkPlace = XOnly({800, 2000});
constexpr Place JunkPlace = Area({800, 3000}, {25, 580});
constexpr Place ColumnPlace = Line(1000, 0, -127, 157);
constexpr Place WingPlace = Line(1150, 9, 0, 0);
constexpr Placed AtTick = Placed::AtTick;
constexpr Placed AtEntry = Placed::AtEntry;
// clang-format off
constexpr ScheduleRow Schedule[] = {
    {"G1",    G1,    {100, 100},   AtTick,  SlimPlace,                           Kept, Kept},
    {"G2",    G2,    {420, 420},   AtTick,  SlimPlace,                           Kept, Kept},
    {"G3",    G3,    {909, 909},   AtTick,  Area({801, 2000}, {30, 570}),        3,    3},
    {"G5",    G5,    {1500, 1500}, AtTick,  LogJunkPlace,                        4,    2},
    {"G6",    G6,    {1700, 1700}, AtTick,  LogJunkPlace,                        4,    2},
    {"G7",    G7,    {1900, 1900}, AtTick,  LogJunkPlace,                        4,    2},
    {"G8",    G8,    {2100, 2100}, AtTick,  LogJunkPlace,                        4,    2},
    {"G9",    G9,    {2300, 2300}, AtTick,  LogJunkPlace,                        4,    2},
    {"G10",   G10,   {2500, 2500}, AtTick,  LogJunkPlace,                        4,    2},
    {"G11",   G11,   {2700, 2700}, AtTick,  LogJunkPlace,                        4,    2},
    {"G12",   G12,   {1550, 2500}, AtTick,  JunkPlace,                           Kept, Kept},
    {"G13",   G13,   {1500, 2800}, AtTick,  JunkPlace,                           Kept, Kept},
    {"G14",   G14,   {1400, 2700}, AtTick,  JunkPlace,                           Kept, Kept},
    {"G25",   G25,   {1450, 3100}, AtTick,  Area({1450, 3100}, {40, 580}),       Kept, Kept},
    {"G15",   G15,   {2400, 2998}, AtTick,  Area({2700, 2998}, {72, 555}),       Kept, Kept},
    {"G16",   G16,   {3780, 3780}, AtTick,  ColumnPlace,                         5,    Kept},
    {"G17",   G17,   {4000, 4000}, AtTick,  ColumnPlace,                         5,    Kept},
    {"G18",   G18,   {4220, 4220}, AtTick,  ColumnPlace,                         5,    Kept},
    {"G19",   G19,   {4505, 4505}, AtTick,  Area({800, 4200}, {20, 570}),        1,    Kept},
    {"G20",   G20,   {4805, 4805}, AtEntry, WingPlace,                           5,    Kept},
    {"G21",   G21,   {4920, 4920}, AtEntry, WingPlace,                           Kept, Kept},
    {"G22",   G22,   {5035, 5035}, AtEntry, WingPlace,                           Kept, Kept},
    {"G23",   G23,   {5150, 5150}, AtEntry, WingPlace,                           Kept, Kept},
    {"G24",   G24,   {5300, 5300}, AtEntry, WingPlace,                           Kept, Kept},
    // No tick places the flags: their window opens after 2600.
    {"Flags", Flags, {2600, 2600}, AtEntry, Area({850, 1500}, {20, 572}),        Kept, Kept},
};
// clang-format on
static_assert(std::size(Schedule) == EarthRules::GroupCount);

// The groups that fly at FormationSpeed.
constexpr EarthRules::Label InFormation[] = {G1, G2, G3, G5, G6, G7, G8, G9, G10, G11};

// Every member stands within its group's place.
::testing::AssertionResult StandsWithin(const ObjectGroup& group, const Place& place) {
  // dx i and dy i are taken off first, so a Line place demands exactly x0 + dx i and y0 + dy i.
  // Only the first member out of place is reported.
  for (int i = 1; i <= group.count; ++i) {
    if (!Within(group.x[i] - place.dx * i, place.x))
      return ::testing::AssertionFailure()
             << "member " << i << " x: " << Within(group.x[i] - place.dx * i, place.x).message();
    if (place.y && !Within(group.y[i] - place.dy * i, *place.y))
      return ::testing::AssertionFailure()
             << "member " << i << " y: " << Within(group.y[i] - place.dy * i, *place.y).message();
  }
  return ::testing::AssertionSuccess();
}

// A source of chance whose every draw is one end of its range, so that what
// was drawn shows the range it came from, whatever the order of the draws.
enum class End { Lowest, Highest };
// Forwards every call to the inner platform except RandomRange, which answers one end of the
// range.
class RangeEnds final : public ForwardingPlatform {
 public:
  RangeEnds(Platform& inner, End end) : ForwardingPlatform(inner), end_(end) {}
  int RandomRange(int minimum, int maximum) override {
    return end_ == End::Lowest ? minimum : maximum;
  }

 private:
  End end_;
};
// Collapses a range to the chosen end, so the check demands that exact value.
constexpr Range EndOf(Range range, End end) {
  return Exactly(end == End::Lowest ? range.minimum : range.maximum);
}
// dx, dy and a missing y carry over unchanged.
constexpr Place EndOf(const Place& place, End end) {
  return {EndOf(place.x, end), place.y ? std::optional(EndOf(*place.y, end)) : std::nullopt,
          place.dx, place.dy};
}

TEST_F(Earth, EveryGroupStartsOnATickFromItsRangeAndStandsWithinItsPlace) {
  for (End end : {End::Lowest, End::Highest}) {
    SCOPED_TRACE(end == End::Lowest ? "lowest draws" : "highest draws");
    RangeEnds ends(platform, end);
    // A separate Game over RangeEnds that shares the fixture's state and screens, so only the
    // random draws differ.
    Game endsGame{ends, state, screens};
    Level level(endsGame, LevelColumn(3));
    EarthRules rules;
    rules.Enter(level);
    for (const ScheduleRow& row : Schedule) {
      SCOPED_TRACE(row.name);
      const std::int32_t t = rules.StartTick(row.label);
      EXPECT_TRUE(Within(t, EndOf(row.tick, end)));
      if (row.placed == AtTick) {
        // Setting the clock to t and running AtFrameStart places the group as its own frame would.
        level.clock = t;
        rules.AtFrameStart(level);
      }
      // For AtEntry rows, this checks what Enter left.
      EXPECT_TRUE(StandsWithin(rules[row.label], EndOf(row.place, end)));
    }
  }
}

// Each group's tick alone, flown from two frames before it: the group is put
// at its place in the tick's own frame (or was waiting since entry), the
// stars move at the StarBoost it sets from that frame on, and the formation
// at the FormationSpeed it sets from the next.
TEST_F(Earth, EachStartTickPlacesItsGroupAndSetsTheSpeedsOfTheStarsAndTheFormation) {
  // An x no placement can produce, so any member still holding it was not placed.
  constexpr std::int32_t Unplaced = -7777;
  // Speeds that no tick sets, so that one a tick keeps shows.
  constexpr int BoostBefore = 7;
  constexpr int FormationBefore = 9;
  constexpr int BlueStarSpeed = 3;  // layer 1, before the StarBoost
  constexpr std::int32_t StarX = 500;
  for (const ScheduleRow& row : Schedule) {
    SCOPED_TRACE(row.name);
    EarthRules rules;
    ObjectGroup& group = rules[row.label];
    std::int32_t t = 0;
    std::optional<ObjectGroup> atTick;
    int boost = 0, formation = 0, starStep = 0, memberStep = 0;
    std::int32_t memberX = 0;
    RunFrames(
        3, rules,
        [&](Level& level, int frame) {
          ShipOutOfReach(level);
          Star& star = level.stars.At(1, 1);
          if (frame == 1) {
            t = rules.StartTick(row.label);
            // Only this row's tick can act, because every other tick is moved to 0.
            for (std::int32_t& tick : rules.schedule) {
              if (&tick != &rules.schedule[row.label]) tick = 0;  // never comes
            }
            // With the clock two frames before the tick, the tick falls inside the five frames
            // flown.
            level.clock = t - 2;
          } else if (level.clock == t - 1) {
            // Every member is marked unplaced and Damaged, and both speeds are set to values no
            // tick sets, so whatever the tick does shows up.
            for (int i = 1; i <= group.count; ++i) {
              group.x[i] = Unplaced;
              group.state[i] = Damaged;
            }
            level.stars.boost = BoostBefore;
            rules.formationSpeed = FormationBefore;
          } else if (level.clock == t) {
            // At clock t the group is seen as the tick's frame start left it; the star is reset to
            // 500 so that this frame's step can be measured.
            atTick.emplace(group);
            boost = level.stars.boost;
            formation = rules.formationSpeed;
            star.x = StarX;
          } else if (level.clock == t + 1) {
            // starStep is the star's move in frame t, and memberX is the baseline for measuring
            // frame t + 1.
            starStep = StarX - star.x;
            memberX = group.x[1];
          } else if (level.clock == t + 2) {
            // The member step is measured over frame t + 1, because a new formation speed acts
            // only from the frame after the tick.
            memberStep = memberX - group.x[1];
          }
        },
        5);
    ASSERT_TRUE(atTick.has_value());
    const auto members = std::views::iota(1, atTick->count + 1);
    const bool placed =
        std::ranges::none_of(members, [&](int i) { return atTick->x[i] == Unplaced; });
    if (row.placed == AtTick) {
      EXPECT_TRUE(placed);
      EXPECT_TRUE(StandsWithin(*atTick, row.place));
      // Craft that were Damaged before the tick must be Intact again once placed.
      if (atTick->spec.kind == Template::OneHitObject) {
        EXPECT_TRUE(std::ranges::all_of(members, [&](int i) { return atTick->state[i] == Intact; }))
            << "craft fly again";
      }
    } else {
      EXPECT_FALSE(placed) << "waiting since entry, not placed again";
    }
    const int expectedBoost = row.starBoost.value_or(BoostBefore);
    const int expectedFormation = row.formationSpeed.value_or(FormationBefore);
    EXPECT_EQ(boost, expectedBoost);
    // For example, G3 sets boost 3, so the layer-1 star steps 3 + 3 = 6 from its tick on.
    EXPECT_EQ(starStep, BlueStarSpeed + expectedBoost);
    EXPECT_EQ(formation, expectedFormation);
    // Only formation groups step by formationSpeed; the others keep speeds of their own.
    if (std::ranges::find(InFormation, row.label) != std::end(InFormation)) {
      EXPECT_EQ(memberStep, expectedFormation);
    }
  }
}

// The curves of the junk streams and the wobble of the slim columns; the
// wing fours' paths member by member; every other group keeps its height.
TEST_F(Earth, EveryGroupFliesThePathItsRowGives) {
  const std::pair<EarthRules::Label, double> junkCurves[] = {
      {G5, 150}, {G6, 100}, {G7, 77}, {G8, 39}, {G9, 176}, {G10, 111}, {G11, 165},
  };
  struct Member {
    Trig f;
    double base;
  };
  struct WingFour {
    EarthRules::Label label;
    Member members[4];
  };
  constexpr Trig Sin = Trig::Sin;
  constexpr Trig Cos = Trig::Cos;
  const WingFour fours[] = {
      {G20, {{Sin, 240}, {Sin, 200}, {Sin, 160}, {Sin, 120}}},
      {G21, {{Sin, 340}, {Sin, 300}, {Cos, 260}, {Sin, 220}}},
      {G22, {{Sin, 440}, {Cos, 400}, {Sin, 360}, {Cos, 320}}},
      {G23, {{Sin, 380}, {Cos, 340}, {Cos, 300}, {Cos, 260}}},
      {G24, {{Sin, 480}, {Sin, 440}, {Sin, 400}, {Cos, 360}}},
  };
  // m and p depend only on the member's index and are the same in all five wing fours.
  const std::pair<float, float> mAndP[4] = {
      {0.015f, 2.4f}, {0.02f, 2.3f}, {0.025f, 2.2f}, {0.03f, 2.1f}};
  Level level(game, LevelColumn(3));
  earth.Enter(level);
  // Collects every label whose path has been checked; every group left over must have no path at
  // all.
  std::set<EarthRules::Label> onAPath = {G1, G2};
  for (EarthRules::Label slim : onAPath) {
    SCOPED_TRACE(slim);
    const Path& path = earth[slim].PathOf(1);
    EXPECT_EQ(path.kind, PathKind::WobbleColumn);
    EXPECT_EQ(path.f, Trig::Sin);
    // The expected value is 0.1f widened to double, that is, the float value rather than 0.1.
    EXPECT_EQ(path.m, static_cast<double>(0.1f));
    EXPECT_EQ(path.amplitude, 19);
  }
  for (const auto& [label, k] : junkCurves) {
    SCOPED_TRACE(label);
    const Path& path = earth[label].PathOf(1);
    EXPECT_EQ(path.kind, PathKind::LogCurve);
    EXPECT_EQ(path.amplitude, k);
    onAPath.insert(label);
  }
  for (const WingFour& four : fours) {
    SCOPED_TRACE(four.label);
    for (int k = 1; k <= 4; ++k) {
      const Path& path = earth[four.label].PathOf(k);
      EXPECT_EQ(path.kind, PathKind::Wave);
      EXPECT_EQ(path.f, four.members[k - 1].f);
      EXPECT_EQ(path.m, static_cast<double>(mAndP[k - 1].first));
      EXPECT_EQ(path.p, static_cast<double>(mAndP[k - 1].second));
      EXPECT_EQ(path.amplitude, 188);
      EXPECT_EQ(path.base, four.members[k - 1].base);
      EXPECT_FALSE(path.baseFromMember);
    }
    onAPath.insert(four.label);
  }
  // Every label not collected above must have PathKind::None for every member.
  for (int label = 0; label < EarthRules::GroupCount; ++label) {
    if (onAPath.contains(static_cast<EarthRules::Label>(label))) continue;
    SCOPED_TRACE(label);
    const ObjectGroup& group = earth[static_cast<EarthRules::Label>(label)];
    for (int i = 1; i <= group.count; ++i) EXPECT_EQ(group.PathOf(i).kind, PathKind::None);
  }
}

TEST_F(Earth, AGroupIsPlacedAtTheTopOfItsTicksFrameAndFirstDrawnInTheNext) {
  std::map<int, std::size_t> drawnAt;
  std::map<int, std::int32_t> xAt;
  RunFrames(3, earth, [&](Level& level, int frame) {
    // Starting at 98 lets the run reach G1's tick at 100 within a few frames.
    if (frame == 1) level.clock = 98;
    drawnAt[level.clock] = DrawsOf(platform.LastFrame(), SlimFighterSprite).size();
    xAt[level.clock] = earth[G1].x[6];
    if (level.clock == 102) platform.PostEvent(CloseRequestEvent);
  });
  // Before its tick, G1 has not been placed and its x is still 0.
  EXPECT_EQ(xAt[99], 0);
  EXPECT_TRUE(Within(xAt[100], {800, 1000})) << "placed before frame 100 was drawn";
  EXPECT_EQ(drawnAt[100], 0u);
  EXPECT_EQ(drawnAt[101], 6u);
  EXPECT_EQ(xAt[101], xAt[100]) << "the moving window opens after the tick too";
  // From frame 101 on, G1 moves left at the formation speed of 2.
  EXPECT_EQ(xAt[102], xAt[101] - 2);
}

TEST_F(Earth, ChangesOfAStartTickActInItsOwnFrame) {
  std::map<int, std::int32_t> g2X, g3X;
  RunFrames(3, earth, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 906;
    if (frame == 6) level.clock = 1498;
    // The ship is refilled every frame so that it survives from 906 to past 1500.
    state.shipEnergy = FullShipEnergy;
    g2X[level.clock] = earth[G2].x[1];
    g3X[level.clock] = earth[G3].x[1];
    if (frame == 10) platform.PostEvent(CloseRequestEvent);
  });
  // G3's tick at 909 sets the speed to 3, and G5's tick at 1500 sets it back to 2.
  EXPECT_EQ(earth.formationSpeed, 2);
  // Recorded before each frame's move: the step of frame c is c + 1's x minus c's.
  EXPECT_EQ(g2X[909] - g2X[908], -2);
  EXPECT_EQ(g2X[910] - g2X[909], -3) << "G2 speeds up in frame 909";
  EXPECT_EQ(g3X[1501] - g3X[1500], -2) << "G3 slows down in frame 1500";
}

TEST_F(Earth, TheStarsStepSixPixelsInFrame909) {
  std::map<int, std::int32_t> stepAt;
  RunFrames(3, earth, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 907;
    Star& star = level.stars.At(1, 1);
    // Each frame's step is read in the next callback, after the star was put back at 500.
    if (level.clock > 907) stepAt[level.clock - 1] = star.x - 500;
    star.x = 500;
    if (frame == 5) platform.PostEvent(CloseRequestEvent);
  });
  // With boost 0, layer 1 steps 3; G3's tick at 909 sets boost 3, which makes the step 6 from that
  // frame on.
  EXPECT_EQ(stepAt[908], -3);
  EXPECT_EQ(stepAt[909], -6);
  EXPECT_EQ(stepAt[910], -6);
}

TEST_F(Earth, WhilePausedOnItsTickAGroupIsPlacedAgainInEveryFrameAndTheLastPlaceIsTheOneSeen) {
  std::vector<std::vector<std::int32_t>> placesWhilePaused;
  std::vector<HeadlessPlatform::Draw> firstDrawn;
  std::vector<std::int32_t> lastPlaces;
  RunFrames(3, earth, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 99;
    // Releasing every key each frame turns the hold of P into one press, both when pausing on 100
    // and when resuming later.
    platform.ReleaseAll();
    if (frame == 2 || frame == 8) platform.Hold(Key::P);  // pauses on 100, resumes
    // While level.running is 0 the game is paused, yet G1 is placed again every frame.
    if (level.running == 0) {
      placesWhilePaused.emplace_back(earth[G1].x.begin() + 1, earth[G1].x.end());
    }
    if (level.clock == 101 && firstDrawn.empty()) {
      firstDrawn = DrawsOf(platform.LastFrame(), SlimFighterSprite);
      lastPlaces.assign(earth[G1].x.begin() + 1, earth[G1].x.end());
      platform.PostEvent(CloseRequestEvent);
    }
  });
  ASSERT_GE(placesWhilePaused.size(), 4u);
  EXPECT_NE(placesWhilePaused[1], placesWhilePaused[2]) << "new random places every frame";
  ASSERT_EQ(firstDrawn.size(), 6u);
  EXPECT_EQ(lastPlaces, placesWhilePaused.back());
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(firstDrawn[k].x, lastPlaces[k]);
  // The first paused placement was replaced afterwards, so it is not what gets drawn.
  EXPECT_NE(firstDrawn[0].x, placesWhilePaused[0][0]);
}

TEST_F(Earth, JunkOnALogCurveVanishesAtTheLeftEdge) {
  Level level(game, LevelColumn(3));
  earth.Enter(level);
  struct Case {
    std::int32_t x;
    std::int32_t apple;  // G5, k 150
    std::int32_t can;    // G8, k 39
  };
  // These values fit y = k × log10(x), truncated: 150 × log10(800) ≈ 435.4 gives 435, 39 × 2.903
  // gives 113, x = 1 gives 0, and x ≤ 0 gives INT32_MIN.
  const Case cases[] = {
      {800, 435, 113},
      {100, 300, 78},
      {10, 150, 39},
      {1, 0, 0},
      {0, INT32_MIN, INT32_MIN},
      {-1, INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases) {
    for (auto [group, y] : {std::pair{&earth[G5], c.apple}, std::pair{&earth[G8], c.can}}) {
      // The formation speed is added first so that after MoveMember's left step the curve is
      // evaluated at c.x.
      group->x[1] = c.x + earth.formationSpeed;
      MoveMember(level, *group, 1);
      EXPECT_EQ(group->y[1], y) << "x " << c.x;
    }
  }
  // Gone far above the screen: the ship below it is not touched.
  level.clock = 1600;
  ClearTheSky(earth);
  earth[G5].x[1] = level.ship.x;
  earth[G5].y[1] = INT32_MIN;
  state.shipEnergy = FullShipEnergy;
  earth.ShipTests(level);
  EXPECT_EQ(state.shipEnergy, FullShipEnergy);
}

TEST_F(Earth, TheTripleShotsRestAndFireAgainInTheirOwnRhythm) {
  std::map<int, std::vector<int>> firedAt;
  std::map<int, std::set<std::int32_t>> restX;
  std::map<int, std::int32_t> lastX;
  RunFrames(3, earth, [&](Level& level, int frame) {
    ClearTheSky(earth);
    // Space is held throughout, so each slot fires again as soon as its shot turns inactive.
    platform.Hold(Key::Space);
    for (int slot = 1; slot <= 3; ++slot) {
      const ShotSlot& shot = level.weapon.slots[slot];
      // A shot counts as newly fired when it is active and at its starting x, 14 px right of the
      // ship.
      if (shot.active == 1 && shot.x == level.ship.x + 14) {
        // Where it stood until it turned inactive and fired again.
        if (!firedAt[slot].empty()) restX[slot].insert(lastX[slot]);
        firedAt[slot].push_back(level.clock);
      }
      lastX[slot] = shot.x;
    }
    if (frame == 240) platform.PostEvent(CloseRequestEvent);
  });
  struct Expected {
    int slot;
    int period;
    std::int32_t rest;
  };
  // Slot 1 refires every 63 frames after coming to rest at 798; slots 2 and 3 refire every 76
  // frames at 804.
  for (const Expected& e : {Expected{1, 63, 798}, Expected{2, 76, 804}, Expected{3, 76, 804}}) {
    SCOPED_TRACE(e.slot);
    const std::vector<int>& fired = firedAt[e.slot];
    ASSERT_GE(fired.size(), 3u);
    EXPECT_EQ(fired[0], 2) << "fired in the first frame, seen after it";
    for (std::size_t k = 1; k < fired.size(); ++k) EXPECT_EQ(fired[k] - fired[k - 1], e.period);
    EXPECT_EQ(restX[e.slot], std::set<std::int32_t>{e.rest});
  }
}

TEST_F(Earth, TheUpgradeAt1001ComesAfterFiringAndSpeedsTheShipUpFromTheNextFrame) {
  std::map<int, int> stepAt;
  std::map<int, std::int32_t> scoreAt;
  std::int32_t lastX = 0;
  RunFrames(3, earth, [&](Level& level, int frame) {
    if (frame == 1) level.clock = 998;
    ClearTheSky(earth);
    state.shipEnergy = FullShipEnergy;
    // Each step is filed under the previous clock, because it is that frame's move.
    stepAt[level.clock - 1] = std::abs(level.ship.x - lastX);
    lastX = level.ship.x;
    scoreAt[level.clock] = state.score;
    platform.ReleaseAll();
    // Alternating Left and Right keeps the ship near its start while making each step equal to its
    // speed.
    platform.Hold(frame % 2 == 0 ? Key::Right : Key::Left);
    if (frame == 7) platform.PostEvent(CloseRequestEvent);
  });
  // The ship steps 3 px up to frame 1001 and 6 px from 1002.
  EXPECT_EQ(stepAt[1001], 3);
  EXPECT_EQ(stepAt[1002], 6);
  EXPECT_EQ(scoreAt[1002] - scoreAt[1001], 2);
  // Sound 3 plays exactly once, for the upgrade.
  EXPECT_EQ(platform.Count("SoundPlay 3"), 1);
}

TEST_F(Earth, EveryMemberTouchingTheShipIsAHitOfItsGroupsDamage) {
  struct Case {
    const char* name;
    std::int32_t clock;
    std::vector<std::pair<EarthRules::Label, int>> onShip;
    int energyLost;
    int pointsLost;
  };
  // Each touching member costs its group's damage and one point: two G19 bolts cost 5 + 5 energy
  // and 2 points. A flag before its window opens at 2600, or G16 after its ship window closed at
  // 4780, costs nothing.
  const Case cases[] = {
      {"two laser bolts", 4600, {{G19, 1}, {G19, 2}}, 10, 2},
      {"a bottle and a can", 2200, {{G7, 1}, {G8, 1}}, 16, 2},
      {"member 2 of G1 and of G2", 600, {{G1, 2}, {G2, 2}}, 16, 2},
      {"a flag", 3000, {{Flags, 3}}, 8, 1},
      {"a flag before its window", 2500, {{Flags, 3}}, 0, 0},
      {"a satellite after its ship window", 4800, {{G16, 1}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EarthRules rules;
    Level level(game, LevelColumn(3));
    rules.Enter(level);
    level.clock = c.clock;
    // Every other member is kept far away, so only the members listed in the case can touch the
    // ship.
    ClearTheSky(rules);
    for (const auto& [member, i] : c.onShip) {
      rules[member].x[i] = level.ship.x;
      rules[member].y[i] = level.ship.y;
    }
    state.shipEnergy = FullShipEnergy;
    state.score = 100;
    rules.ShipTests(level);
    EXPECT_EQ(state.shipEnergy, FullShipEnergy - c.energyLost);
    EXPECT_EQ(state.score, 100 - c.pointsLost);
  }
}

TEST_F(Earth, ShotsFlyThroughJunkAndHitTheCraftBehindItWhileItsShotWindowIsOpen) {
  Level level(game, LevelColumn(3));
  earth.Enter(level);
  ClearTheSky(earth);
  level.clock = 1600;
  // G5 is junk with a shot window of 0, so a shot at this spot passes it and hits G3 behind it.
  earth[G5].x[1] = earth[G3].x[1] = 400;
  earth[G5].y[1] = earth[G3].y[1] = 300;
  level.weapon.slots[1] = {410, 310, 1};
  earth.ShotTests(level);
  EXPECT_EQ(earth[G3].state[1], 1) << "G3's window is open until 1909";
  // G3 is worth 17 points on top of the fixture's 1000.
  EXPECT_EQ(level.state.score, 1000 + 17);
  // G3's shot window runs from 909 to before 1909, so at 1909 the same shot no longer hits.
  level.clock = 1909;
  earth[G3].x[2] = 400;
  earth[G3].y[2] = 300;
  level.weapon.slots[1] = {410, 310, 1};
  earth.ShotTests(level);
  EXPECT_EQ(earth[G3].state[2], 0) << "closed at 1909";
}

TEST_F(Earth, TheLevelHandsOverToMarsWithItsCheckpoint) {
  std::int32_t lastClock = 0;
  const ScreenId next = RunFrames(3, earth, [&](Level& level, int frame) {
    // Starting at 5845 lets the run reach the end of the level, which comes at 5851.
    if (frame == 1) level.clock = 5845;
    ClearTheSky(earth);
    lastClock = level.clock;
  });
  EXPECT_EQ(next, ScreenId::LevelMars);
  EXPECT_EQ(lastClock, 5851);
  // The hand-over stores 18005 as the journey checkpoint.
  EXPECT_EQ(state.journeyProgress, 18005);
  EXPECT_EQ(platform.Title().substr(0, 31), u" Level 3 - Earth     TopScore: ");
  // Venus's track, in sound slot 15, is stopped exactly once.
  EXPECT_EQ(platform.Count("SoundStop 15"), 1) << "Venus's track";
}

TEST_F(Earth, APilotFliesTheWholeLevelFromVenussEnd) {
  state.score = 6000;
  state.lives = 4;
  // 12155 is the journey progress that a flight from Venus's end brings along.
  state.journeyProgress = 12155;
  Pilot pilot;
  // Every junk stream ends in the top left corner: the pilot keeps a column
  // clear of where the streams close in.
  pilot.homeX = 120;
  // The pilot must arrive at Mars with at least one life left and a higher score than it started
  // with.
  const ScreenId next = FlyWithPilot(LevelEarth, pilot);
  EXPECT_EQ(next, ScreenId::LevelMars);
  EXPECT_EQ(state.journeyProgress, 18005);
  EXPECT_GE(state.lives, 1);
  EXPECT_GT(state.score, 6000);
}

}  // namespace
}  // namespace vantrell::testing
