// Earth. A schedule of start ticks, five of them drawn at entry, places the
// groups at the top of the frame, before anything is drawn and also while
// the game is paused; from its tick on each group keeps four windows of its
// own, for drawing, moving, shot tests and ship tests.
#include "levels/earth.h"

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

constexpr int EarthLevel = 3;

using Member = ObjectGroup EarthRules::*;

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
constexpr WindowLengths DriftingJunkWindows = {1000, 3000, 0, 1000};
constexpr WindowLengths ColumnWindows = {1000, 3000, 3000, 1000};
constexpr WindowLengths BarrageWindows = {550, 550, 0, 550};
constexpr WindowLengths WingWindows = {1000, 900, 900, 1000};

// Where a group's members are put at its start tick. A place with an x only
// leaves y to the path, which sets it in the group's first moving frame.
constexpr StartPlace ColumnPlace = {.x = {800, 1000}};
constexpr StartPlace SwarmPlace = Scattered({801, 2000}, {30, 570});
constexpr StartPlace LogJunkPlace = {.x = {800, 2000}};
constexpr StartPlace DriftingJunkPlace = Scattered({800, 3000}, {25, 580});
constexpr StartPlace BarrelPlace = Scattered({1450, 3100}, {40, 580});
constexpr StartPlace BinPlace = Scattered({2700, 2998}, {72, 555});
constexpr StartPlace SatellitePlace = Lined(1000, 0, -127, 157);
constexpr StartPlace BarragePlace = Scattered({800, 4200}, {20, 570});
// The wing fours wait from entry on beside one another.
constexpr StartPlace WingPlace = Lined(1150, 9, 0);
constexpr StartPlace FlagPlace = Scattered({850, 1500}, {20, 572});

enum class Placing {
  AtTick,   // put at their start places at the start tick
  AtEntry,  // waiting since entry: the tick only opens the windows
};

// A scheduled group: its start tick, its windows, when it is placed, and
// what its tick changes for the whole level.
struct ScheduledGroup {
  Member group;
  Range tick;
  WindowLengths windows;
  Placing placing = Placing::AtTick;
  std::optional<int> starBoost = {};
  std::optional<int> formationSpeed = {};
};

// In placing order: group, start tick, windows, placing, and the StarBoost
// and FormationSpeed that its tick sets.
constexpr ScheduledGroup Schedule[EarthRules::ScheduledGroupCount] = {
    {&EarthRules::g1, Exactly(100), CraftWindows},
    {&EarthRules::g2, Exactly(420), CraftWindows},
    {&EarthRules::g3, Exactly(909), CraftWindows, Placing::AtTick, 3, 3},
    {&EarthRules::g5, Exactly(1500), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g6, Exactly(1700), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g7, Exactly(1900), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g8, Exactly(2100), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g9, Exactly(2300), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g10, Exactly(2500), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g11, Exactly(2700), LogJunkWindows, Placing::AtTick, 4, 2},
    {&EarthRules::g12, {1550, 2500}, DriftingJunkWindows},
    {&EarthRules::g13, {1500, 2800}, DriftingJunkWindows},
    {&EarthRules::g14, {1400, 2700}, DriftingJunkWindows},
    {&EarthRules::g25, {1450, 3100}, DriftingJunkWindows},
    {&EarthRules::g15, {2400, 2998}, DriftingJunkWindows},
    {&EarthRules::g16, Exactly(3780), ColumnWindows, Placing::AtTick, 5},
    {&EarthRules::g17, Exactly(4000), ColumnWindows, Placing::AtTick, 5},
    {&EarthRules::g18, Exactly(4220), ColumnWindows, Placing::AtTick, 5},
    {&EarthRules::g19, Exactly(4505), BarrageWindows, Placing::AtTick, 1},
    {&EarthRules::g20, Exactly(4805), WingWindows, Placing::AtEntry, 5},
    {&EarthRules::g21, Exactly(4920), WingWindows, Placing::AtEntry},
    {&EarthRules::g22, Exactly(5035), WingWindows, Placing::AtEntry},
    {&EarthRules::g23, Exactly(5150), WingWindows, Placing::AtEntry},
    {&EarthRules::g24, Exactly(5300), WingWindows, Placing::AtEntry},
};

constexpr Window FlagWindow = {2600, 3500};

constexpr ScheduledUpgrade Upgrades[] = {{1001, {.speedBonus = 3}}};
constexpr int BoltDamage = 5;

