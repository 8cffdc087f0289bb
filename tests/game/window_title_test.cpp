/*
 * Checks TopScoreTitleText, which appends "     TopScore: " and a figure to a screen prefix from
 * LevelTitle(n) or GameOverTitle. The figure is the score as a percentage of the top score,
 * truncated toward zero, or "New Record!" when the score is above the top score. The cases cover
 * exact values, a zero top score, negative scores, a negative top score and the int32 limits.
 */
#include "game/window_title.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace vantrell {
namespace {

// Truncation goes toward zero, so -9 of 1000 (-0.9 %) shows 0 and -10 shows -1. Both scores tried
// against a top score of 0 show 0 %, and any score above the top score, such as 5 against -10,
// shows "New Record!".
TEST(TopScoreTitle, ShowsTheScoreAsATruncatedPercentageOfTheTopScore) {
  struct Case {
    std::int32_t score;
    std::int32_t topScore;
    std::u16string title;
  };
  // The quotient is rounded to a double before it is scaled: 0.29, 0.57 and
  // 0.58 have no exact double, so 290, 570 and 580 show one less.
  const Case cases[] = {
      {570, 1000, u" Level 1 - Mercury     TopScore: 56 %"},
      {290, 1000, u" Level 1 - Mercury     TopScore: 28 %"},
      {580, 1000, u" Level 1 - Mercury     TopScore: 57 %"},
      {1000, 1000, u" Level 1 - Mercury     TopScore: 100 %"},
      {1001, 1000, u" Level 1 - Mercury     TopScore: New Record!"},
      {0, 0, u" Level 1 - Mercury     TopScore: 0 %"},
      {-5, 0, u" Level 1 - Mercury     TopScore: 0 %"},
      {-9, 1000, u" Level 1 - Mercury     TopScore: 0 %"},
      {-10, 1000, u" Level 1 - Mercury     TopScore: -1 %"},
      {5, -10, u" Level 1 - Mercury     TopScore: New Record!"},
      {INT32_MAX, 1, u" Level 1 - Mercury     TopScore: New Record!"},
      {INT32_MIN, 1, u" Level 1 - Mercury     TopScore: -2147483648 %"},
  };
  for (const Case& c : cases) {
    // LevelTitle(1) gives the " Level 1 - Mercury" prefix shared by every case.
    EXPECT_EQ(TopScoreTitleText(LevelTitle(1), c.score, c.topScore), c.title)
        << c.score << " / " << c.topScore;
  }
}

TEST(TopScoreTitle, EachScreenHasItsOwnPrefix) {
  // 999 of 1000 is 99.9 %, which truncates to 99.
  EXPECT_EQ(TopScoreTitleText(LevelTitle(9), 500, 1000), u" Level 9 - Pluto     TopScore: 50 %");
  EXPECT_EQ(TopScoreTitleText(LevelTitle(4), 2000, 1000),
            u" Level 4 - Mars     TopScore: New Record!");
  EXPECT_EQ(TopScoreTitleText(GameOverTitle, 999, 1000), u" Game Over     TopScore: 99 %");
  EXPECT_EQ(TopScoreTitleText(GameOverTitle, 1500, 1000), u" Game Over     TopScore: New Record!");
}

}  // namespace
}  // namespace vantrell
