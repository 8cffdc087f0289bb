// The two screens a game ends on. Both show the final score, fade in the
// game-over music and, when the score reaches the table, let the player pick
// a three-letter name that goes into the table.
#pragma once

#include "game/screen_chain.h"

namespace vantrell {

// After the last life is lost.
ScreenId GameOverScreen(Game& game);

// After Pluto: two more captions, the planets parading along the bottom, and
// Backspace does not leave.
ScreenId FinalGameOverScreen(Game& game);

}  // namespace vantrell
