// The per-level constants and step orders, held against the tables they
// come from, written here in those tables' own words.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "art/sprite_catalogue.h"
#include "levels/engine/level_parameters.h"
#include "levels/levels.h"

namespace vantrell {
namespace {

// Splits the text at commas, drops the spaces that lead each word and appends the steps the word
// stands for. "HUD" stands for four steps, so "BackgroundPlanet, HUD" gives BackgroundPlanet,
// ScoreDigits, EnergyGauge, HitIcon, LifeIcons. Only leading spaces are removed, so a word
// followed by a space before its comma does not match.
std::vector<DrawStep> DrawOrderFromWords(const std::string& words) {
  // Built once on the first call. The tables write both "shot" and "shots", and both map to the
  // one Shots step.
  static const std::map<std::string, std::vector<DrawStep>> steps = {
      {"BackgroundPlanet", {DrawStep::BackgroundPlanet}},
      {"Moon", {DrawStep::Moon}},
      {"ship", {DrawStep::Ship}},
      {"shot", {DrawStep::Shots}},
      {"shots", {DrawStep::Shots}},
      {"LevelBanner", {DrawStep::LevelBanner}},
      {"groups", {DrawStep::Groups}},
      {"EnergyPickup", {DrawStep::EnergyPickup}},
      {"LifeIcons", {DrawStep::LifeIcons}},
      {"Caption1", {DrawStep::Caption1}},
      {"Caption2", {DrawStep::Caption2}},
      {"ExtraLifeMessage", {DrawStep::ExtraLifeMessage}},
      {"ScoreDigits", {DrawStep::ScoreDigits}},
      {"EnergyGauge", {DrawStep::EnergyGauge}},
      {"HitIcon", {DrawStep::HitIcon}},
      {"ruler", {DrawStep::Ruler}},
      {"PauseSign", {DrawStep::PauseSign}},
      {"HUD",
       {DrawStep::ScoreDigits, DrawStep::EnergyGauge, DrawStep::HitIcon, DrawStep::LifeIcons}},
  };
  std::vector<DrawStep> order;
  std::stringstream stream(words);
  std::string word;
  while (std::getline(stream, word, ',')) {
    // If a piece holds only spaces, find_first_not_of gives npos and the erase empties the word,
    // so the lookup below throws.
    word.erase(0, word.find_first_not_of(' '));
    // at() throws std::out_of_range on a word the map lacks. A misspelt table word therefore fails
    // the test instead of silently dropping a step.
    const auto& expanded = steps.at(word);
    order.insert(order.end(), expanded.begin(), expanded.end());
  }
  return order;
}

// Each letter stands for one step and spaces only separate them, so "F T K" gives Fire, ShotTests,
// PickupTest.
std::vector<RunStep> RunningOrderFromLetters(const std::string& letters) {
  static const std::map<char, RunStep> steps = {
      {'F', RunStep::Fire},      {'T', RunStep::ShotTests},     {'K', RunStep::PickupTest},
      {'U', RunStep::Events},    {'X', RunStep::ExtraLifeFade}, {'P', RunStep::ShipTests},
      {'L', RunStep::LifeLoss},  {'G', RunStep::GameOver},      {'E', RunStep::LevelEnd},
      {'M', RunStep::MusicFade}, {'B', RunStep::BonusLives},    {'Z', RunStep::ClampScore},
  };
  std::vector<RunStep> order;
  for (char letter : letters) {
    // An unknown letter throws from at(), as in the draw helper above.
    if (letter != ' ') order.push_back(steps.at(letter));
  }
  return order;
}

// Caption1 and Caption2 stand for the level's captions in their table order.
TEST(LevelTable, EveryLevelDrawsAndRunsItsStepsInItsOwnOrder) {
  // One comma-separated list per level, indexed by level minus one.
  const std::string drawOrders[LevelCount] = {
      "BackgroundPlanet, shot, LevelBanner, groups, EnergyPickup, ship, LifeIcons, Caption1, "
      "Caption2, ExtraLifeMessage, ScoreDigits, EnergyGauge, HitIcon, ruler, PauseSign",
      "BackgroundPlanet, ship, shots, LevelBanner, groups, LifeIcons, Caption1, ExtraLifeMessage, "
      "EnergyPickup, ScoreDigits, EnergyGauge, HitIcon, ruler, PauseSign",
      "BackgroundPlanet, Moon, HUD, ship, LevelBanner, Caption1, EnergyPickup, ExtraLifeMessage, "
      "shots, groups, ruler, PauseSign",
      "BackgroundPlanet, groups, EnergyPickup, HUD, ship, LevelBanner, Caption1, Caption2, "
      "ExtraLifeMessage, ruler, PauseSign",
      "BackgroundPlanet, groups, EnergyPickup, HUD, ship, LevelBanner, Caption1, Caption2, "
      "ExtraLifeMessage, shots, ruler, PauseSign",
      "BackgroundPlanet, groups, EnergyPickup, HUD, ship, LevelBanner, ExtraLifeMessage, shots, "
      "ruler, PauseSign",
      "BackgroundPlanet, groups, ExtraLifeMessage, EnergyPickup, HUD, ship, LevelBanner, shots, "
      "ruler, Caption1, PauseSign",
      "BackgroundPlanet, groups, EnergyPickup, ScoreDigits, EnergyGauge, HitIcon, "
      "ExtraLifeMessage, LifeIcons, ship, LevelBanner, shots, ruler, PauseSign",
      "BackgroundPlanet, groups, EnergyPickup, HUD, ship, LevelBanner, ExtraLifeMessage, shots, "
      "ruler, Caption1, PauseSign",
  };
  // The orders differ in more than length. Level 4 has neither F nor T, level 5 runs K U P after
  // M, and level 9 puts Z before B.
  const std::string runningOrders[LevelCount] = {
      "F T U X K P L G E M B Z", "F T K P L G E M B Z",   "F U T K P L G E M B Z",
      "K P L G U E M B Z",       "F T L G E M K U P B Z", "F T K P E M L G B Z",
      "F T K U P L G E M B Z",   "F T K P L G E M B Z",   "F T K U P L G M Z B",
  };
  // LevelColumn takes level numbers from 1, so the arrays are read at level - 1.
  for (int level = 1; level <= LevelCount; ++level) {
    const LevelParameters& column = LevelColumn(level);
    // Copying both orders into vectors lets EXPECT_EQ compare them with the helpers' vectors,
    // whatever container the column uses.
    const std::vector<DrawStep> draw(column.drawOrder.begin(), column.drawOrder.end());
    const std::vector<RunStep> run(column.runningOrder.begin(), column.runningOrder.end());
    // The streamed level number names the failing level, since one loop checks all nine.
    EXPECT_EQ(draw, DrawOrderFromWords(drawOrders[level - 1])) << "level " << level;
    EXPECT_EQ(run, RunningOrderFromLetters(runningOrders[level - 1])) << "level " << level;
  }
}

TEST(LevelTable, EachColumnHoldsItsLevelsConstants) {
  // One row of the table, with its fields in the table's column order.
  struct Row {
    int length, fadeStart, volume;
    std::array<int, 3> stars;
    int boost, step, shotSpeedBonus, damage, bannerX;
    Range pickupX;
    Window pickupWindow;
    Range planetX;
  };
  const Row rows[LevelCount] = {
      {8305, 7995, 79, {17, 26, 99}, 0, 3, 0, 6, 306, {600, 3100}, {5000, 6000}, {2500, 3000}},
      {3850, 3540, 79, {17, 26, 95}, 0, 3, 0, 7, 334, {510, 2900}, {2300, 3300}, {2500, 3000}},
      {5850, 5540, 79, {17, 26, 95}, 0, 3, 0, 8, 331, {650, 3100}, {2500, 3500}, {2900, 3250}},
      {3750, 3440, 79, {17, 26, 95}, 3, 7, 0, 6, 331, {900, 1000}, {1100, 2100}, {2900, 3250}},
      {6050, 5740, 79, {17, 26, 95}, 3, 7, 9, 11, 333, {700, 3000}, {2000, 3000}, {2900, 3250}},
      {6035, 5725, 79, {17, 26, 95}, 3, 7, 11, 12, 332, {700, 3000}, {2100, 3100}, {2800, 3050}},
      {8670, 8360, 79, {17, 26, 90}, 3, 7, 11, 9, 327, {700, 2900}, {4300, 5300}, {4500, 5000}},
      {8625, 8315, 100, {0, 0, 860}, 3, 7, 19, 10, 321, {700, 3100}, {3900, 4900}, {3403, 3450}},
      {6810, 6500, 79, {17, 25, 95}, 3, 7, 11, 13, 332, {600, 1300}, {1700, 2700}, {3300, 3300}},
  };
  // The banner sprites in level order, from Mercury to Pluto.
  const int banners[LevelCount] = {BannerMercurySprite, BannerVenusSprite,   BannerEarthSprite,
                                   BannerMarsSprite,    BannerJupiterSprite, BannerSaturnSprite,
                                   BannerUranusSprite,  BannerNeptuneSprite, BannerPlutoSprite};
  for (int level = 1; level <= LevelCount; ++level) {
    const LevelParameters& column = LevelColumn(level);
    const Row& row = rows[level - 1];
    // Adds the level number to every failure in this iteration.
    SCOPED_TRACE(level);
    EXPECT_EQ(column.number, level);
    EXPECT_EQ(column.length, row.length);
    EXPECT_EQ(column.fadeStart, row.fadeStart);
    EXPECT_EQ(column.trackVolume, row.volume);
    EXPECT_EQ(column.starCounts, row.stars);
    EXPECT_EQ(column.starBoost, row.boost);
    // The table gives the ship's whole step, while the column holds only the bonus over a base of
    // 3. For level 4 the row says 7, so speedBonus must be 4.
    EXPECT_EQ(3 + column.speedBonus, row.step);
    EXPECT_EQ(column.shotSpeedBonus, row.shotSpeedBonus);
    EXPECT_EQ(column.defaultDamage, row.damage);
    EXPECT_EQ(column.bannerSprite, banners[level - 1]);
    EXPECT_EQ(column.bannerX, row.bannerX);
    EXPECT_EQ(column.pickupX.minimum, row.pickupX.minimum);
    EXPECT_EQ(column.pickupX.maximum, row.pickupX.maximum);
    EXPECT_EQ(column.pickupWindow.after, row.pickupWindow.after);
    EXPECT_EQ(column.pickupWindow.before, row.pickupWindow.before);
    EXPECT_EQ(column.planetX.minimum, row.planetX.minimum);
    EXPECT_EQ(column.planetX.maximum, row.planetX.maximum);
  }
}

TEST(LevelTable, TheColumnsAgreeWithOneAnother) {
  // The screen each level hands over to. After the ninth level comes the final game-over screen
  // rather than another level.
  const ScreenId next[LevelCount] = {
      ScreenId::LevelVenus,   ScreenId::LevelEarth,  ScreenId::LevelMars,
      ScreenId::LevelJupiter, ScreenId::LevelSaturn, ScreenId::LevelUranus,
      ScreenId::LevelNeptune, ScreenId::LevelPluto,  ScreenId::FinalGameOverScreen};
  // The running total of the level lengths along the whole journey.
  std::int32_t journey = 0;
  for (int level = 1; level <= LevelCount; ++level) {
    const LevelParameters& column = LevelColumn(level);
    SCOPED_TRACE(level);
    journey += column.length;
    // Level 1's checkpoint is 8305, and level 2's is 8305 + 3850 = 12155.
    EXPECT_EQ(column.checkpoint, journey) << "checkpoints are running sums of the lengths";
    // The music fade starts 310 ticks before the level ends: 8305 - 310 = 7995 for level 1.
    EXPECT_EQ(column.fadeStart, column.length - 310);
    // The fade loses trackVolume over those 310 ticks, so for volume 79 the slope is 79 / 310,
    // about 0.2548 per tick.
    EXPECT_NEAR(column.fadeSlope, column.trackVolume / 310.0, 5e-8);
    // The line fadeBase - fadeSlope * t must give the full track volume at fadeStart and 0 at the
    // level's length. The tolerances allow for rounding in the stored doubles.
    EXPECT_NEAR(column.fadeBase - column.fadeSlope * column.fadeStart, column.trackVolume, 5e-4);
    EXPECT_NEAR(column.fadeBase - column.fadeSlope * column.length, 0.0, 5e-4);
    // levelMarkerK scales a level's length to 269. The product must land in [268.9999, 269], so it
    // may fall a hair short but never over.
    EXPECT_GE(column.levelMarkerK * column.length, 268.9999);
    EXPECT_LE(column.levelMarkerK * column.length, 269.0);
    EXPECT_EQ(column.next, next[level - 1]);
    // Level 1 stops the title track on entry, and each later level stops the track of the level
    // before it.
    EXPECT_EQ(column.trackStoppedAtEntry, level == 1 ? TitleTrack : LevelTrack(level - 1));
    // Only level 9 ends by an equality test made in the update part; the others end once the clock
    // is above the length.
    EXPECT_EQ(column.endRule,
              level == 9 ? LevelEndRule::ClockEqualsInUpdatePart : LevelEndRule::ClockAbove);
    EXPECT_EQ(column.intro, level == 1 ? Intro::LaunchSound : Intro::FlashIntro);
    // Levels 1 to 3 play the crash at 79; later levels play it at full volume.
    EXPECT_EQ(column.crashVolume, level <= 3 ? 79 : FullVolume);
  }
  // 8305 + 3850 + 5850 + 3750 + 6050 + 6035 + 8670 + 8625 + 6810 = 57945.
  EXPECT_EQ(journey, 57945) << "the journey marker's scale ends here";
}

// What a reader of a level's own file is told of its end, held against the
// column that runs it.
TEST(LevelTable, EachLevelsFileTellsTheEndItsColumnHolds) {
  // Each level's own ending object, in level order.
  const LevelEnding* const endings[LevelCount] = {
      &MercuryEnding, &VenusEnding,  &EarthEnding,   &MarsEnding,  &JupiterEnding,
      &SaturnEnding,  &UranusEnding, &NeptuneEnding, &PlutoEnding,
  };
  for (int level = 1; level <= LevelCount; ++level) {
    const LevelParameters& column = LevelColumn(level);
    const LevelEnding& ending = *endings[level - 1];
    SCOPED_TRACE(level);
    // A level's file and its column must agree on length, end rule and next screen, or the level
    // would end at one tick and report another.
    EXPECT_EQ(ending.length, column.length);
    EXPECT_EQ(ending.rule, column.endRule);
    EXPECT_EQ(ending.next, column.next);
  }
}

}  // namespace
}  // namespace vantrell
