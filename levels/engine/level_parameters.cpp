/*
 * Gathers every per-level constant into one table of nine columns, with the draw orders, running
 * orders, captions and kill sounds that the columns reach through spans over these static arrays.
 * Some numbers depend on one another: each checkpoint is the running sum of lengths (8305, then
 * 8305 + 3850 = 12155), each fadeStart is length minus 310, and each levelMarkerK is 269 divided
 * by length (269 / 8305 = 0.03239). Changing a length therefore means recomputing that column's
 * fadeStart, fadeBase and levelMarkerK and every later checkpoint. Each order array belongs to one
 * column, so reordering it changes that level alone.
 */
#include "levels/engine/level_parameters.h"

#include "art/sprite_catalogue.h"

namespace vantrell {

namespace {

using enum DrawStep;
using enum RunStep;

// The head-up display, wherever a level draws it as one piece.
#define HUD ScoreDigits, EnergyGauge, HitIcon, LifeIcons

// Every draw order begins with BackgroundPlanet and ends with PauseSign, and its steps are drawn
// in array order. Level 1 splits the head-up display: LifeIcons sit before the captions, the other
// three pieces come after ExtraLifeMessage, and Shots come before the groups.
constexpr DrawStep DrawOrder1[] = {
    BackgroundPlanet, Shots,    LevelBanner, Groups,           EnergyPickup, Ship,
    LifeIcons,        Caption1, Caption2,    ExtraLifeMessage, ScoreDigits,  EnergyGauge,
    HitIcon,          Ruler,    PauseSign};
// Level 2 draws the ship second, ahead of its shots and the groups, and lists only Caption1
// because Captions2 holds a single caption.
constexpr DrawStep DrawOrder2[] = {
    BackgroundPlanet, Ship,         Shots,       LevelBanner, Groups,  LifeIcons, Caption1,
    ExtraLifeMessage, EnergyPickup, ScoreDigits, EnergyGauge, HitIcon, Ruler,     PauseSign};
// Only level 3 lists Moon, matching the only column with hasMoon true; its head-up display follows
// the moon, and shots and groups come near the end.
constexpr DrawStep DrawOrder3[] = {
    BackgroundPlanet, Moon,  HUD,    Ship,  LevelBanner, Caption1, EnergyPickup,
    ExtraLifeMessage, Shots, Groups, Ruler, PauseSign};
// Level 4 has no Shots step, as its weapon is None; Caption1 and Caption2 draw the NoWeapons and
// Bonus captions of Captions4.
constexpr DrawStep DrawOrder4[] = {
    BackgroundPlanet, Groups,   EnergyPickup,     HUD,   Ship,     LevelBanner,
    Caption1,         Caption2, ExtraLifeMessage, Ruler, PauseSign};
// Level 5 matches level 4, with Shots added after ExtraLifeMessage.
constexpr DrawStep DrawOrder5[] = {
    BackgroundPlanet, Groups,   EnergyPickup,     HUD,   Ship,  LevelBanner,
    Caption1,         Caption2, ExtraLifeMessage, Shots, Ruler, PauseSign};
// Level 6 has no caption steps; its captions span is empty.
constexpr DrawStep DrawOrder6[] = {
    BackgroundPlanet, Groups,           EnergyPickup, HUD,   Ship,
    LevelBanner,      ExtraLifeMessage, Shots,        Ruler, PauseSign};
// Level 7 draws ExtraLifeMessage right after the groups and puts Caption1 after the ruler, just
// before PauseSign.
constexpr DrawStep DrawOrder7[] = {BackgroundPlanet, Groups,   ExtraLifeMessage,
                                   EnergyPickup,     HUD,      Ship,
                                   LevelBanner,      Shots,    Ruler,
                                   Caption1,         PauseSign};
// Level 8 spells out the head-up display so that ExtraLifeMessage falls between the hit icon and
// the life icons; it has no captions.
constexpr DrawStep DrawOrder8[] = {
    BackgroundPlanet, Groups, EnergyPickup, ScoreDigits, EnergyGauge, HitIcon,  ExtraLifeMessage,
    LifeIcons,        Ship,   LevelBanner,  Shots,       Ruler,       PauseSign};
// Level 9 differs from level 7 only in drawing ExtraLifeMessage after the banner instead of after
// the groups; its Caption1 is the warning.
constexpr DrawStep DrawOrder9[] = {
    BackgroundPlanet, Groups, EnergyPickup, HUD,      Ship,     LevelBanner,
    ExtraLifeMessage, Shots,  Ruler,        Caption1, PauseSign};

#undef HUD

// Running steps run in array order. Only level 1 has ExtraLifeFade, and it runs Events between the
// shot tests and the pickup test.
constexpr RunStep RunningOrder1[] = {Fire,       ShotTests, Events,     ExtraLifeFade,
                                     PickupTest, ShipTests, LifeLoss,   GameOver,
                                     LevelEnd,   MusicFade, BonusLives, ClampScore};
// Level 2 has no Events step; its steps equal those of level 8's order.
constexpr RunStep RunningOrder2[] = {Fire,     ShotTests, PickupTest, ShipTests,  LifeLoss,
                                     GameOver, LevelEnd,  MusicFade,  BonusLives, ClampScore};
// Level 3 runs Events right after firing, before the shot tests.
constexpr RunStep RunningOrder3[] = {Fire,     Events,   ShotTests, PickupTest, ShipTests, LifeLoss,
                                     GameOver, LevelEnd, MusicFade, BonusLives, ClampScore};
// Level 4 has no weapon, so it drops Fire and ShotTests and starts at the pickup test; Events runs
// after GameOver, just before LevelEnd.
constexpr RunStep RunningOrder4[] = {PickupTest, ShipTests, LifeLoss,   GameOver,  Events,
                                     LevelEnd,   MusicFade, BonusLives, ClampScore};
// Level 5 runs LifeLoss, GameOver, LevelEnd and MusicFade before the pickup test, Events and the
// ship tests.
constexpr RunStep RunningOrder5[] = {Fire,      ShotTests,  LifeLoss,   GameOver,
                                     LevelEnd,  MusicFade,  PickupTest, Events,
                                     ShipTests, BonusLives, ClampScore};
// Level 6 has no Events and checks LevelEnd and MusicFade before LifeLoss and GameOver.
constexpr RunStep RunningOrder6[] = {Fire,      ShotTests, PickupTest, ShipTests,  LevelEnd,
                                     MusicFade, LifeLoss,  GameOver,   BonusLives, ClampScore};
// Level 7 runs Events between the pickup test and the ship tests.
constexpr RunStep RunningOrder7[] = {Fire,      ShotTests,  PickupTest, Events,
                                     ShipTests, LifeLoss,   GameOver,   LevelEnd,
                                     MusicFade, BonusLives, ClampScore};
// Level 8's order holds the same steps as level 2's, in a separate array.
constexpr RunStep RunningOrder8[] = {Fire,     ShotTests, PickupTest, ShipTests,  LifeLoss,
                                     GameOver, LevelEnd,  MusicFade,  BonusLives, ClampScore};
// The last level ends in its update part, so it has no level-end step here.
constexpr RunStep RunningOrder9[] = {Fire,     ShotTests, PickupTest, Events,     ShipTests,
                                     LifeLoss, GameOver,  MusicFade,  ClampScore, BonusLives};

// Every upgrade caption shares this sprite and place, x 237 and y 300, and leaves both flags
// false; only its window changes.
constexpr Caption UpgradeCaption(Window window) {
  return {UpgradeSprite, 237, 300, window};
}
// Windows are open at both ends: {1100, 1500} shows the caption for clocks 1101 to 1499.
constexpr Caption Captions1[] = {UpgradeCaption({1100, 1500}), UpgradeCaption({4400, 4800})};
constexpr Caption Captions2[] = {UpgradeCaption({790, 1190})};
constexpr Caption Captions3[] = {UpgradeCaption({1001, 1401})};
// Level 4's bonus caption sets countedBeforeStars, so its counter advances before the stars move;
// the NoWeapons caption keeps the defaults.
constexpr Caption Captions4[] = {{NoWeaponsSprite, 294, 292, {510, 1000}},
                                 {BonusSprite, 351, 292, {3300, 3700}, false, true}};
constexpr Caption Captions5[] = {UpgradeCaption({445, 845}), UpgradeCaption({1900, 2300})};
// Level 7's window {3370, 3771} covers clocks 3371 to 3770.
constexpr Caption Captions7[] = {UpgradeCaption({3370, 3771})};
// The last level's warning sets scoresEachStep, so each of its fade steps counts a point; it shows
// for clocks 2356 to 2799.
constexpr Caption Captions9[] = {{StayBackSprite, 318, 300, {2355, 2800}, true}};

// Levels 1 to 3, 8: HitSound in its own slot; 5 to 7: its clip in the shot
// slot, cutting the shot sound; 4 has no weapon and 9 makes hits silent.
constexpr KillSound HitInOwnSlot[] = {{HitSound, HitSound, 11}};
// The shot slot carries the hit clip at volume 10, one below the own-slot entry.
constexpr KillSound HitInShotSlot[] = {{ShotSound, HitSound, 10}};
// Default-constructed, so its size is zero, which the killSound field's rule reads as hits making
// no sound.
constexpr std::span<const KillSound> Silent{};

// MoveShip steps only while y is inside these bounds, so y can pass a bound by less than one step:
// at y 554 with step 3 it moves to 557.
constexpr int ShipMinY = 10;
constexpr int ShipMaxY = 555;
// Only level 4 uses these narrower tunnel bounds.
constexpr int TunnelShipMinY = 12;
constexpr int TunnelShipMaxY = 513;
// Every level draws its pickup's y from this range.
constexpr Range PickupY = {15, 550};
// Levels 1 to 7 use this; levels 8 and 9 give their own respawn rows.
constexpr Range PlanetRespawnY = {100, 550};
// With fadeStart = length - 310, fadeBase = length × 79 / 310 makes fadeBase - clock × FadeSlope
// fall from 79 at fadeStart to 0 at length; level 8 uses 100 / 310 to start from its volume of
// 100.
constexpr double FadeSlope = 0.2548387;  // 79 / 310, to seven digits

// One column per level. Read down a column for one level; the rows are the
// table's, in the order the struct declares them.
// clang-format off
constexpr std::array<LevelParameters, LevelCount> LevelColumns = {{
    {.number = 1, .length = 8305, .endRule = LevelEndRule::ClockAbove, .checkpoint = 8305,
     .next = ScreenId::LevelVenus, .intro = Intro::LaunchSound, .trackStoppedAtEntry = TitleTrack,
     .trackVolume = 79, .fadeStart = 7995, .fadeBase = 2116.43548, .fadeSlope = FadeSlope,
     .levelMarkerK = 0.03239012, .bannerSprite = BannerMercurySprite, .bannerX = 306,
     .starCounts = {17, 26, 99}, .starBoost = 0, .speedBonus = 0, .shipMinY = ShipMinY,
     .shipMaxY = ShipMaxY, .weapon = WeaponKind::SingleShot, .shotSpeedBonus = 0,
     .pickupX = {600, 3100}, .pickupY = PickupY, .pickupWindow = {5000, 6000}, .defaultDamage = 6,
     .planetSprite = PlanetMercurySprite, .planetAlpha = 180, .planetX = {2500, 3000},
     .planetY = {100, 550}, .planetRespawnX = {3000, 3500}, .planetRespawnY = PlanetRespawnY,
     .hasMoon = false, .killSound = HitInOwnSlot, .crashVolume = 79, .captions = Captions1,
     .drawOrder = DrawOrder1, .runningOrder = RunningOrder1},
    {.number = 2, .length = 3850, .endRule = LevelEndRule::ClockAbove, .checkpoint = 12155,
     .next = ScreenId::LevelEarth, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(1), .trackVolume = 79, .fadeStart = 3540,
     .fadeBase = 981.129032, .fadeSlope = FadeSlope, .levelMarkerK = 0.06987012,
     .bannerSprite = BannerVenusSprite, .bannerX = 334, .starCounts = {17, 26, 95}, .starBoost = 0,
     .speedBonus = 0, .shipMinY = ShipMinY, .shipMaxY = ShipMaxY,
     .weapon = WeaponKind::SingleThenTriple, .shotSpeedBonus = 0, .pickupX = {510, 2900},
     .pickupY = PickupY, .pickupWindow = {2300, 3300}, .defaultDamage = 7,
     .planetSprite = PlanetVenusSprite, .planetAlpha = 180, .planetX = {2500, 3000},
     .planetY = {100, 550}, .planetRespawnX = Exactly(3000), .planetRespawnY = PlanetRespawnY,
     .hasMoon = false, .killSound = HitInOwnSlot, .crashVolume = 79, .captions = Captions2,
     .drawOrder = DrawOrder2, .runningOrder = RunningOrder2},
    {.number = 3, .length = 5850, .endRule = LevelEndRule::ClockAbove, .checkpoint = 18005,
     .next = ScreenId::LevelMars, .intro = Intro::FlashIntro, .trackStoppedAtEntry = LevelTrack(2),
     .trackVolume = 79, .fadeStart = 5540, .fadeBase = 1490.80645, .fadeSlope = FadeSlope,
     .levelMarkerK = 0.0459829, .bannerSprite = BannerEarthSprite, .bannerX = 331,
     .starCounts = {17, 26, 95}, .starBoost = 0, .speedBonus = 0, .shipMinY = ShipMinY,
     .shipMaxY = ShipMaxY, .weapon = WeaponKind::TripleShot, .shotSpeedBonus = 0,
     .pickupX = {650, 3100}, .pickupY = PickupY, .pickupWindow = {2500, 3500}, .defaultDamage = 8,
     .planetSprite = PlanetEarthSprite, .planetAlpha = OpaquePlanet, .planetX = {2900, 3250},
     .planetY = {100, 500}, .planetRespawnX = Exactly(3000), .planetRespawnY = PlanetRespawnY,
     .hasMoon = true, .killSound = HitInOwnSlot, .crashVolume = 79, .captions = Captions3,
     .drawOrder = DrawOrder3, .runningOrder = RunningOrder3},
    {.number = 4, .length = 3750, .endRule = LevelEndRule::ClockAbove, .checkpoint = 21755,
     .next = ScreenId::LevelJupiter, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(3), .trackVolume = 79, .fadeStart = 3440,
     .fadeBase = 955.645161, .fadeSlope = FadeSlope, .levelMarkerK = 0.07173333,
     .bannerSprite = BannerMarsSprite, .bannerX = 331, .starCounts = {17, 26, 95}, .starBoost = 3,
     .speedBonus = 4, .shipMinY = TunnelShipMinY, .shipMaxY = TunnelShipMaxY,
     .weapon = WeaponKind::None, .shotSpeedBonus = 0, .pickupX = {900, 1000}, .pickupY = PickupY,
     .pickupWindow = {1100, 2100}, .defaultDamage = 6, .planetSprite = PlanetMarsSprite,
     .planetAlpha = OpaquePlanet, .planetX = {2900, 3250}, .planetY = {100, 500},
     .planetRespawnX = Exactly(3000), .planetRespawnY = PlanetRespawnY, .hasMoon = false,
     .killSound = Silent, .crashVolume = FullVolume, .captions = Captions4,
     .drawOrder = DrawOrder4, .runningOrder = RunningOrder4},
    {.number = 5, .length = 6050, .endRule = LevelEndRule::ClockAbove, .checkpoint = 27805,
     .next = ScreenId::LevelSaturn, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(4), .trackVolume = 79, .fadeStart = 5740,
     .fadeBase = 1541.77419, .fadeSlope = FadeSlope, .levelMarkerK = 0.0444628,
     .bannerSprite = BannerJupiterSprite, .bannerX = 333, .starCounts = {17, 26, 95},
     .starBoost = 3, .speedBonus = 4, .shipMinY = ShipMinY, .shipMaxY = ShipMaxY,
     .weapon = WeaponKind::TripleShot, .shotSpeedBonus = 9, .pickupX = {700, 3000},
     .pickupY = PickupY, .pickupWindow = {2000, 3000}, .defaultDamage = 11,
     .planetSprite = PlanetJupiterSprite, .planetAlpha = OpaquePlanet, .planetX = {2900, 3250},
     .planetY = {110, 470}, .planetRespawnX = Exactly(3000), .planetRespawnY = PlanetRespawnY,
     .hasMoon = false, .killSound = HitInShotSlot, .crashVolume = FullVolume,
     .captions = Captions5, .drawOrder = DrawOrder5, .runningOrder = RunningOrder5},
    {.number = 6, .length = 6035, .endRule = LevelEndRule::ClockAbove, .checkpoint = 33840,
     .next = ScreenId::LevelUranus, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(5), .trackVolume = 79, .fadeStart = 5725,
     .fadeBase = 1537.95161, .fadeSlope = FadeSlope, .levelMarkerK = 0.04457332,
     .bannerSprite = BannerSaturnSprite, .bannerX = 332, .starCounts = {17, 26, 95},
     .starBoost = 3, .speedBonus = 4, .shipMinY = ShipMinY, .shipMaxY = ShipMaxY,
     .weapon = WeaponKind::TripleShot, .shotSpeedBonus = 11, .pickupX = {700, 3000},
     .pickupY = PickupY, .pickupWindow = {2100, 3100}, .defaultDamage = 12,
     .planetSprite = PlanetSaturnSprite, .planetAlpha = 230, .planetX = {2800, 3050},
     .planetY = {110, 470}, .planetRespawnX = Exactly(3000), .planetRespawnY = PlanetRespawnY,
     .hasMoon = false, .killSound = HitInShotSlot, .crashVolume = FullVolume, .captions = {},
     .drawOrder = DrawOrder6, .runningOrder = RunningOrder6},
    {.number = 7, .length = 8670, .endRule = LevelEndRule::ClockAbove, .checkpoint = 42510,
     .next = ScreenId::LevelNeptune, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(6), .trackVolume = 79, .fadeStart = 8360,
     .fadeBase = 2209.45161, .fadeSlope = FadeSlope, .levelMarkerK = 0.03102652,
     .bannerSprite = BannerUranusSprite, .bannerX = 327, .starCounts = {17, 26, 90},
     .starBoost = 3, .speedBonus = 4, .shipMinY = ShipMinY, .shipMaxY = ShipMaxY,
     .weapon = WeaponKind::TripleShot, .shotSpeedBonus = 11, .pickupX = {700, 2900},
     .pickupY = PickupY, .pickupWindow = {4300, 5300}, .defaultDamage = 9,
     .planetSprite = PlanetUranusSprite, .planetAlpha = OpaquePlanet, .planetX = {4500, 5000},
     .planetY = {110, 470}, .planetRespawnX = Exactly(3000), .planetRespawnY = PlanetRespawnY,
     .hasMoon = false, .killSound = HitInShotSlot, .crashVolume = FullVolume,
     .captions = Captions7, .drawOrder = DrawOrder7, .runningOrder = RunningOrder7},
    {.number = 8, .length = 8625, .endRule = LevelEndRule::ClockAbove, .checkpoint = 51135,
     .next = ScreenId::LevelPluto, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(7), .trackVolume = 100, .fadeStart = 8315,
     .fadeBase = 2782.25806, .fadeSlope = 0.3225806, .levelMarkerK = 0.0311884,
     .bannerSprite = BannerNeptuneSprite, .bannerX = 321, .starCounts = {0, 0, 860},
     .starBoost = 3, .speedBonus = 4, .shipMinY = ShipMinY, .shipMaxY = ShipMaxY,
     .weapon = WeaponKind::TripleShot, .shotSpeedBonus = 19, .pickupX = {700, 3100},
     .pickupY = PickupY, .pickupWindow = {3900, 4900}, .defaultDamage = 10,
     .planetSprite = PlanetNeptuneSprite, .planetAlpha = OpaquePlanet, .planetX = {3403, 3450},
     .planetY = {100, 500}, .planetRespawnX = Exactly(3000), .planetRespawnY = {100, 540},
     .hasMoon = false, .killSound = HitInOwnSlot, .crashVolume = FullVolume, .captions = {},
     .drawOrder = DrawOrder8, .runningOrder = RunningOrder8},
    {.number = 9, .length = 6810, .endRule = LevelEndRule::ClockEqualsInUpdatePart,
     .checkpoint = 57945, .next = ScreenId::FinalGameOverScreen, .intro = Intro::FlashIntro,
     .trackStoppedAtEntry = LevelTrack(8), .trackVolume = 79, .fadeStart = 6500,
     .fadeBase = 1735.45161, .fadeSlope = FadeSlope, .levelMarkerK = 0.03950073,
     .bannerSprite = BannerPlutoSprite, .bannerX = 332, .starCounts = {17, 25, 95}, .starBoost = 3,
     .speedBonus = 4, .shipMinY = ShipMinY, .shipMaxY = ShipMaxY, .weapon = WeaponKind::TripleShot,
     .shotSpeedBonus = 11, .pickupX = {600, 1300}, .pickupY = PickupY,
     .pickupWindow = {1700, 2700}, .defaultDamage = 13, .planetSprite = PlanetPlutoSprite,
     .planetAlpha = OpaquePlanet, .planetX = Exactly(3300), .planetY = {102, 490},
     .planetRespawnX = Exactly(3000), .planetRespawnY = {90, 550}, .hasMoon = false,
     .killSound = Silent, .crashVolume = FullVolume, .captions = Captions9,
     .drawOrder = DrawOrder9, .runningOrder = RunningOrder9},
}};
// clang-format on

}  // namespace

// level must be 1 to LevelCount; level - 1 picks the column, so level 1 returns the column whose
// number is 1.
const LevelParameters& LevelColumn(int level) {
  return LevelColumns[static_cast<std::size_t>(level - 1)];
}

}  // namespace vantrell
