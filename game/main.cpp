// Launching the program is launching the game: no arguments, no settings.
// Without a window for the player it says what is missing and gives up,
// rather than run unseen.
#include <cstdio>

#include "game/screen_chain.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int ExitNoWindow = 1;

}  // namespace

int main() {
  try {
    vantrell::SdlPlatform platform;
    return vantrell::Main(platform, vantrell::GameScreens());
  } catch (const vantrell::NoWindowError& error) {
    std::fprintf(stderr, "vantrell: %s\n", error.what());
    return ExitNoWindow;
  }
}
