#pragma once

#include "game/screen_chain.h"

namespace vantrell {

// The credits roll: eighteen credit images rise over the stars, fading in
// near the bottom and out near the top, while the credits music plays; back
// to the title on Escape or Backspace, or after about two passes.
ScreenId CreditsScreen(Game& game);

}  // namespace vantrell
