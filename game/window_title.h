// The window title of the levels and the game-over screens: how the score
// compares with the best score of the table.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/screen_chain.h"

namespace vantrell {

struct TitleLiterals {
  std::u16string_view prefix;
  std::u16string_view newRecord;  // the whole title once the score is above row 1's
};

// Level 1..9.
const TitleLiterals& LevelTitle(int level);
extern const TitleLiterals GameOverTitle;

// The title text for a score against the table's top score.
std::u16string TopScoreTitleText(const TitleLiterals& literals, std::int32_t score,
                                 std::int32_t topScore);

// Builds the title from Score and row 1 of the table and sets it.
void TopScoreTitle(Game& game, const TitleLiterals& literals);

}  // namespace vantrell
