#pragma once

#include "game/screen_chain.h"

namespace vantrell {

// The first screen, and the one every game, table and credits roll returns
// to: the window and the sprites are made anew, the title picture fades in,
// and a pointer moves over the menu. The only screen where Escape ends the
// program.
ScreenId TitleScreen(Game& game);

}  // namespace vantrell