constexpr int WingSize = 4;
// Per group: the function and base row of each member of its four.
struct WingMember {
  Trig f;
  double base;
};
using WingFour = std::array<WingMember, WingSize>;
constexpr Trig Sin = Trig::Sin;
constexpr Trig Cos = Trig::Cos;
constexpr WingFour WingFours[] = {
    {{{Sin, 240}, {Sin, 200}, {Sin, 160}, {Sin, 120}}},
    {{{Sin, 340}, {Sin, 300}, {Cos, 260}, {Sin, 220}}},
    {{{Sin, 440}, {Cos, 400}, {Sin, 360}, {Cos, 320}}},
    {{{Sin, 380}, {Cos, 340}, {Cos, 300}, {Cos, 260}}},
    {{{Sin, 480}, {Sin, 440}, {Sin, 400}, {Cos, 360}}},
};
constexpr Member Wings[] = {&EarthRules::g20, &EarthRules::g21, &EarthRules::g22, &EarthRules::g23,
                            &EarthRules::g24};

// Craft and obstacles; the formation flies at FormationSpeed.
constexpr XStep Formation = {StepKind::Variable};
constexpr Path Column = {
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
constexpr GroupSpec Junk(int sprite, int count, StartPlace start = DriftingJunkPlace) {
  return {.kind = Template::Obstacle,
          .sprite = sprite,
          .count = count,
          .start = start,
          .step = Drift(3)};
}

constexpr GroupSpec G1 = Craft(SlimFighterSprite, 6, ColumnPlace, 15, Formation, Column);
constexpr GroupSpec G3 = Craft(WhiteFighterSprite, 30, SwarmPlace, 17, Formation);
constexpr GroupSpec G5 = LogJunk(AppleCoreSprite, 150);
constexpr GroupSpec G6 = LogJunk(GarbageBagSprite, 100);
constexpr GroupSpec G7 = LogJunk(BottleSprite, 77);
constexpr GroupSpec G8 = LogJunk(CanSprite, 39);
constexpr GroupSpec G9 = LogJunk(PaintPotSprite, 176);
constexpr GroupSpec G10 = LogJunk(ValvePipeSprite, 111);
constexpr GroupSpec G11 = LogJunk(NewspaperBundleSprite, 165);
constexpr GroupSpec G12 = Junk(AppleCoreSprite, 11);
constexpr GroupSpec G13 = Junk(CanSprite, 5);
constexpr GroupSpec G14 = Junk(PaintPotSprite, 2);
constexpr GroupSpec G25 = Junk(BarrelSprite, 6, BarrelPlace);
constexpr GroupSpec G15 = Junk(WheelieBinSprite, 1, BinPlace);
constexpr GroupSpec G16 = Craft(SatelliteSprite, 4, SatellitePlace, 19, Drift(4));
constexpr GroupSpec G17 = Craft(WingFighterLargeSprite, 4, SatellitePlace, 19, Drift(4));
constexpr GroupSpec G18 = Craft(WingFighterSprite, 4, SatellitePlace, 21, Drift(4));
constexpr GroupSpec G19 = {.kind = Template::Obstacle,
                           .sprite = RedBeamSprite,
                           .count = 140,
                           .start = BarragePlace,
                           .damage = BoltDamage,
                           .step = Drift(10)};
constexpr GroupSpec Wing(int points) {
  return Craft(WingFighterSprite, WingSize, WingPlace, points, Drift(3));
}
constexpr GroupSpec Flags = {.kind = Template::Obstacle,
                             .sprite = FlagSprite,
                             .count = 4,
                             .start = FlagPlace,
                             .windows = Gated(FlagWindow),
                             .step = Drift(2)};

// Drawing and moving follow the group table, the flags last.
constexpr Member TableOrder[] = {
    &EarthRules::g1,  &EarthRules::g2,  &EarthRules::g3,  &EarthRules::g5,  &EarthRules::g6,
    &EarthRules::g7,  &EarthRules::g8,  &EarthRules::g9,  &EarthRules::g10, &EarthRules::g11,
    &EarthRules::g12, &EarthRules::g13, &EarthRules::g14, &EarthRules::g25, &EarthRules::g15,
    &EarthRules::g16, &EarthRules::g17, &EarthRules::g18, &EarthRules::g19, &EarthRules::g20,
    &EarthRules::g21, &EarthRules::g22, &EarthRules::g23, &EarthRules::g24, &EarthRules::flags};
constexpr Member ShotTestOrder[] = {&EarthRules::g1,  &EarthRules::g2,  &EarthRules::g3,
                                    &EarthRules::g16, &EarthRules::g17, &EarthRules::g18,
                                    &EarthRules::g20, &EarthRules::g21, &EarthRules::g22,
                                    &EarthRules::g23, &EarthRules::g24};
// The barrels of G25 are tested right after the second column.
constexpr Member ShipTestOrder[] = {
    &EarthRules::g1,  &EarthRules::g2,  &EarthRules::g25, &EarthRules::g3,  &EarthRules::g5,
    &EarthRules::g6,  &EarthRules::g7,  &EarthRules::g8,  &EarthRules::g9,  &EarthRules::g10,
    &EarthRules::g11, &EarthRules::g12, &EarthRules::g13, &EarthRules::g14, &EarthRules::g15,
    &EarthRules::g16, &EarthRules::g17, &EarthRules::g18, &EarthRules::g20, &EarthRules::g21,
    &EarthRules::g22, &EarthRules::g23, &EarthRules::g24, &EarthRules::g19, &EarthRules::flags};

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
  for (int i = 1; i <= group.count; ++i) group.state[i] = 0;
}

