// Earth. A schedule of start ticks, five of them drawn at entry, places the
// groups at the top of the frame, before anything is drawn and also while
// the game is paused; from its tick on each group keeps four windows of its
// own, for drawing, moving, shot tests and ship tests.
#include "levels/earth.h"

#include <array>
#include <iterator>
#include <optional>

#include "levels/engine/player.h"
#include "levels/levels.h"

namespace vantrell {

// Earth lasts 5850 ticks; the first running frame past them hands over to
// Mars.
constexpr LevelEnding EarthEnding = {
    .length = 5850, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelMars};

namespace {

using enum EarthRules::Label;

constexpr int EarthLevel = 3;

// How long after its start tick each of a group's four windows stays open;
// 0 never opens.
struct WindowLengths {
  std::int32_t draw;
  std::int32_t move;
  std::int32_t shot;
  std::int32_t ship;
};
constexpr WindowLengths CraftWindows = {1000, 1000, 1000, 1000};
constexpr WindowLengths LogJunkWindows = {1000, 1000, 0, 1000};
constexpr WindowLengths JunkWindows = {1000, 3000, 0, 1000};
constexpr WindowLengths ColumnWindows = {1000, 3000, 3000, 1000};
constexpr WindowLengths BarrageWindows = {550, 550, 0, 550};
constexpr WindowLengths WingWindows = {1000, 900, 900, 1000};
// The flags are no part of the schedule: their window, 2600 < clock < 3500,
// counts from a fixed tick. Like the junk they can't be shot.
constexpr WindowLengths FlagWindows = {900, 900, 0, 900};

// Where a group's members are put at its start tick. A place with an x only
// leaves y to the path, which sets it in the group's first moving frame.
constexpr StartPlace WobblePlace = {.x = {800, 1000}};
constexpr StartPlace SwarmPlace = Scattered({801, 2000}, {30, 570});
constexpr StartPlace LogJunkPlace = {.x = {800, 2000}};
constexpr StartPlace JunkPlace = Scattered({800, 3000}, {25, 580});
constexpr StartPlace BarrelPlace = Scattered({1450, 3100}, {40, 580});
constexpr StartPlace BinPlace = Scattered({2700, 2998}, {72, 555});
constexpr StartPlace ColumnPlace = Lined(1000, 0, -127, 157);
constexpr StartPlace BarragePlace = Scattered({800, 4200}, {20, 570});
// The wing fours wait from entry on beside one another.
constexpr StartPlace WingPlace = Lined(1150, 9, 0);
constexpr StartPlace FlagPlace = Scattered({850, 1500}, {20, 572});

constexpr ScheduledUpgrade Upgrades[] = {{1001, {.speedBonus = 3}}};
constexpr int BoltDamage = 5;

// Craft and obstacles; the formation flies at FormationSpeed.
constexpr XStep Formation = {StepKind::Variable};
constexpr Path Wobble = {
    .kind = PathKind::WobbleColumn, .f = Trig::Sin, .m = Single(0.1f), .amplitude = 19};
constexpr GroupSpec Craft(int sprite, int count, StartPlace start, int points, XStep step,
                          Path path = {}) {
  return {.sprite = sprite,
          .count = count,
          .start = start,
          .points = points,
          .step = step,
          .path = path};
}
constexpr GroupSpec LogJunk(int sprite, double k) {
  return {.kind = Template::Obstacle,
          .sprite = sprite,
          .count = 10,
          .start = LogJunkPlace,
          .step = Formation,
          .path = {.kind = PathKind::LogCurve, .amplitude = k}};
}
constexpr GroupSpec Junk(int sprite, int count, StartPlace start = JunkPlace) {
  return {.kind = Template::Obstacle,
          .sprite = sprite,
          .count = count,
          .start = start,
          .step = Drift(3)};
}

constexpr GroupSpec SlimColumn = Craft(SlimFighterSprite, 6, WobblePlace, 15, Formation, Wobble);
constexpr GroupSpec Swarm = Craft(WhiteFighterSprite, 30, SwarmPlace, 17, Formation);
constexpr GroupSpec Column(int sprite, int points) {
  return Craft(sprite, 4, ColumnPlace, points, Drift(4));
}
constexpr GroupSpec Barrage = {.kind = Template::Obstacle,
                               .sprite = RedBeamSprite,
                               .count = 140,
                               .start = BarragePlace,
                               .damage = BoltDamage,
                               .step = Drift(10)};
constexpr int WingSize = 4;
constexpr GroupSpec Wing(int points) {
  return Craft(WingFighterSprite, WingSize, WingPlace, points, Drift(3));
}
constexpr GroupSpec FlagRow = {.kind = Template::Obstacle,
                               .sprite = FlagSprite,
                               .count = 4,
                               .start = FlagPlace,
                               .step = Drift(2)};

enum class Placing {
  AtTick,   // put at their start places at the start tick
  AtEntry,  // waiting since entry: the tick only opens the windows
};
using enum Placing;

// A group: what it is, its start tick, its windows, when it is placed, and
// what its tick changes for the whole level.
struct EarthGroup {
  GroupSpec spec;
  Range tick;
  WindowLengths windows;
  Placing placing = AtTick;
  std::optional<int> starBoost = {};
  std::optional<int> formationSpeed = {};
};

// One row a group, in the order of drawing, moving and placing: what flies,
// its start tick, its windows, when it is placed, and the StarBoost and
// FormationSpeed that its tick sets.
// clang-format off
constexpr EarthGroup EarthGroups[] = {
    {SlimColumn,                          Exactly(100),  CraftWindows},                   // G1
    {SlimColumn,                          Exactly(420),  CraftWindows},                   // G2
    {Swarm,                               Exactly(909),  CraftWindows,   AtTick,  3, 3},  // G3
    {LogJunk(AppleCoreSprite, 150),       Exactly(1500), LogJunkWindows, AtTick,  4, 2},  // G5
    {LogJunk(GarbageBagSprite, 100),      Exactly(1700), LogJunkWindows, AtTick,  4, 2},  // G6
    {LogJunk(BottleSprite, 77),           Exactly(1900), LogJunkWindows, AtTick,  4, 2},  // G7
    {LogJunk(CanSprite, 39),              Exactly(2100), LogJunkWindows, AtTick,  4, 2},  // G8
    {LogJunk(PaintPotSprite, 176),        Exactly(2300), LogJunkWindows, AtTick,  4, 2},  // G9
    {LogJunk(ValvePipeSprite, 111),       Exactly(2500), LogJunkWindows, AtTick,  4, 2},  // G10
    {LogJunk(NewspaperBundleSprite, 165), Exactly(2700), LogJunkWindows, AtTick,  4, 2},  // G11
    {Junk(AppleCoreSprite, 11),           {1550, 2500},  JunkWindows},                    // G12
    {Junk(CanSprite, 5),                  {1500, 2800},  JunkWindows},                    // G13
    {Junk(PaintPotSprite, 2),             {1400, 2700},  JunkWindows},                    // G14
    {Junk(BarrelSprite, 6, BarrelPlace),  {1450, 3100},  JunkWindows},                    // G25
    {Junk(WheelieBinSprite, 1, BinPlace), {2400, 2998},  JunkWindows},                    // G15
    {Column(SatelliteSprite, 19),         Exactly(3780), ColumnWindows,  AtTick,  5},     // G16
    {Column(WingFighterLargeSprite, 19),  Exactly(4000), ColumnWindows,  AtTick,  5},     // G17
    {Column(WingFighterSprite, 21),       Exactly(4220), ColumnWindows,  AtTick,  5},     // G18
    {Barrage,                             Exactly(4505), BarrageWindows, AtTick,  1},     // G19
    {Wing(20),                            Exactly(4805), WingWindows,    AtEntry, 5},     // G20
    {Wing(15),                            Exactly(4920), WingWindows,    AtEntry},        // G21
    {Wing(15),                            Exactly(5035), WingWindows,    AtEntry},        // G22
    {Wing(18),                            Exactly(5150), WingWindows,    AtEntry},        // G23
    {Wing(18),                            Exactly(5300), WingWindows,    AtEntry},        // G24
    {FlagRow,                             Exactly(2600), FlagWindows,    AtEntry},        // Flags
};
// clang-format on
static_assert(std::size(EarthGroups) == EarthRules::GroupCount);

constexpr std::array<GroupSpec, EarthRules::GroupCount> EarthSpecs = [] {
  std::array<GroupSpec, EarthRules::GroupCount> specs{};
  for (std::size_t row = 0; row < specs.size(); ++row) specs[row] = EarthGroups[row].spec;
  return specs;
}();

// Per wing four: the function and base row of each of its members.
struct WingMember {
  Trig f;
  double base;
};
struct WingFour {
  EarthRules::Label label;
  std::array<WingMember, WingSize> members;
};
constexpr Trig Sin = Trig::Sin;
constexpr Trig Cos = Trig::Cos;
constexpr WingFour WingFours[] = {
    {G20, {{{Sin, 240}, {Sin, 200}, {Sin, 160}, {Sin, 120}}}},
    {G21, {{{Sin, 340}, {Sin, 300}, {Cos, 260}, {Sin, 220}}}},
    {G22, {{{Sin, 440}, {Cos, 400}, {Sin, 360}, {Cos, 320}}}},
    {G23, {{{Sin, 380}, {Cos, 340}, {Cos, 300}, {Cos, 260}}}},
    {G24, {{{Sin, 480}, {Sin, 440}, {Sin, 400}, {Cos, 360}}}},
};

// Junk, bolts and flags can't be shot: shots fly through them.
constexpr EarthRules::Label ShotTestOrder[] = {G1, G2, G3, G16, G17, G18, G20, G21, G22, G23, G24};
// Every group alone; the barrels of G25 are tested right after the second
// column, the barrage after the wing fours.
constexpr EarthRules::Label ShipTestOrder[] = {G1,  G2,  G25, G3,  G5,  G6,  G7,   G8,  G9,
                                               G10, G11, G12, G13, G14, G15, G16,  G17, G18,
                                               G20, G21, G22, G23, G24, G19, Flags};

Window Counted(std::int32_t tick, std::int32_t length) {
  return {tick, tick + length};
}

GroupWindows WindowsFrom(std::int32_t tick, const WindowLengths& lengths) {
  return {Counted(tick, lengths.draw), Counted(tick, lengths.move), Counted(tick, lengths.shot),
          Counted(tick, lengths.ship)};
}

// Member by member, x before y; craft fly again.
void Place(Level& level, ObjectGroup& group) {
  PlaceMembers(level, group);
  if (group.spec.kind != Template::OneHitObject) return;
  for (int i = 1; i <= group.count; ++i) group.state[i] = Intact;
}

void GiveWingPaths(ObjectGroup& wing, const WingFour& four) {
  wing.memberPaths.assign(static_cast<std::size_t>(WingSize) + 1, Path{});
  for (int i = 1; i <= WingSize; ++i) {
    const WingMember& member = four.members[static_cast<std::size_t>(i - 1)];
    wing.memberPaths[static_cast<std::size_t>(i)] = WingFourPath(i, member.f, member.base);
  }
}

}  // namespace

EarthRules::EarthRules() : GroupTableRules(EarthSpecs) {
  for (ObjectGroup& group : groups) {
    if (group.spec.step.kind == StepKind::Variable) group.speedVariable = &formationSpeed;
  }
}

// The start ticks first, the random ones in table order; then the groups
// that wait from entry on: the wing fours, which only wait for their ticks,
// and the flags.
void EarthRules::Enter(Level& level) {
  for (std::size_t row = 0; row < std::size(EarthGroups); ++row) {
    schedule[row] = RandomIn(level.platform, EarthGroups[row].tick);
    groups[row].windows = WindowsFrom(schedule[row], EarthGroups[row].windows);
  }
  for (std::size_t row = 0; row < std::size(EarthGroups); ++row) {
    if (EarthGroups[row].placing == AtEntry) Place(level, groups[row]);
  }
  for (const WingFour& four : WingFours) GiveWingPaths((*this)[four.label], four);
}

// Runs in paused frames too: a group whose tick it is gets placed again in
// every paused frame, and only the last place is ever seen. A new StarBoost
// acts on this frame's star move already.
void EarthRules::AtFrameStart(Level& level) {
  for (std::size_t row = 0; row < std::size(EarthGroups); ++row) {
    const EarthGroup& group = EarthGroups[row];
    if (schedule[row] != level.clock) continue;
    if (group.placing == AtTick) Place(level, groups[row]);
    if (group.starBoost) level.stars.boost = *group.starBoost;
    if (group.formationSpeed) formationSpeed = *group.formationSpeed;
  }
}

void EarthRules::ShotTests(Level& level) {
  for (Label group : ShotTestOrder) ShotTestGroup(level, (*this)[group]);
}

// After firing, before the shot tests of the same frame.
void EarthRules::Events(Level& level) {
  UpgradeOnSchedule(level, Upgrades);
}

// Touching two members is two hits.
void EarthRules::ShipTests(Level& level) {
  for (Label group : ShipTestOrder) ShipTest(level, (*this)[group]);
}

ScreenId LevelEarth(Game& game) {
  EarthRules earth;
  return RunLevel(game, EarthLevel, earth);
}

}  // namespace vantrell
