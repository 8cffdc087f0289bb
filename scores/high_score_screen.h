// The high-score table: ten rows in the small outline font, an arrow at the
// newest entry, and the keys that save and load the table.
#pragma once

#include "game/screen_chain.h"

namespace vantrell {

ScreenId HighScoreScreen(Game& game);

}  // namespace vantrell
