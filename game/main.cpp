// Launching the program is launching the game: no arguments, no settings.
#include "game/screen_chain.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  vantrell::SdlPlatform platform;
  return vantrell::Main(platform, vantrell::GameScreens());
}
