// Jupiter. Every group is a one-hit group whose window gates its drawing,
// its moving and its shot tests; its live members hurt the ship whatever
// the clock, but all of them wait beyond x 1000, out of the ship's reach.
// No groups are tested together: two rocks touching the ship are two hits.
#include "levels/jupiter.h"

#include "levels/engine/player.h"
#include "levels/levels.h"

namespace vantrell {

// Jupiter lasts 6050 ticks; the first running frame past them hands over
// to Saturn.
constexpr LevelEnding JupiterEnding = {
    .length = 6050, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelSaturn};

namespace {

using enum JupiterRules::Label;

constexpr int JupiterLevel = 5;

// The ship tests are not gated: a live member hurts wherever it stands.
constexpr GroupWindows AllButShipTestsIn(Window window) {
  return {window, window, window, Always};
}

// Asteroids spread over a wide field, drifting left at one speed.
constexpr GroupSpec AsteroidField(int sprite, int debris, int count, Range x, Range y,
                                  Window window, int speed, int points) {
  return {.sprite = sprite,
          .wreckSprite = debris,
          .count = count,
          .start = Scattered(x, y),
          .points = points,
          .windows = AllButShipTestsIn(window),
          .step = Drift(speed)};
}

// Rocks in a line that wind along a path; their y follows from the first
// move on.
constexpr GroupSpec RockChain(int sprite, int debris, int count, std::int32_t x0, int pitch,
                              Window window, int speed, Path path, int points) {
  return {.sprite = sprite,
          .wreckSprite = debris,
          .count = count,
          .start = Lined(x0, pitch, 0),
          .points = points,
          .windows = AllButShipTestsIn(window),
          .step = Drift(speed),
          .path = path};
}

constexpr int ShortPitch = 19;  // the sine chains
constexpr int Pitch = 20;       // the log-wave chains

constexpr Path SineChain = {.kind = PathKind::Wave,
                            .m = Single(0.02f),
                            .p = Single(2.2f),
                            .amplitude = 178,
                            .baseFromMember = true};
constexpr Path HalfLogWave(double amplitude, double m, double base) {
  return {.kind = PathKind::LogWaveHalf, .m = m, .amplitude = amplitude, .base = base};
}
constexpr Path LogWave(double amplitude, Trig f, double m, double base) {
  return {.kind = PathKind::LogWave, .f = f, .m = m, .amplitude = amplitude, .base = base};
}
// A chain that winds around a height drawn at entry.
constexpr Path Around(Path path) {
  path.baseFromMember = true;
  return path;
}

constexpr int Blue = AsteroidBlueSprite;
constexpr int Brown = AsteroidBrownSprite;
constexpr int Grey = AsteroidGreySprite;
constexpr int Large = AsteroidLargeSprite;
constexpr int GreyDust = DustGreySprite;
constexpr int BrownDust = DustBrownSprite;
constexpr int Blast = ExplosionSprite;
constexpr Range FieldY = {20, 560};
constexpr Trig Sin = Trig::Sin;
constexpr Trig Cos = Trig::Cos;

constexpr GroupSpec JupiterGroups[] = {
    AsteroidField(Blue, GreyDust, 150, {1000, 9000}, FieldY, {540, 7540}, 5, 2),       // F1
    AsteroidField(Blue, GreyDust, 20, {1000, 7500}, {20, 550}, {640, 8140}, 8, 5),     // F2
    AsteroidField(Brown, BrownDust, 100, {1000, 15000}, FieldY, {780, 15780}, 9, 10),  // F3
    AsteroidField(Brown, BrownDust, 20, {1000, 11000}, FieldY, {800, 11800}, 2, 2),    // F4
    AsteroidField(Grey, GreyDust, 80, {1000, 10000}, FieldY, {800, 10800}, 4, 5),      // F5
    AsteroidField(Large, Blast, 77, {1000, 13000}, FieldY, {850, 13850}, 3, 3),        // F6
    AsteroidField(Grey, GreyDust, 50, {1000, 15000}, FieldY, {850, 15850}, 10, 14),    // F7
    RockChain(Grey, GreyDust, 20, 1100, ShortPitch, {3300, 4300}, 5, SineChain, 12),   // S1
    RockChain(Grey, GreyDust, 20, 1100, ShortPitch, {3460, 4460}, 5, SineChain, 12),   // S2
    // C1 to C3, C4 to C6, C7 to C9
    RockChain(Blue, GreyDust, 25, 1000, Pitch, {3630, 4630}, 5, HalfLogWave(40, 0.03, 80), 12),
    RockChain(Blue, GreyDust, 25, 1100, Pitch, {3630, 4630}, 5, HalfLogWave(40, 0.03, 500), 12),
    RockChain(Blue, GreyDust, 25, 1200, Pitch, {3630, 4630}, 5, HalfLogWave(40, 0.03, 290), 12),
    RockChain(Brown, BrownDust, 28, 1000, Pitch, {3900, 4900}, 5, HalfLogWave(40, 0.03, 80), 14),
    RockChain(Brown, BrownDust, 28, 1100, Pitch, {3900, 4900}, 5, HalfLogWave(40, 0.03, 290), 15),
    RockChain(Brown, BrownDust, 28, 1200, Pitch, {3900, 4900}, 5, HalfLogWave(40, 0.03, 500), 15),
    RockChain(Brown, BrownDust, 30, 1000, Pitch, {4200, 5200}, 6, HalfLogWave(20, 0.04, 80), 15),
    RockChain(Brown, BrownDust, 30, 1220, Pitch, {4200, 5200}, 6, HalfLogWave(20, 0.04, 290), 15),
    RockChain(Brown, BrownDust, 30, 1440, Pitch, {4200, 5200}, 6, HalfLogWave(20, 0.04, 500), 15),
    // C10 to C13 wind around heights drawn at entry.
    RockChain(Blue, GreyDust, 30, 1000, Pitch, {4500, 5500}, 6, Around(HalfLogWave(20, 0.045, 0)),
              13),
    RockChain(Grey, GreyDust, 30, 1220, Pitch, {4535, 5535}, 6, Around(HalfLogWave(42, 0.02, 0)),
              13),
    RockChain(Brown, BrownDust, 30, 1440, Pitch, {4570, 5570}, 6, Around(HalfLogWave(18, 0.03, 0)),
              13),
    RockChain(Grey, GreyDust, 30, 1660, Pitch, {4605, 5605}, 4, Around(LogWave(50, Sin, 0.034, 0)),
              13),
    // L1 to L7 start at D + 20 i, D drawn at entry.
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(40, Sin, 0.03, 80), 3),
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(38, Cos, 0.03, 141), 4),
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(36, Sin, 0.03, 200), 4),
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(33, Sin, 0.03, 260), 4),
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(30, Cos, 0.03, 320), 4),
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(28, Cos, 0.03, 381), 5),
    RockChain(Brown, BrownDust, 100, 0, Pitch, {5200, 6700}, 5, LogWave(37, Sin, 0.03, 440), 5),
};
static_assert(std::size(JupiterGroups) == JupiterRules::GroupCount);

