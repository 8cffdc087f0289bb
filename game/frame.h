// The steps that open and close every frame of every frame screen.
#pragma once

#include "game/screen_chain.h"

namespace vantrell {

// Takes every pending window event; true when one was the player closing the
// window, which ends the program before anything is drawn.
bool CloseRequested(Platform& platform);

// The last step of every frame, so that the title can reopen the window
// where the player left it.
void StoreWindowPosition(Game& game);

}  // namespace vantrell
