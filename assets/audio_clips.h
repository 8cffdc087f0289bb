// The effects and tracks the program carries, one file each in assets/audio/
// named after its sound slot.
#pragma once

#include "assets/embedded.h"

// X(name, file extension)
#define VANTRELL_AUDIO_CLIPS(X) \
  X(ShotSound, wav)             \
  X(HitSound, wav)              \
  X(BonusSound, wav)            \
  X(TitleTrack, ogg)            \
  X(CrashSound, wav)            \
  X(LaunchSound, wav)           \
  X(LifeLostSound, wav)         \
  X(FlashSound, wav)            \
  X(ArmourHitSound, wav)        \
  X(CapsuleHitSound, wav)       \
  X(GameOverTrack, ogg)         \
  X(RechargeSound, wav)         \
  X(CreditsTrack, ogg)          \
  X(LevelTrack1, ogg)           \
  X(LevelTrack2, ogg)           \
  X(LevelTrack3, ogg)           \
  X(LevelTrack4, ogg)           \
  X(LevelTrack5, ogg)           \
  X(LevelTrack6, ogg)           \
  X(LevelTrack7, ogg)           \
  X(LevelTrack8, ogg)           \
  X(LevelTrack9, ogg)           \
  X(BackClick, wav)

// Expands one list entry into the begin and end symbol declarations of vantrell_audio_<name>. The
// extension is not used here, and the trailing semicolon completes each declaration.
#define VANTRELL_DECLARE_AUDIO_BLOB(name, extension) VANTRELL_DECLARE_BLOB(vantrell_audio_##name);
// Declares one begin and end pair for each of the 23 listed clips, so VANTRELL_AUDIO_BLOB(name)
// can form a Blob for any of them.
VANTRELL_AUDIO_CLIPS(VANTRELL_DECLARE_AUDIO_BLOB)
#undef VANTRELL_DECLARE_AUDIO_BLOB

#define VANTRELL_AUDIO_BLOB(name) VANTRELL_BLOB(vantrell_audio_##name)
