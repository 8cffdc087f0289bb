// Uranus. Every enemy wears armour: the first hit only damages it, and a
// damaged enemy leaves its path and drifts straight left until a second hit
// wrecks it. The barrels' wrecks go on drifting and still hurt.
#include "levels/uranus.h"

#include "levels/engine/player.h"
#include "levels/levels.h"

namespace vantrell {

// Uranus lasts 8670 ticks; the first running frame past them hands over
// to Neptune.
constexpr LevelEnding UranusEnding = {
    .length = 8670, .rule = LevelEndRule::ClockAbove, .next = ScreenId::LevelNeptune};

namespace {

constexpr int UranusLevel = 7;

// The three looks of an armoured member: intact, damaged, wreck.
struct Looks {
  int intact;
  int damaged;
  int wreck;
};
constexpr Looks Cruiser = {CruiserArmouredSprite, CruiserSprite, CruiserWreckSprite};
constexpr Looks Fighter = {WhiteFighterArmouredSprite, WhiteFighterSprite, ExplosionSprite};

// Where the scattered groups start. The flocks' start height counts only
// until their first move, which comes before they are tested and while they
// still stand beyond the right edge; it is drawn from the scouts' range, so
// that even an unmoved member would stand whole on the screen's rows.
constexpr Range ScoutX = {900, 2000};
constexpr Range ScoutY = {29, 548};
constexpr Range FlockStartHeight = ScoutY;
constexpr Range BarrelY = {35, 540};
constexpr std::int32_t ColumnX = 905;

constexpr int ScoutDamage = 10;
constexpr int FlockAmplitude = 25;
constexpr int FirstCruiserColumnOpens = 1750;
constexpr int CruiserColumnStagger = 90;
constexpr int ColumnWindowLength = 2500;

// An armoured enemy: the first hit damages it with ArmourHitSound, the
// second wrecks it with the level's kill sound, and its wreck stands and
// fades.
constexpr GroupSpec Armoured(Looks looks, int count, StartPlace start, Window window, XStep step,
                             Path path, int damagedSpeed, int firstPoints, SlotPoints secondPoints,
                             int damage = 0) {
  return {.kind = Template::TwoHitObject,
          .sprite = looks.intact,
          .damagedSprite = looks.damaged,
          .wreckSprite = looks.wreck,
          .count = count,
          .start = start,
          .points = firstPoints,
          .secondPoints = secondPoints,
          .damage = damage,
          .windows = Gated(window),
          .step = step,
          .path = path,
          .damagedSpeed = damagedSpeed,
          .hitSound = StrikeSound::Armour};
}

constexpr Path Column(Trig f, double m, double amplitude) {
  return {.kind = PathKind::WobbleColumn, .f = f, .m = m, .amplitude = amplitude};
}
constexpr Path Flock = {.kind = PathKind::RowWobble, .amplitude = FlockAmplitude};

// Cruiser column k opens 90 ticks after column k - 1 and closes 2500 ticks
// after it opened.
constexpr GroupSpec CruiserColumn(int k, Trig f, double amplitude, int damagedSpeed,
                                  int firstPoints, SlotPoints secondPoints, int damage = 0) {
  const std::int32_t opens = FirstCruiserColumnOpens + CruiserColumnStagger * (k - 1);
  return Armoured(Cruiser, 6, OnPathAt(ColumnX), {opens, opens + ColumnWindowLength}, Drift(2),
                  Column(f, Single(0.1f), amplitude), damagedSpeed, firstPoints, secondPoints,
                  damage);
}

constexpr GroupSpec FighterColumn(Window window, Trig f, double m, double amplitude,
                                  int damagedSpeed, int secondPoints) {
  return Armoured(Fighter, 6, OnPathAt(ColumnX), window, Drift(2), Column(f, m, amplitude),
                  damagedSpeed, 4, SamePoints(secondPoints));
}

// Barrels drift at their own speed, never fade, and their wrecks drift on
// and hurt like the rest of them.
constexpr GroupSpec Barrels(Range x, Window window, int secondPoints) {
  return {.kind = Template::TwoHitObject,
          .sprite = BarrelArmouredSprite,
          .damagedSprite = BarrelSprite,
          .wreckSprite = BarrelWreckSprite,
          .count = 40,
          .start = Scattered(x, BarrelY),
          .points = 4,
          .secondPoints = SamePoints(secondPoints),
          .windows = Gated(window),
          .step = Drift(3),
          .wreckLook = WreckLook::Opaque,
          .fade = Fade::Never,
          .wreckHarmful = true,
          .damagedSpeed = 1,
          .wreckSpeed = 2,
          .hitSound = StrikeSound::Armour,
          .lastHitSound = StrikeSound::Armour};
}

using enum Trig;

constexpr GroupSpec UranusGroups[] = {
    // ScoutGroup
    Armoured(Cruiser, 13, Scattered(ScoutX, ScoutY), {290, 3290}, Drift(1), {}, 3, 2, SamePoints(3),
             ScoutDamage),
    // C1 to C15: f, amplitude, drift when damaged, points, damage
    CruiserColumn(1, Sin, 25, 3, 2, SamePoints(3), 10),
    CruiserColumn(2, Cos, 25, 4, 2, SamePoints(4), 10),
    CruiserColumn(3, Sin, 26, 4, 2, SamePoints(5), 10),
    CruiserColumn(4, Cos, 27, 5, 2, {6, 15, 15}, 10),
    CruiserColumn(5, Sin, 28, 6, 3, SamePoints(20), 10),
    CruiserColumn(6, Cos, 29, 7, 4, SamePoints(25), 10),
    CruiserColumn(7, Sin, 30, 8, 4, SamePoints(27)),
    CruiserColumn(8, Cos, 31, 9, 4, SamePoints(29)),
    CruiserColumn(9, Sin, 32, 10, 4, SamePoints(32)),
    CruiserColumn(10, Cos, 33, 11, 4, SamePoints(35)),
    CruiserColumn(11, Sin, 34, 12, 4, SamePoints(36)),
    CruiserColumn(12, Cos, 35, 13, 4, SamePoints(38)),
    CruiserColumn(13, Sin, 36, 14, 4, SamePoints(40)),
    CruiserColumn(14, Cos, 37, 15, 4, SamePoints(42)),
    CruiserColumn(15, Sin, 25, 16, 4, SamePoints(45)),
    // FighterFlock
    Armoured(Fighter, 65, Scattered({1002, 4800}, FlockStartHeight), {3300, 7300}, Drift(2), Flock,
             20, 4, SamePoints(30)),
    // BarrelGroup 1
    Barrels({1001, 3600}, {4200, 7200}, 31),
    // D1 to D7: window, f, m, amplitude, drift when damaged, second points
    FighterColumn({5500, 8000}, Sin, Single(0.02f), 24, 19, 20),
    FighterColumn({5590, 8090}, Cos, Single(0.02f), 24, 20, 20),
    FighterColumn({5680, 8180}, Sin, Single(0.04f), 24, 21, 19),
    FighterColumn({5770, 8270}, Cos, Single(0.04f), 24, 21, 18),
    FighterColumn({5860, 8360}, Sin, Single(0.08f), 33, 21, 18),
    FighterColumn({5860, 8360}, Cos, Single(0.08f), 33, 21, 18),
    FighterColumn({5950, 8450}, Sin, Single(0.02f), 24, 21, 18),
    // ShipFlock
    Armoured(Cruiser, 55, Scattered({1002, 5000}, FlockStartHeight), {6100, 10100}, Drift(2), Flock,
             19, 4, SamePoints(19)),
    // BarrelGroup 2
    Barrels({1300, 6100}, {6400, 10400}, 30),
};
static_assert(std::size(UranusGroups) == UranusRules::GroupCount);

constexpr ScheduledUpgrade Upgrades[] = {{3370, {.shotSpeedBonus = 19}}};

constexpr StarBoostChange StarBoostSchedule[] = {{5400, 5}, {6400, 1}};
constexpr StarCountChange StarCountSchedule[] = {{5400, {18, 27, 92}}};

}  // namespace

UranusRules::UranusRules() : GroupTableRules(UranusGroups) {}

// The random places are drawn member by member: the scouts' x and y, the
// flocks' x and start height, then the two barrel groups in turn.
void UranusRules::Enter(Level& level) {
  PlaceAll(level, groups, {&(*this)[BarrelGroup1], &(*this)[BarrelGroup2]});
}

void UranusRules::Update(Level& level) {
  GroupTableRules::Update(level);
  ChangeStarBoost(level, StarBoostSchedule);
  ChangeStarCounts(level, StarCountSchedule);
}

void UranusRules::Events(Level& level) {
  UpgradeOnSchedule(level, Upgrades);
}

ScreenId LevelUranus(Game& game) {
  UranusRules uranus;
  return RunLevel(game, UranusLevel, uranus);
}

}  // namespace vantrell
