#include "game/white_flash.h"

#include "game/sound_slots.h"

namespace vantrell {

namespace {

constexpr int FlashStep = 2;

// The clear after the closing flash's last step lies below 0; it is never
// shown, and black is what it stands for.
Colour Grey(int level) {
  const int grey = level > 0 ? level : 0;
  return ColorRgb(grey, grey, grey);
}

}  // namespace

void WhiteFlash(Platform& platform, int& flashLevel) {
  platform.ScreenClear(Grey(flashLevel));
  while (flashLevel > 0) {
    flashLevel -= FlashStep;
    platform.ScreenFlip();
    platform.ScreenClear(Grey(flashLevel));
  }
}

void FlashIntro::Arm(Platform& platform) {
  flashLevel_ = OpeningFlashLevel;
  PlayEffect(platform, FlashSound);
}

void FlashIntro::Clear(Platform& platform) {
  WhiteFlash(platform, flashLevel_);
  platform.SoundStop(FlashSound);
}

}  // namespace vantrell
