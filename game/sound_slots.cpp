/*
 * Maps each sound slot to its embedded clip and volume and plays them through the platform.
 * Effects are loaded from memory again on every play. Music is handled only while musicEnabled is
 * 1, and its clips are loaded as Ogg Vorbis. LevelTrack turns a level number into its track slot.
 */
#include "game/sound_slots.h"

#include <array>

#include "assets/audio_clips.h"

namespace vantrell {

namespace {

// GameOverTrack starts silent and is faded in by its screen; LevelTrack8
// plays louder than the other level tracks.
const std::array<SoundSlotPlan, SoundSlotCount> SoundPlans = {{
    {ShotSound, "ShotSound", VANTRELL_AUDIO_BLOB(ShotSound), 12},
    {HitSound, "HitSound", VANTRELL_AUDIO_BLOB(HitSound), 11},
    {BonusSound, "BonusSound", VANTRELL_AUDIO_BLOB(BonusSound), 41},
    {TitleTrack, "TitleTrack", VANTRELL_AUDIO_BLOB(TitleTrack), 84},
    {CrashSound, "CrashSound", VANTRELL_AUDIO_BLOB(CrashSound), 79},
    {LaunchSound, "LaunchSound", VANTRELL_AUDIO_BLOB(LaunchSound), 47},
    {LifeLostSound, "LifeLostSound", VANTRELL_AUDIO_BLOB(LifeLostSound), 83},
    {FlashSound, "FlashSound", VANTRELL_AUDIO_BLOB(FlashSound), 29},
    {ArmourHitSound, "ArmourHitSound", VANTRELL_AUDIO_BLOB(ArmourHitSound), 49},
    {CapsuleHitSound, "CapsuleHitSound", VANTRELL_AUDIO_BLOB(CapsuleHitSound), 93},
    {GameOverTrack, "GameOverTrack", VANTRELL_AUDIO_BLOB(GameOverTrack), 0},
    {RechargeSound, "RechargeSound", VANTRELL_AUDIO_BLOB(RechargeSound), 5},
    {CreditsTrack, "CreditsTrack", VANTRELL_AUDIO_BLOB(CreditsTrack), 79},
    {LevelTrack(1), "LevelTrack1", VANTRELL_AUDIO_BLOB(LevelTrack1), 79},
    {LevelTrack(2), "LevelTrack2", VANTRELL_AUDIO_BLOB(LevelTrack2), 79},
    {LevelTrack(3), "LevelTrack3", VANTRELL_AUDIO_BLOB(LevelTrack3), 79},
    {LevelTrack(4), "LevelTrack4", VANTRELL_AUDIO_BLOB(LevelTrack4), 79},
    {LevelTrack(5), "LevelTrack5", VANTRELL_AUDIO_BLOB(LevelTrack5), 79},
    {LevelTrack(6), "LevelTrack6", VANTRELL_AUDIO_BLOB(LevelTrack6), 79},
    {LevelTrack(7), "LevelTrack7", VANTRELL_AUDIO_BLOB(LevelTrack7), 79},
    {LevelTrack(8), "LevelTrack8", VANTRELL_AUDIO_BLOB(LevelTrack8), 100},
    {LevelTrack(9), "LevelTrack9", VANTRELL_AUDIO_BLOB(LevelTrack9), 79},
    {BackClick, "BackClick", VANTRELL_AUDIO_BLOB(BackClick), 8},
}};

}  // namespace

// Row k of SoundPlans must describe slot k, because the index is the slot minus 1. BackClick, slot
// 23, is row 22, and LevelTrack(9), slot 22, is row 21.
const SoundSlotPlan& SoundPlan(SoundId slot) {
  return SoundPlans[slot - 1];
}

void PlayEffect(Platform& platform, SoundId slot) {
  PlayEffect(platform, slot, slot, SoundPlan(slot).volume);
}

void PlayEffect(Platform& platform, SoundId slot, SoundId clipOf, int volume) {
  // The clip comes from clipOf while the slot number stays slot, so HitSound's clip can play in
  // the ShotSound slot at the caller's volume.
  platform.SoundLoadFromMemory(slot, SoundPlan(clipOf).clip.Bytes());
  platform.SoundSetVolume(slot, volume);
  platform.SoundPlay(slot);
}

void PlayEffectAtFullVolume(Platform& platform, SoundId slot) {
  platform.SoundLoadFromMemory(slot, SoundPlan(slot).clip.Bytes());
  platform.SoundPlay(slot);
}

void StartMusic(Game& game, SoundId slot) {
  // Any value other than 1 counts as off.
  if (game.state.musicEnabled != 1) return;
  const SoundSlotPlan& plan = SoundPlan(slot);
  // Loaded with OggVorbisImage, which matches the ogg files the track slots hold in the clip list.
  game.platform.SoundLoadFromMemoryEx(slot, plan.clip.Bytes(), OggVorbisImage);
  game.platform.SoundSetVolume(slot, plan.volume);
  game.platform.SoundPlay(slot);
}

void StopMusic(Game& game, SoundId slot) {
  if (game.state.musicEnabled == 1) game.platform.SoundStop(slot);
}

void StopLevelMusic(Game& game) {
  const int level = game.state.levelMusicNumber;
  // A value of 0 means no level track was used, so nothing is stopped; level 3, for example, stops
  // slot 16.
  if (level >= 1 && level <= LevelTrackCount) StopMusic(game, LevelTrack(level));
}

}  // namespace vantrell
