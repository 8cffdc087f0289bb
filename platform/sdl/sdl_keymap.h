// The game tests keys by DirectInput scan code (platform/keys.h); SDL names
// them by USB-style scancodes. This is the one place that joins the two.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <span>

#include "platform/key_snapshot.h"

namespace vantrell::sdl {

struct KeyMapping {
  SDL_Scancode sdl;
  int directInput;
};

// Every key the back end knows, each SDL scancode at most once. A few SDL
// scancodes share one DirectInput code (the two mute keys).
std::span<const KeyMapping> KeyMappings();

// 0 for a key the game cannot name.
int DirectInputCodeOf(SDL_Scancode scancode);

// SDL's array of held keys, indexed by SDL scancode, by DirectInput code.
KeysHeld DirectInputKeysHeld(std::span<const std::uint8_t> sdlKeyState);

}  // namespace vantrell::sdl
