/*
 * Keeps one frame's held keys and, per key, whether Released has seen it held. Take replaces the
 * snapshot, Released reports each seen release once, and Forget drops both.
 */
#include "platform/key_snapshot.h"

#include <cstddef>

namespace vantrell {

void KeySnapshot::Take(const KeysHeld& held, bool windowHasFocus) {
  if (windowHasFocus) {
    held_ = held;
  } else {
    held_.fill(false);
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
  const bool released = seenHeld_[key];
  seenHeld_[key] = false;
  return released;
}

void KeySnapshot::Forget() {
  held_.fill(false);
  seenHeld_.fill(false);
}

}  // namespace vantrell
