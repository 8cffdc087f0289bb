// Saturn. Every group is a one-hit group whose window gates everything it
// does: outside its window a member is neither drawn nor moved nor tested.
// Fighters explode and fade; portholes break, stay on the screen at full
// opacity, move on with their group and never hurt again. Nothing respawns,
// and no groups are tested together: every live member that touches the
// ship is a hit of its own.
#include "levels/saturn.h"

#include "levels/levels.h"

namespace vantrell {

// Saturn lasts 6035 ticks; the first running frame past them hands over
// to Uranus.
constexpr LevelEnding SaturnEnding = {
    .length = 6035, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelUranus};

namespace {

using enum SaturnRules::Label;

constexpr int SaturnLevel = 6;

constexpr Range SwarmY = {20, 560};
constexpr int SwarmDamage = 8;

// A swarm whose speed grows with every tick of its window: a x clock - b.
constexpr GroupSpec FighterSwarm(int sprite, int count, Range x, Window window, double a, double b,
                                 int points) {
  return {.sprite = sprite,
          .count = count,
          .start = Scattered(x, SwarmY),
          .points = points,
          .damage = SwarmDamage,
          .windows = Gated(window),
          .step = {.kind = StepKind::Acceleration, .a = a, .b = b}};
}

// A broken porthole keeps the alpha of its breaking, 255, for good.
constexpr GroupSpec Portholes(int count, StartPlace start, Window window, XStep step, int points,
                              int damage = 0) {
  return {.sprite = PortholeSprite,
          .wreckSprite = PortholeBrokenSprite,
          .count = count,
          .start = start,
          .points = points,
          .damage = damage,
          .windows = Gated(window),
          .step = step,
          .fade = Fade::Never};
}

constexpr int PortholeDrift = 4;
constexpr GroupSpec PortholeGroup(Range x, Window window, int points) {
  return Portholes(6, Scattered(x, SwarmY), window, Drift(PortholeDrift), points);
}

// Eleven portholes in a column at x 902, 53 pixels apart: the 13 pixels
// between two of them are too narrow for the ship.
constexpr GroupSpec PortholeWall(Window window, int speed, int points) {
  return Portholes(11, Lined(902, 0, -43, 53), window, Drift(speed), points);
}

constexpr GroupSpec PortholeField =
    Portholes(300, {.x = {1000, 5010}, .y = SwarmY, .speed = Range{2, 5}}, {3300, 5950},
              {.kind = StepKind::MemberSpeed}, 3, 13);

// Four fighters at their own speeds and on sine paths of their own.
constexpr GroupSpec WingQuartet(Window window, int points) {
  return {.sprite = WingFighterSprite,
          .count = 4,
          .start = Lined(1150, 9, 0),
          .points = points,
          .windows = Gated(window),
          .step = {.kind = StepKind::MemberSpeed}};
}

// Ten ships in a line on one sine path around the squadron's own height.
constexpr GroupSpec Squadron(int sprite, int spacing, Window window, int speed, double m, double p,
                             double amplitude, int points) {
  return {
      .sprite = sprite,
      .count = 10,
      .start = Lined(1000, spacing, 0),
      .points = points,
      .windows = Gated(window),
      .step = Drift(speed),
      .path = {
          .kind = PathKind::Wave, .m = m, .p = p, .amplitude = amplitude, .baseFromMember = true}};
}

constexpr GroupSpec SaturnGroups[] = {
    FighterSwarm(YellowFighterSprite, 40, {1000, 3000}, {290, 590}, 0.1, 29, 17),     // A1
    FighterSwarm(SilverShipSprite, 70, {1000, 3850}, {590, 890}, 0.07, 29, 20),       // A2
    FighterSwarm(PurpleShipSprite, 125, {1000, 4200}, {800, 1100}, 0.195, 155, 24),   // A3
    PortholeGroup({900, 1450}, {1120, 2120}, 3),                                      // M1
    PortholeGroup({900, 1655}, {1350, 2350}, 4),                                      // M2
    PortholeWall({1700, 2700}, 5, 3),                                                 // W1
    PortholeWall({1800, 2800}, 5, 4),                                                 // W2
    PortholeWall({1900, 2900}, 5, 5),                                                 // W3
    PortholeWall({2000, 3000}, 5, 6),                                                 // W4
    PortholeWall({2200, 3200}, 3, 7),                                                 // W5
    PortholeWall({2300, 3300}, 4, 8),                                                 // W6
    PortholeWall({2400, 3400}, 5, 9),                                                 // W7
    PortholeWall({2500, 3500}, 6, 10),                                                // W8
    PortholeWall({2600, 3600}, 7, 11),                                                // W9
    PortholeWall({2700, 3700}, 8, 12),                                                // W10
    PortholeWall({2800, 3800}, 2, 13),                                                // W11
    PortholeWall({2900, 3900}, 9, 14),                                                // W12
    PortholeWall({3000, 4000}, 10, 15),                                               // W13
    PortholeWall({3100, 4100}, 11, 16),                                               // W14
    PortholeWall({3200, 4200}, 12, 17),                                               // W15
    PortholeField,                                                                    // MF
    WingQuartet({4000, 5000}, 19),                                                    // T1
    WingQuartet({4200, 5200}, 19),                                                    // T2
    WingQuartet({4400, 5400}, 21),                                                    // T3
    WingQuartet({4600, 5600}, 20),                                                    // T4
    WingQuartet({4800, 5800}, 21),                                                    // T5
    Squadron(SilverShipSprite, 24, {5200, 6200}, 6, Single(0.02f), 0, 24, 6),         // Q1
    Squadron(RocketSprite, 20, {5250, 6250}, 4, Single(0.02f), 0, 34, 6),             // Q2
    Squadron(RocketSprite, 29, {5300, 6300}, 5, Single(0.03f), 0, 54, 6),             // Q3
    Squadron(PurpleShipSprite, 31, {5350, 6350}, 5, Single(0.02f), 0, 33, 7),         // Q4
    Squadron(RocketSprite, 24, {5400, 6400}, 4, Single(0.04f), Single(2.5f), 58, 7),  // Q5
};
static_assert(std::size(SaturnGroups) == SaturnRules::GroupCount);

// Member k of every quartet flies the wing fours' multiplier and phase of
// member k; each quartet gives its members their speeds, functions and
// heights.
constexpr int QuartetSize = 4;
struct QuartetMember {
  int dx;
  Trig f;
  double base;
};
constexpr Trig Sin = Trig::Sin;
constexpr Trig Cos = Trig::Cos;
struct Quartet {
  SaturnRules::Label label;
  QuartetMember members[QuartetSize];
};
constexpr Quartet Quartets[] = {
    {T1, {{2, Sin, 240}, {2, Sin, 200}, {3, Sin, 160}, {3, Sin, 120}}},
    {T2, {{3, Sin, 340}, {2, Sin, 300}, {2, Cos, 260}, {3, Sin, 220}}},
    {T3, {{2, Sin, 440}, {3, Cos, 400}, {3, Sin, 360}, {2, Cos, 320}}},
    {T4, {{3, Sin, 380}, {3, Cos, 340}, {2, Cos, 300}, {2, Cos, 260}}},
    {T5, {{2, Sin, 480}, {3, Sin, 440}, {4, Sin, 400}, {3, Cos, 360}}},
};

// Each squadron's height, drawn at entry after the places.
constexpr SaturnRules::Label Squadrons[] = {Q1, Q2, Q3, Q4, Q5};
constexpr Range SquadronHeight = {40, 515};

void FlyQuartet(ObjectGroup& group, const Quartet& quartet) {
  group.memberPaths.assign(QuartetSize + 1, Path{});
  for (int k = 1; k <= QuartetSize; ++k) {
    const QuartetMember& member = quartet.members[k - 1];
    group.speed[k] = member.dx;
    group.memberPaths[static_cast<std::size_t>(k)] = WingFourPath(k, member.f, member.base);
  }
}

}  // namespace

SaturnRules::SaturnRules() : GroupTableRules(SaturnGroups) {}

void SaturnRules::Enter(Level& level) {
  GroupTableRules::Enter(level);
  for (const Quartet& quartet : Quartets) FlyQuartet((*this)[quartet.label], quartet);
  for (Label squadron : Squadrons) {
    SetBase((*this)[squadron], RandomIn(level.platform, SquadronHeight));
  }
}

ScreenId LevelSaturn(Game& game) {
  SaturnRules saturn;
  return RunLevel(game, SaturnLevel, saturn);
}

}  // namespace vantrell
