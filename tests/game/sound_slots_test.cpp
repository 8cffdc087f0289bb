/*
 * Checks the sound slot helpers through the log the headless platform keeps of each sound call. An
 * effect loads its clip, sets the planned volume and plays. A full-volume effect skips the volume
 * step. Music plays only while musicEnabled is set, and SoundPlan maps each slot to its name and
 * volume.
 */
#include "game/sound_slots.h"

#include "tests/game/game_fixture.h"

namespace vantrell {
namespace {

using SoundSlots = testing::GameFixture;
using Log = std::vector<std::string>;

TEST_F(SoundSlots, AnEffectIsLoadedSetAndPlayedEveryTime) {
  PlayEffect(platform, ShotSound);
  PlayEffect(platform, ShotSound);
  // Nothing is cached: every play loads the clip again and sets the volume again.
  EXPECT_EQ(platform.log, (Log{"SoundLoadFromMemory 1", "SoundSetVolume 1 12", "SoundPlay 1",
                               "SoundLoadFromMemory 1", "SoundSetVolume 1 12", "SoundPlay 1"}));
}

TEST_F(SoundSlots, TheKillSoundCanPlayHitSoundsClipInTheShotSlot) {
  // The last two arguments choose HitSound's clip and volume 10 in place of the planned 12.
  PlayEffect(platform, ShotSound, HitSound, 10);
  EXPECT_EQ(platform.log, (Log{"SoundLoadFromMemory 1", "SoundSetVolume 1 10", "SoundPlay 1"}));
  // The image in slot 1 is HitSound's clip, not ShotSound's.
  EXPECT_EQ(platform.Slot(1).image, SoundPlan(HitSound).clip.begin);
}

TEST_F(SoundSlots, CrashSoundAtFullVolumeSkipsTheVolumeStep) {
  PlayEffectAtFullVolume(platform, CrashSound);
  EXPECT_EQ(platform.log, (Log{"SoundLoadFromMemory 5", "SoundPlay 5"}));
}

TEST_F(SoundSlots, MusicIsLoadedPlayedAndStoppedOnlyWhileTheSwitchIsOn) {
  StartMusic(game, LevelTrack(8));
  StopMusic(game, LevelTrack(8));
  // Music loads through the Ex call, and LevelTrack(8) uses slot 21 at volume 100.
  EXPECT_EQ(platform.log, (Log{"SoundLoadFromMemoryEx 21", "SoundSetVolume 21 100", "SoundPlay 21",
                               "SoundStop 21"}));
  platform.log.clear();
  // With the switch off, neither StartMusic nor StopMusic makes any platform call.
  state.musicEnabled = 0;
  StartMusic(game, TitleTrack);
  StopMusic(game, TitleTrack);
  EXPECT_TRUE(platform.log.empty());
}

TEST_F(SoundSlots, ThePlanGivesEverySlotItsClipAndVolume) {
  struct Case {
    SoundId slot;
    std::string_view name;
    int volume;
  };
  const Case cases[] = {
      {ShotSound, "ShotSound", 12},           {HitSound, "HitSound", 11},
      {BonusSound, "BonusSound", 41},         {TitleTrack, "TitleTrack", 84},
      {CrashSound, "CrashSound", 79},         {LaunchSound, "LaunchSound", 47},
      {LifeLostSound, "LifeLostSound", 83},   {FlashSound, "FlashSound", 29},
      {ArmourHitSound, "ArmourHitSound", 49}, {CapsuleHitSound, "CapsuleHitSound", 93},
      {GameOverTrack, "GameOverTrack", 0},    {RechargeSound, "RechargeSound", 5},
      {CreditsTrack, "CreditsTrack", 79},     {LevelTrack(1), "LevelTrack1", 79},
      {LevelTrack(7), "LevelTrack7", 79},     {LevelTrack(8), "LevelTrack8", 100},
      {LevelTrack(9), "LevelTrack9", 79},     {BackClick, "BackClick", 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundPlan(c.slot).slot, c.slot);
    EXPECT_EQ(SoundPlan(c.slot).name, c.name);
    EXPECT_EQ(SoundPlan(c.slot).volume, c.volume) << c.name;
  }
  // Level tracks are numbered in sequence, so track 9 is slot 22, one past track 8's slot 21.
  EXPECT_EQ(LevelTrack(9), 22);
}

}  // namespace
}  // namespace vantrell
