// Mars. The ship has no weapon here and nothing can be destroyed: the level
// is flown by steering between walls of pipes. Its only points besides the
// EnergyPickup's come from two events, the second larger when no life was
// lost on the way.
#include "levels/mars.h"

#include <array>

#include "levels/engine/energy.h"
#include "levels/levels.h"

namespace vantrell {

// Mars lasts 3750 ticks; the first running frame past them hands over to
// Jupiter.
constexpr LevelEnding MarsEnding = {
    .length = 3750, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelJupiter};

namespace {

using enum MarsRules::Label;

constexpr int MarsLevel = 4;

// A pipe wall is a row of pipes laid end to end, the first at x 800, each
// next one a pipe's width further right.
constexpr std::int32_t WallStartX = 746;
constexpr int PipeWidth = 54;
constexpr std::int32_t SlidingPipeX = 800;

// Every group is an obstacle: drawn and moved in its window, but it hurts
// the ship wherever it stands, also while it waits before its window.
constexpr GroupSpec PipeWall(int count, std::int32_t y, Window window, int speed) {
  return {.kind = Template::Obstacle,
          .sprite = PipeHorizontalSprite,
          .count = count,
          .start = Lined(WallStartX, PipeWidth, y),
          .windows = DrawAndMoveIn(window),
          .step = Drift(speed)};
}

constexpr GroupSpec SlidingPipe(std::int32_t y, Window window, int speed) {
  return {.kind = Template::Obstacle,
          .sprite = PipeVerticalSprite,
          .count = 1,
          .start = Lined(SlidingPipeX, 0, y),
          .windows = DrawAndMoveIn(window),
          .step = Drift(speed)};
}

// The wave's members fly one above the other, 30 pixels apart.
constexpr int WaveRowPitch = 30;
constexpr GroupSpec FighterWave = {
    .kind = Template::Obstacle,
    .sprite = SlimFighterSprite,
    .count = 15,
    .start = Scattered({799, 1700}, {120, 445}),
    .damage = 5,
    .windows = DrawAndMoveIn({1400, 2400}),
    .step = Drift(2),
    .path = {.kind = PathKind::Wave, .m = Single(0.06f), .amplitude = 60, .baseFromMember = true}};

constexpr GroupSpec FighterLine = {.kind = Template::Obstacle,
                                   .sprite = YellowFighterSprite,
                                   .count = 12,
                                   .start = Scattered({899, 2050}, {20, 582}),
                                   .windows = DrawAndMoveIn({2410, 8410}),
                                   .step = Drift(3)};

constexpr GroupSpec MarsGroups[] = {
    PipeWall(50, 50, {150, 3000}, 3),     // R1
    PipeWall(50, 120, {150, 3000}, 3),    // R2
    PipeWall(50, 515, {150, 3000}, 3),    // R3
    PipeWall(50, 445, {150, 3000}, 3),    // R4
    PipeWall(44, 200, {520, 3000}, 4),    // R5
    PipeWall(44, 365, {520, 3000}, 4),    // R6
    SlidingPipe(310, {850, 3000}, 7),     // G1
    SlidingPipe(290, {950, 3000}, 7),     // G2
    SlidingPipe(249, {1050, 3000}, 7),    // G3
    PipeWall(50, 120, {1310, 4000}, 5),   // R7
    PipeWall(50, 445, {1310, 4000}, 5),   // R8
    PipeWall(104, 50, {1310, 4000}, 9),   // R9
    PipeWall(104, 515, {1310, 4000}, 9),  // R10
    FighterWave,                          // W
    SlidingPipe(241, {717, 2000}, 5),     // G4
    PipeWall(60, 50, {2100, 8100}, 4),    // R11
    PipeWall(60, 515, {2100, 8100}, 4),   // R12
    PipeWall(60, 120, {2100, 8100}, 4),   // R13
    PipeWall(60, 445, {2100, 8100}, 4),   // R14
    PipeWall(70, 200, {2325, 8325}, 6),   // R15
    PipeWall(70, 365, {2325, 8325}, 6),   // R16
    PipeWall(85, 237, {2550, 8550}, 8),   // R17
    PipeWall(85, 333, {2550, 8550}, 8),   // R18
    FighterLine,                          // Y
};
static_assert(std::size(MarsGroups) == MarsRules::GroupCount);

// The ship tests, in blocks: within a block, member i of every group counts
// one hit at most, with the damage of the block's groups.
struct TestBlock {
  std::array<MarsRules::Label, 4> labels;
  std::size_t size;
};
constexpr TestBlock ShipTestBlocks[] = {
    {{R1, R2, R3, R4}, 4}, {{R5, R6}, 2}, {{G1, G2, G3, G4}, 4},     {{R9, R10}, 2},
    {{R7, R8}, 2},         {{W}, 1},      {{R11, R12, R13, R14}, 4}, {{R15, R16}, 2},
    {{R17, R18}, 2},       {{Y}, 1},
};

constexpr StarBoostChange StarBoostSchedule[] = {{1310, 2}};

// The point that the NoWeaponsMessage announces, and the bonus that the
// BonusMessage announces: smaller when a life was lost in the level.
constexpr std::int32_t NoWeaponsTick = 510;
constexpr int NoWeaponsPoints = 1;
constexpr std::int32_t NoLossBonusTick = 3290;
constexpr int NoLossBonus = 1000;
constexpr int BonusAfterLoss = 500;

}  // namespace

MarsRules::MarsRules() : GroupTableRules(MarsGroups) {}

void MarsRules::Enter(Level& level) {
  level.state.lifeLostInLevel = 0;
  GroupTableRules::Enter(level);
  ObjectGroup& wave = (*this)[W];
  for (int i = 1; i <= wave.count; ++i) wave.base[i] = WaveRowPitch * i;
}

// Nothing wraps or comes back: a member that has crossed the screen drifts
// on until its window closes.
void MarsRules::Update(Level& level) {
  MoveAll(level, groups);
  ChangeStarBoost(level, StarBoostSchedule);
}

void MarsRules::Events(Level& level) {
  if (level.clock == NoWeaponsTick) AwardPoints(level, NoWeaponsPoints);
  if (level.clock == NoLossBonusTick) {
    AwardPoints(level, level.state.lifeLostInLevel == 0 ? NoLossBonus : BonusAfterLoss);
  }
}

void MarsRules::ShipTests(Level& level) {
  for (const TestBlock& block : ShipTestBlocks) {
    std::array<ObjectGroup*, 4> members{};
    for (std::size_t k = 0; k < block.size; ++k) members[k] = &(*this)[block.labels[k]];
    const ObjectGroup& first = *members[0];
    ShipTestTogether(level, std::span(members.data(), block.size), 1, first.count,
                     first.Damage(level));
  }
}

void MarsRules::LifeLost(Level& level) {
  level.state.lifeLostInLevel = 1;
}

ScreenId LevelMars(Game& game) {
  MarsRules mars;
  return RunLevel(game, MarsLevel, mars);
}

}  // namespace vantrell
