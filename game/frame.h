// The steps that open and close every frame of every frame screen, and the
// keys they all read alike.
#pragma once

#include "game/screen_chain.h"

namespace vantrell {

// Takes every pending window event; true when one was the player closing the
// window, which ends the program before anything is drawn.
bool CloseRequested(Platform& platform);

// The last step of every frame, so that the title can reopen the window
// where the player left it.
void StoreWindowPosition(Game& game);

// Return, Space or Right Ctrl: what chooses on a screen and fires in a level.
bool ActionKeyHeld(Platform& platform);

}  // namespace vantrell
