// The keyboard as the game sees it: one snapshot per frame by DirectInput
// scan code, and the "released once after seen held" rule of KeyReleased.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/keys.h"

namespace vantrell::sdl {

class KeySnapshot {
 public:
  // `sdlKeyState` is SDL's array of held keys indexed by SDL scancode. An
  // unfocused window reads every key as up.
  void Take(std::span<const std::uint8_t> sdlKeyState, bool windowHasFocus);
  bool Down(int scanCode) const;
  // True once for a key that is up now and that an earlier call saw held.
  bool Released(int scanCode);
  // Every key up and nothing seen held, as after a dialog that took the
  // keyboard away: a release that happened meanwhile must not act later.
  void Forget();

 private:
  static bool IsScanCode(int scanCode) { return scanCode >= 0 && scanCode < Key::Count; }

  std::array<bool, Key::Count> held_{};
  std::array<bool, Key::Count> seenHeld_{};
};

}  // namespace vantrell::sdl
