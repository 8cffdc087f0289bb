/*
 * Records, per Take, which DirectInput keys are held, and separately which ones Released saw held;
 * Released reports a key once when it is up after that, and Forget clears both tables.
 */
#include "platform/sdl/key_snapshot.h"

#include <cstddef>

#include "platform/sdl/sdl_keymap.h"

namespace vantrell::sdl {

void KeySnapshot::Take(std::span<const std::uint8_t> sdlKeyState, bool windowHasFocus) {
  held_.fill(false);
  if (!windowHasFocus) return;
  for (std::size_t scancode = 0; scancode < sdlKeyState.size(); ++scancode) {
    if (sdlKeyState[scancode] == 0) continue;
    const int code = DirectInputCodeOf(static_cast<SDL_Scancode>(scancode));
    if (code != 0) held_[static_cast<std::size_t>(code)] = true;
  }
}

bool KeySnapshot::Down(int scanCode) const {
  return IsScanCode(scanCode) && held_[static_cast<std::size_t>(scanCode)];
}

bool KeySnapshot::Released(int scanCode) {
  if (!IsScanCode(scanCode)) return false;
  const auto key = static_cast<std::size_t>(scanCode);
  if (held_[key]) {
    seenHeld_[key] = true;
    return false;
  }
  // Held at one call and up at the next returns true, then false on later calls, since the mark is
  // cleared here.
  const bool released = seenHeld_[key];
  seenHeld_[key] = false;
  return released;
}

void KeySnapshot::Forget() {
  held_.fill(false);
  seenHeld_.fill(false);
}

}  // namespace vantrell::sdl
