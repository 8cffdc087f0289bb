// Neptune. Walls of capsules and blocks take many hits each and then let
// shots pass; between them cruisers fly logarithmic waves and rockets follow
// tangent curves. At the start a cloud of dim stars thins out to nothing,
// and the stars come back at tick 3000.
#include "levels/neptune.h"

#include <span>

#include "levels/engine/level_math.h"
#include "levels/levels.h"

namespace vantrell {

// Neptune lasts 8625 ticks; the first running frame past them hands over
// to Pluto.
constexpr LevelEnding NeptuneEnding = {
    .length = 8625, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelPluto};

namespace {

constexpr int NeptuneLevel = 8;

constexpr std::int32_t WallX = 901;
constexpr double CapsuleRowPitch = 82.333333;
constexpr double CapsuleRowOffset = -72.333333;
constexpr std::int32_t BlockWallX = 965;
constexpr double BlockRowPitch = 41.846;
constexpr double BlockRowOffset = -35.846;
// The blocks' start height counts only until their first move, while they
// still stand beyond the right edge.
constexpr Range BlockStartHeight = {27, 540};
constexpr int BlockWobble = 28;
constexpr int BlockPoints = 2;
constexpr std::int32_t WaveStartX = 1000;
constexpr Range RocketX = {970, 7200};
constexpr Range WaveCentre = {90, 450};

// A column of seven capsules at x 901 that wall k moves k px per frame;
// each capsule takes four hits.
constexpr GroupSpec CapsuleWall(int k, Window window, int points) {
  return {.kind = Template::HpObject,
          .sprite = CapsuleSprite,
          .wreckSprite = CapsuleEmptySprite,
          .count = 7,
          .start = InRows(WallX, CapsuleRowPitch, CapsuleRowOffset),
          .points = points,
          .startHp = 25,
          .threshold = 22,
          .windows = Gated(window),
          .step = Drift(k),
          .wreckLook = WreckLook::Opaque,
          .fade = Fade::Never,
          .hitSound = StrikeSound::Capsule};
}

// Blocks take hits down to their threshold and then stay broken, opaque.
constexpr GroupSpec Blocks(int sprite, int wreckSprite, int count, StartPlace start, Window window,
                           Path path, std::int32_t hp, std::int32_t threshold) {
  return {.kind = Template::HpObject,
          .sprite = sprite,
          .wreckSprite = wreckSprite,
          .count = count,
          .start = start,
          .points = BlockPoints,
          .startHp = hp,
          .threshold = threshold,
          .windows = Gated(window),
          .step = Drift(2),
          .path = path,
          .wreckLook = WreckLook::Opaque,
          .fade = Fade::Never,
          .hitSound = StrikeSound::Capsule};
}

constexpr GroupSpec DriftingBlocks(int sprite, int wreckSprite, int count, Range x, Window window,
                                   std::int32_t hp) {
  return Blocks(sprite, wreckSprite, count, Scattered(x, BlockStartHeight), window,
                {.kind = PathKind::RowWobble, .amplitude = BlockWobble}, hp, 21);
}

constexpr GroupSpec BlockWall(Window window) {
  return Blocks(GreenCellBlockSprite, GreenCellBlockBrokenSprite, 14,
                InRows(BlockWallX, BlockRowPitch, BlockRowOffset), window, {}, 25, 10);
}

// A line of cruisers `spacing` px apart that flies a logarithmic wave about
// its centre, drawn at entry.
constexpr GroupSpec ShipWave(int count, int spacing, Window window, int speed, double amplitude,
                             Trig f, double m, int points) {
  return {.sprite = CruiserSprite,
          .wreckSprite = CruiserWreckSprite,
          .count = count,
          .start = Lined(WaveStartX, spacing, 0),
          .points = points,
          .windows = Gated(window),
          .step = Drift(speed),
          .path = {.kind = PathKind::LogWaveHalf,
                   .f = f,
                   .m = m,
                   .amplitude = amplitude,
                   .baseFromMember = true}};
}

constexpr GroupSpec RocketSwarm(double amplitude, double centre) {
  return {
      .sprite = RocketSprite,
      .wreckSprite = ExplosionSprite,
      .count = 40,
      .start = Scattered(RocketX, Exactly(0)),
      .points = 9,
      .windows = Gated({3600, 6600}),
      .step = Drift(6),
      .path = {
          .kind = PathKind::TanCurve, .m = Single(0.001f), .amplitude = amplitude, .base = centre}};
}

using enum Trig;

constexpr GroupSpec NeptuneGroups[] = {
    // W1 to W16: window, points per hit
    CapsuleWall(1, {810, 1760}, 2),
    CapsuleWall(2, {1010, 1485}, 2),
    CapsuleWall(3, {1300, 1617}, 2),
    CapsuleWall(4, {1510, 1748}, 2),
    CapsuleWall(5, {1710, 1900}, 2),
    CapsuleWall(6, {1810, 1969}, 2),
    CapsuleWall(7, {1910, 2046}, 2),
    CapsuleWall(8, {2010, 2129}, 2),
    CapsuleWall(9, {2110, 2216}, 2),
    CapsuleWall(10, {2210, 2305}, 5),
    CapsuleWall(11, {2310, 2397}, 5),
    CapsuleWall(12, {2410, 2490}, 5),
    CapsuleWall(13, {2510, 2584}, 5),
    CapsuleWall(14, {2610, 2678}, 9),
    CapsuleWall(15, {2710, 2774}, 9),
    CapsuleWall(16, {2810, 2870}, 10),
    // DriftingBlocks 1: hp 29, threshold 21
    DriftingBlocks(BlueCoreBlockSprite, BlueCoreBlockBrokenSprite, 30, {1000, 4000}, {3110, 5120},
                   29),
    // V1: members, spacing, window, speed, A, f, m, points
    ShipWave(30, 32, {3500, 4500}, 5, 40, Sin, 0.022, 9),
    // M1, M2: amplitude, centre
    RocketSwarm(240, 126),
    RocketSwarm(-100, 350),
    // V2 to V5
    ShipWave(30, 32, {3650, 4700}, 5, 37, Sin, 0.022, 9),
    ShipWave(30, 32, {3800, 4850}, 5, 30, Sin, 0.021, 9),
    ShipWave(30, 32, {3950, 5000}, 5, 42, Sin, 0.022, 9),
    ShipWave(40, 32, {4151, 5201}, 5, 41, Cos, 0.022, 9),
    // Q1
    BlockWall({5100, 5600}),
    // DriftingBlocks 2: hp 34, threshold 21
    DriftingBlocks(GreenCellBlockSprite, GreenCellBlockBrokenSprite, 40, {1000, 5000}, {5600, 8110},
                   34),
    // V6, V7
    ShipWave(50, 33, {5900, 7050}, 5, 40, Sin, 0.022, 21),
    ShipWave(70, 34, {6400, 8250}, 2, 40, Tan, 0.022, 21),
    // Q2 to Q5
    BlockWall({6550, 7050}),
    BlockWall({6750, 7250}),
    BlockWall({6950, 7450}),
    BlockWall({7150, 7650}),
};
static_assert(std::size(NeptuneGroups) == NeptuneRules::GroupCount);

// The cloud of layer 3 thins from the highest index down over these ticks.
constexpr std::int32_t CloudThinsAfter = 50;
constexpr std::int32_t CloudGoneAt = 750;
constexpr double CloudStars = 921.428571;
constexpr double CloudStarsLostPerTick = 1.2285714;
constexpr int CloudLayer = 3;

constexpr StarCountChange StarCountSchedule[] = {{3000, {17, 26, 93}}};
constexpr StarBoostChange StarBoostSchedule[] = {{5650, 2}, {8151, 9}, {8450, 1}};

void ThinStarCloud(Level& level) {
  if (level.clock <= CloudThinsAfter || level.clock > CloudGoneAt) return;
  level.stars.SetCount(CloudLayer, Round(CloudStars - CloudStarsLostPerTick * level.clock));
}

}  // namespace

NeptuneRules::NeptuneRules() : GroupTableRules(NeptuneGroups) {}

// The random values are drawn in this order: the first blocks' places, then
// member by member the rockets' x and the second blocks' places, then the
// wave centres.
void NeptuneRules::Enter(Level& level) {
  PlaceAll(level, groups, {&(*this)[M1], &(*this)[M2], &(*this)[DriftingBlocks2]});
  // The centres c1 to c7 about which the ShipWaves wave.
  for (Label wave : ShipWaves) SetBase((*this)[wave], RandomIn(level.platform, WaveCentre));
}

// The walls, W1 to W16 at the head of the table, move before the stars come
// back at tick 3000; the other groups after.
void NeptuneRules::Update(Level& level) {
  ThinStarCloud(level);
  const std::span<ObjectGroup> all(groups);
  const std::size_t walls = W16 + 1;
  MoveAll(level, all.first(walls));
  ChangeStarCounts(level, StarCountSchedule);
  MoveAll(level, all.subspan(walls));
  ChangeStarBoost(level, StarBoostSchedule);
}

ScreenId LevelNeptune(Game& game) {
  NeptuneRules neptune;
  return RunLevel(game, NeptuneLevel, neptune);
}

}  // namespace vantrell
