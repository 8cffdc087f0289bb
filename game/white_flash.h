// The white flash that levels 2 to 9 and the game-over screens open with,
// and that a game-over screen closes with.
#pragma once

#include "game/screen_chain.h"

namespace vantrell {

inline constexpr int OpeningFlashLevel = 254;
inline constexpr int ClosingFlashLevel = 255;

// Clears to the grey of `flashLevel` and shows it, darker by 2 each shown
// frame, until the level is 0 or less; the last clear is not shown. Nothing
// else is drawn, read or moved meanwhile.
void WhiteFlash(Platform& platform, int& flashLevel);

// The opening flash of a screen: armed at entry with FlashSound, then it is
// the clear step of every frame. The first frame runs the whole flash; later
// frames just clear to black.
class FlashIntro {
 public:
  void Arm(Platform& platform);
  // Clear step of a frame, and the cut of FlashSound right after it.
  void Clear(Platform& platform);
  int Level() const { return flashLevel_; }

 private:
  int flashLevel_ = 0;  // FlashLevel
};

}  // namespace vantrell
