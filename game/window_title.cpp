/*
 * Builds the window title shown during a level or on the game-over screen from a pair of literals.
 * The title is either the prefix, the score as a whole percent of the table's top score, and " %",
 * or the new-record text alone once the score is above that top score. TopScoreTitle reads the
 * score and row 1 of the high-score table from the game state and hands the text to the platform.
 */
#include "game/window_title.h"

#include "platform/numeric.h"
#include "platform/text.h"

namespace vantrell {

namespace {

// Indexed by level minus one, so entry 0 belongs to level 1.
const std::array<TitleLiterals, 9> LevelTitles = {{
    {u" Level 1 - Mercury     TopScore: ", u" Level 1 - Mercury     TopScore: New Record!"},
    {u" Level 2 - Venus     TopScore: ", u" Level 2 - Venus     TopScore: New Record!"},
    {u" Level 3 - Earth     TopScore: ", u" Level 3 - Earth     TopScore: New Record!"},
    {u" Level 4 - Mars     TopScore: ", u" Level 4 - Mars     TopScore: New Record!"},
    {u" Level 5 - Jupiter     TopScore: ", u" Level 5 - Jupiter     TopScore: New Record!"},
    {u" Level 6 - Saturn     TopScore: ", u" Level 6 - Saturn     TopScore: New Record!"},
    {u" Level 7 - Uranus     TopScore: ", u" Level 7 - Uranus     TopScore: New Record!"},
    {u" Level 8 - Neptune     TopScore: ", u" Level 8 - Neptune     TopScore: New Record!"},
    {u" Level 9 - Pluto     TopScore: ", u" Level 9 - Pluto     TopScore: New Record!"},
}};

constexpr std::u16string_view PercentSuffix = u" %";

// The quotient is rounded to a double before it is scaled, which is why a
// score of 570 against 1000 shows 56, not 57.
std::int32_t PercentOfTopScore(std::int32_t score, std::int32_t topScore) {
  // Only a score of 0 or below gets here with a zero top score, since any higher score takes the
  // new-record branch first; it shows 0 %.
  if (topScore == 0) return 0;
  const double quotient = static_cast<double>(score) / static_cast<double>(topScore);
  const double percent = quotient * 100.0;
  return TruncateToInt(percent);
}

}  // namespace

const TitleLiterals GameOverTitle = {u" Game Over     TopScore: ",
                                     u" Game Over     TopScore: New Record!"};

const TitleLiterals& LevelTitle(int level) {
  // The level must be 1 to 9; there is no bounds check.
  return LevelTitles[level - 1];
}

std::u16string TopScoreTitleText(const TitleLiterals& literals, std::int32_t score,
                                 std::int32_t topScore) {
  // A score equal to the top score is no record: 1000 against 1000 shows the prefix and 100 %.
  if (score > topScore) return std::u16string(literals.newRecord);
  std::u16string title(literals.prefix);
  title += IntToText(PercentOfTopScore(score, topScore));
  title += PercentSuffix;
  return title;
}

void TopScoreTitle(Game& game, const TitleLiterals& literals) {
  game.platform.WindowSetTitle(
      0, TopScoreTitleText(literals, game.state.score, game.state.highScores[1]));
}

}  // namespace vantrell
