/*
 * Runs the screen chain from the title, then releases the platform services in the order
 * ShutDownRuntime gives.
 */
#include "game/screen_chain.h"

namespace vantrell {

namespace {

constexpr int ExitSuccess = 0;

}  // namespace

void RunScreenChain(Game& game, ScreenId first) {
  for (ScreenId next = first; next != ScreenId::EndProgram;) {
    const ScreenFunction screen = game.screens[next];
    // A screen the table leaves out ends the chain just as EndProgram does, and Main still shuts
    // down and returns 0.
    if (screen == nullptr) return;
    next = screen(game);
  }
}

void ShutDownRuntime(Platform& platform) {
  platform.SoundShutDown();
  platform.KeyboardShutDown();
  platform.ScreenShutDown();
  platform.WindowShutDown();
  platform.FileShutDown();
}

int Main(Platform& platform, const ScreenTable& screens) {
  GameState state{};
  SetStartValues(state);
  Game game{platform, state, screens};
  RunScreenChain(game, ScreenId::TitleScreen);
  // EndProgram: nothing is saved on the way out.
  ShutDownRuntime(platform);
  return ExitSuccess;
}

}  // namespace vantrell
