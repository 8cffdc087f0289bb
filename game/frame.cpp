/*
 * Per-frame helpers shared by the frame screens: draining window events, reading the action keys
 * and remembering the window position.
 */
#include "game/frame.h"

#include "platform/keys.h"

namespace vantrell {

bool CloseRequested(Platform& platform) {
  for (int event = platform.WindowEventPoll(); event != NoWindowEvent;
       event = platform.WindowEventPoll()) {
    // Returns at the first close event, leaving any later events for the next poll.
    if (event == CloseRequestEvent) return true;
  }
  return false;
}

bool ActionKeyHeld(Platform& platform) {
  return platform.KeyDown(Key::Return) || platform.KeyDown(Key::Space) ||
         platform.KeyDown(Key::RightCtrl);
}

void StoreWindowPosition(Game& game) {
  game.state.savedWindowX = game.platform.WindowLeft(0);
  game.state.savedWindowY = game.platform.WindowTop(0);
}

}  // namespace vantrell