// The heights that some chains wind around, drawn at entry in this order;
// S2 and C10 share B2.
enum BaseHeight { B1, B2, B11, B12, B13, BaseHeightCount };
constexpr Range BaseHeightRanges[BaseHeightCount] = {
    {200, 450}, {50, 450}, {50, 450}, {50, 450}, {50, 450}};
struct WoundChain {
  JupiterRules::Label chain;
  BaseHeight base;
};
constexpr WoundChain WoundChains[] = {{S1, B1},   {S2, B2},   {C10, B2},
                                      {C11, B11}, {C12, B12}, {C13, B13}};

// Where the long chains start, D1 to D7, drawn after the heights.
constexpr JupiterRules::Label LongChains[] = {L1, L2, L3, L4, L5, L6, L7};
constexpr Range LongChainStart = {1000, 1650};

constexpr StarBoostChange StarBoostSchedule[] = {{211, 8}, {325, 0}, {551, 4}};

constexpr ScheduledUpgrade ShotUpgrades[] = {{445, {.shotSpeedBonus = 10}},
                                             {1900, {.shotSpeedBonus = 11}}};

}  // namespace

JupiterRules::JupiterRules() : GroupTableRules(JupiterGroups) {}

void JupiterRules::Enter(Level& level) {
  GroupTableRules::Enter(level);
  std::int32_t heights[BaseHeightCount];
  for (int h = 0; h < BaseHeightCount; ++h)
    heights[h] = RandomIn(level.platform, BaseHeightRanges[h]);
  for (const WoundChain& wound : WoundChains) SetBase((*this)[wound.chain], heights[wound.base]);
  for (Label chain : LongChains) {
    ObjectGroup& group = (*this)[chain];
    const std::int32_t start = RandomIn(level.platform, LongChainStart);
    for (int i = 1; i <= group.count; ++i) group.x[i] += start;
  }
}

// Destroyed members move on along their paths; nothing respawns.
void JupiterRules::Update(Level& level) {
  MoveAll(level, groups);
  ChangeStarBoost(level, StarBoostSchedule);
}

void JupiterRules::Events(Level& level) {
  UpgradeOnSchedule(level, ShotUpgrades);
}

ScreenId LevelJupiter(Game& game) {
  JupiterRules jupiter;
  return RunLevel(game, JupiterLevel, jupiter);
}

}  // namespace vantrell