void GiveWingPaths(ObjectGroup& wing, const WingFour& four) {
  wing.memberPaths.assign(static_cast<std::size_t>(WingSize) + 1, Path{});
  for (int i = 1; i <= WingSize; ++i) {
    const WingMember& member = four[static_cast<std::size_t>(i - 1)];
    wing.memberPaths[static_cast<std::size_t>(i)] = WingFourPath(i, member.f, member.base);
  }
}

}  // namespace

EarthRules::EarthRules()
    : g1(G1),
      g2(G1),
      g3(G3),
      g5(G5),
      g6(G6),
      g7(G7),
      g8(G8),
      g9(G9),
      g10(G10),
      g11(G11),
      g12(G12),
      g13(G13),
      g14(G14),
      g25(G25),
      g15(G15),
      g16(G16),
      g17(G17),
      g18(G18),
      g19(G19),
      g20(Wing(20)),
      g21(Wing(15)),
      g22(Wing(15)),
      g23(Wing(18)),
      g24(Wing(18)),
      flags(Flags) {
  for (Member member : TableOrder) {
    ObjectGroup& group = this->*member;
    if (group.spec.step.kind == StepKind::Variable) group.speedVariable = &formationSpeed;
  }
}

std::int32_t EarthRules::StartTick(const ObjectGroup& group) const {
  for (std::size_t row = 0; row < std::size(Schedule); ++row) {
    if (&(this->*Schedule[row].group) == &group) return schedule[row];
  }
  return 0;
}

// The schedule first, its random ticks in placing order; then the wing
// fours, which only wait for their ticks, and the flags.
void EarthRules::Enter(Level& level) {
  for (std::size_t row = 0; row < std::size(Schedule); ++row) {
    const ScheduledGroup& scheduled = Schedule[row];
    schedule[row] = RandomIn(level.platform, scheduled.tick);
    (this->*scheduled.group).windows = WindowsFrom(schedule[row], scheduled.windows);
  }
  for (std::size_t k = 0; k < std::size(Wings); ++k) {
    Place(level, this->*Wings[k]);
    GiveWingPaths(this->*Wings[k], WingFours[k]);
  }
  PlaceMembers(level, flags);
}

// Runs in paused frames too: a group whose tick it is gets placed again in
// every paused frame, and only the last place is ever seen. A new StarBoost
// acts on this frame's star move already.
void EarthRules::AtFrameStart(Level& level) {
  for (std::size_t row = 0; row < std::size(Schedule); ++row) {
    const ScheduledGroup& scheduled = Schedule[row];
    if (schedule[row] != level.clock) continue;
    if (scheduled.placing == Placing::AtTick) Place(level, this->*scheduled.group);
    if (scheduled.starBoost) level.stars.boost = *scheduled.starBoost;
    if (scheduled.formationSpeed) formationSpeed = *scheduled.formationSpeed;
  }
}

void EarthRules::DrawGroups(Level& level) {
  for (Member group : TableOrder) DrawGroup(level, this->*group);
}

void EarthRules::Update(Level& level) {
  for (Member group : TableOrder) MoveGroup(level, this->*group);
}

// Junk, bolts and flags can't be shot: shots fly through them.
void EarthRules::ShotTests(Level& level) {
  for (Member group : ShotTestOrder) ShotTestGroup(level, this->*group);
}

// After firing, before the shot tests of the same frame.
void EarthRules::Events(Level& level) {
  UpgradeOnSchedule(level, Upgrades);
}

// Every group alone: touching two members is two hits.
void EarthRules::ShipTests(Level& level) {
  for (Member group : ShipTestOrder) ShipTest(level, this->*group);
}

ScreenId LevelEarth(Game& game) {
  EarthRules earth;
  return RunLevel(game, EarthLevel, earth);
}

}  // namespace vantrell
