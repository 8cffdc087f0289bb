// The keyboard as the game sees it: one snapshot per frame by DirectInput
// scan code, and the "released once after seen held" rule of KeyReleased.
// Both back ends keep their keys in one.
#pragma once

#include <array>

#include "platform/keys.h"

namespace vantrell {

// Held keys by DirectInput scan code.
using KeysHeld = std::array<bool, Key::Count>;

class KeySnapshot {
 public:
  // An unfocused window reads every key as up.
  void Take(const KeysHeld& held, bool windowHasFocus);
  bool Down(int scanCode) const;
  // True once for a key that is up now and that an earlier call saw held.
  bool Released(int scanCode);
  // Every key up and nothing seen held, as after a dialog that took the
  // keyboard away: a release that happened meanwhile must not act later.
  void Forget();

 private:
  static bool IsScanCode(int scanCode) { return scanCode >= 0 && scanCode < Key::Count; }

  KeysHeld held_{};
  KeysHeld seenHeld_{};
};

}  // namespace vantrell
