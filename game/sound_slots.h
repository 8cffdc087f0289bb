// The 23 sound slots: which clip each holds and the volume it plays at, and
// the rules every screen follows to play effects and music.
#pragma once

#include <string_view>

#include "assets/embedded.h"
#include "game/screen_chain.h"

namespace vantrell {

enum SoundId : int {
  ShotSound = 1,
  HitSound = 2,
  BonusSound = 3,
  TitleTrack = 4,
  CrashSound = 5,
  LaunchSound = 6,
  LifeLostSound = 7,
  FlashSound = 8,
  ArmourHitSound = 9,
  CapsuleHitSound = 10,
  GameOverTrack = 11,
  RechargeSound = 12,
  CreditsTrack = 13,
  LevelTrack1 = 14,
  BackClick = 23,
};
inline constexpr int SoundSlotCount = 23;

// The track slot of level 1..9.
inline constexpr int LevelTrackCount = 9;
constexpr SoundId LevelTrack(int level) {
  return static_cast<SoundId>(LevelTrack1 + level - 1);
}

struct SoundSlotPlan {
  SoundId slot;
  std::string_view name;
  Blob clip;
  int volume;  // what the slot is set to after each load
};

const SoundSlotPlan& SoundPlan(SoundId slot);

// An effect is loaded again right before every play, so a new play cuts the
// same slot's sound if it still plays.
void PlayEffect(Platform& platform, SoundId slot);
// The same with another slot's clip and volume: the kill sound of the levels
// that play HitSound's clip in the shot slot.
void PlayEffect(Platform& platform, SoundId slot, SoundId clipOf, int volume);
// Leaves the volume step out, so the clip plays at 100.
void PlayEffectAtFullVolume(Platform& platform, SoundId slot);

// Music is loaded, played and stopped only while the music switch is on.
void StartMusic(Game& game, SoundId slot);
void StopMusic(Game& game, SoundId slot);
// Stops the track of the level the journey last played, if any.
void StopLevelMusic(Game& game);

}  // namespace vantrell
