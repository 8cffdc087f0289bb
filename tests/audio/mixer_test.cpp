// How the sound slots behave for the game: loading, playing, stopping,
// volumes and the sum of everything sounding at once.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <thread>

#include "tests/audio/mix_helpers.h"
#include "tests/audio/wav_images.h"

namespace vantrell::audio {
namespace {

using testing::CountingClip;
using testing::CountingSample;
using testing::IsSilent;
using testing::Left;
using testing::MixFrames;
using testing::Right;
using testing::SteadyClip;

// Plain slot numbers, each inside FirstSlot..LastSlot.
constexpr int ShotSlot = 1;
constexpr int MusicSlot = 4;
// CountingClip and SteadyClip images of this many frames.
constexpr int ClipFrames = 3000;

TEST(MixerTest, AFreshMixerIsSilent) {
  Mixer mixer;
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 256)));
  // Slots run from FirstSlot to LastSlot inclusive.
  for (int slot = FirstSlot; slot <= LastSlot; ++slot) EXPECT_FALSE(mixer.IsLoaded(slot));
}

TEST(MixerTest, EmptyAndUnknownSlotsIgnoreEveryCall) {
  const auto clip = CountingClip(ClipFrames);
  // Each out-of-range slot gets a fresh mixer; INT_MIN and INT_MAX test the extremes of any bounds
  // check.
  for (int slot : {0, LastSlot + 1, -1, INT_MIN, INT_MAX}) {
    Mixer mixer;
    mixer.LoadWav(slot, clip);
    mixer.LoadOgg(slot, clip);
    mixer.SetVolume(slot, 50);
    mixer.Play(slot);
    EXPECT_FALSE(mixer.IsLoaded(slot)) << slot;
    EXPECT_FALSE(mixer.IsPlaying(slot)) << slot;
    EXPECT_TRUE(IsSilent(MixFrames(mixer, 256))) << slot;
  }
  // A valid slot with nothing loaded must also ignore SetVolume, Play and Stop.
  Mixer mixer;
  mixer.SetVolume(ShotSlot, 50);
  mixer.Play(ShotSlot);
  mixer.Stop(ShotSlot);
  mixer.Play(ShotSlot);
  EXPECT_FALSE(mixer.IsPlaying(ShotSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 256)));
}

TEST(MixerTest, PlayStartsAtTheFirstFrame) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  EXPECT_TRUE(mixer.IsLoaded(ShotSlot));
  EXPECT_FALSE(mixer.IsPlaying(ShotSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 64)));  // loading alone makes no sound

  mixer.Play(ShotSlot);
  EXPECT_TRUE(mixer.IsPlaying(ShotSlot));
  const auto out = MixFrames(mixer, 100);
  for (int k = 0; k < 100; ++k) {
    // An exact match: at the default volume, samples pass through unscaled.
    ASSERT_EQ(Left(out, k), CountingSample(k)) << k;
    ASSERT_EQ(Right(out, k), CountingSample(k)) << k;  // mono sounds on both sides
  }
  // The position carries over from one Mix call to the next.
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), CountingSample(100));  // and goes on from there
}

// Effects are reloaded before every play; a clip is decoded once, but a
// different image is never taken for one loaded before, even where it lies
// at the same address with the same size.
TEST(MixerTest, AReloadedClipPlaysTheImageItWasGivenEachTime) {
  Mixer mixer;
  auto image = SteadyClip(ClipFrames, 1000);
  for (int play = 0; play < 3; ++play) {
    mixer.LoadWav(ShotSlot, image);
    mixer.Play(ShotSlot);
    EXPECT_EQ(Left(MixFrames(mixer, 1), 0), 1000.0f / 32768.0f) << play;
  }
  // A copy is kept so the first bytes can be loaded again after image is overwritten.
  const auto steady = image;
  image = SteadyClip(ClipFrames, -2000);  // same size, most likely the same address
  mixer.LoadWav(ShotSlot, image);
  mixer.Play(ShotSlot);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), -2000.0f / 32768.0f);
  mixer.LoadWav(ShotSlot, steady);
  mixer.Play(ShotSlot);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), 1000.0f / 32768.0f);
}

TEST(MixerTest, LoadReplacesSilencesAndResetsTheVolume) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.SetVolume(ShotSlot, 10);
  mixer.Play(ShotSlot);
  // Plays 50 frames so the old voice is mid-clip when it is replaced.
  MixFrames(mixer, 50);

  mixer.LoadWav(ShotSlot, SteadyClip(ClipFrames, 1000));
  EXPECT_FALSE(mixer.IsPlaying(ShotSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 50)));

  mixer.Play(ShotSlot);
  const auto out = MixFrames(mixer, 10);
  EXPECT_EQ(Left(out, 0), 1000 / 32768.0f);  // the new clip, at volume 100
  EXPECT_EQ(Left(out, 9), 1000 / 32768.0f);
}

TEST(MixerTest, AFailedLoadEmptiesTheSlot) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.Play(ShotSlot);
  // Only the four-byte tag, too short for any RIFF header.
  const std::vector<std::uint8_t> damaged = {'R', 'I', 'F', 'F'};
  mixer.LoadWav(ShotSlot, damaged);
  EXPECT_FALSE(mixer.IsLoaded(ShotSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 64)));
}

TEST(MixerTest, StopSilencesAndRewinds) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.Play(ShotSlot);
  MixFrames(mixer, 500);

  mixer.Stop(ShotSlot);
  EXPECT_FALSE(mixer.IsPlaying(ShotSlot));
  EXPECT_TRUE(mixer.IsLoaded(ShotSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 64)));

  mixer.Play(ShotSlot);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), CountingSample(0));
}

TEST(MixerTest, PlayWhilePlayingRestarts) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.Play(ShotSlot);
  MixFrames(mixer, 700);
  mixer.Play(ShotSlot);
  const auto out = MixFrames(mixer, 2);
  EXPECT_EQ(Left(out, 0), CountingSample(0));  // one voice from the start, not two
  EXPECT_EQ(Left(out, 1), CountingSample(1));
}

TEST(MixerTest, NothingLoops) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.SetVolume(ShotSlot, 50);
  mixer.Play(ShotSlot);
  // Leaves exactly ten frames to play.
  MixFrames(mixer, ClipFrames - 10);

  const auto end = MixFrames(mixer, 40);  // the last ten frames, then silence
  // Frame 9 is the clip's last frame, 2999, at half volume.
  EXPECT_EQ(Left(end, 9), CountingSample(ClipFrames - 1) * 0.5f);
  for (int k = 10; k < 40; ++k) ASSERT_EQ(Left(end, k), 0.0f) << k;
  EXPECT_FALSE(mixer.IsPlaying(ShotSlot));
  // Five more clip-lengths of silence show it does not start over.
  for (int block = 0; block < 5; ++block) EXPECT_TRUE(IsSilent(MixFrames(mixer, ClipFrames)));

  // The ended clip is still loaded and plays again, at the volume it had.
  EXPECT_TRUE(mixer.IsLoaded(ShotSlot));
  mixer.Play(ShotSlot);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), CountingSample(0) * 0.5f);
}

TEST(MixerTest, AClipEndingExactlyAtABlockEndStops) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.Play(ShotSlot);
  MixFrames(mixer, ClipFrames);
  EXPECT_FALSE(mixer.IsPlaying(ShotSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 64)));
}

// 16384 / 32768 = 0.5 full scale, so volume v gives 0.5 · v / 100; at 37 that is 0.185.
TEST(MixerTest, VolumeIsALinearFactor) {
  constexpr std::int16_t Level = 16384;
  for (int volume : {0, 1, 5, 37, 50, 79, 100}) {
    Mixer mixer;
    mixer.LoadWav(ShotSlot, SteadyClip(ClipFrames, Level));
    mixer.SetVolume(ShotSlot, volume);
    mixer.Play(ShotSlot);
    const auto out = MixFrames(mixer, 16);
    EXPECT_NEAR(Left(out, 0), 0.5f * volume / 100.0f, 1e-6f) << volume;
    EXPECT_NEAR(Right(out, 15), 0.5f * volume / 100.0f, 1e-6f) << volume;
  }
}

TEST(MixerTest, VolumesOutsideTheRangeAreHeldToIt) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, SteadyClip(ClipFrames, 16384));
  mixer.Play(ShotSlot);
  // 250 is held to 100, giving 0.5; -20 is held to 0.
  mixer.SetVolume(ShotSlot, 250);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), 0.5f);
  mixer.SetVolume(ShotSlot, -20);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), 0.0f);
}

TEST(MixerTest, VolumeActsAtOnceOnAPlayingSound) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, CountingClip(ClipFrames));
  mixer.Play(ShotSlot);
  MixFrames(mixer, 100);
  mixer.SetVolume(ShotSlot, 25);
  const auto out = MixFrames(mixer, 100);
  // Frame 100 at a quarter, with no ramp in between.
  EXPECT_NEAR(Left(out, 0), CountingSample(100) * 0.25f, 1e-9f);  // the very next frame
  mixer.SetVolume(ShotSlot, 0);
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 100)));
  EXPECT_TRUE(mixer.IsPlaying(ShotSlot));  // muted, yet still running on
}

TEST(MixerTest, SlotsSoundTogetherSummedAndClamped) {
  Mixer mixer;
  // 8192 / 32768 = 0.25, so two slots sum to 0.5 and six to 1.5, which is clamped.
  mixer.LoadWav(ShotSlot, SteadyClip(ClipFrames, 8192));  // 0.25
  mixer.LoadWav(2, SteadyClip(ClipFrames, 8192));
  mixer.Play(ShotSlot);
  mixer.Play(2);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), 0.5f);

  for (int slot = 3; slot <= 6; ++slot) {
    mixer.LoadWav(slot, SteadyClip(ClipFrames, 8192));
    mixer.Play(slot);
  }
  const auto loud = MixFrames(mixer, 4);
  EXPECT_EQ(Left(loud, 0), 1.0f);  // six quarters clamp to full scale
  EXPECT_EQ(Right(loud, 3), 1.0f);

  Mixer negative;
  for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
    // -30000 is about -0.92 per slot, so the sum clamps at -1.0.
    negative.LoadWav(slot, SteadyClip(ClipFrames, -30000));
    negative.Play(slot);
  }
  EXPECT_EQ(Left(MixFrames(negative, 1), 0), -1.0f);
}

TEST(MixerTest, StopAllSilencesAndClearEmpties) {
  Mixer mixer;
  for (int slot : {ShotSlot, MusicSlot, LastSlot}) {
    mixer.LoadWav(slot, CountingClip(ClipFrames));
    mixer.Play(slot);
  }
  // StopAll silences but keeps the clips loaded; Clear unloads them.
  mixer.StopAll();
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 64)));
  EXPECT_TRUE(mixer.IsLoaded(MusicSlot));
  mixer.Play(MusicSlot);
  EXPECT_EQ(Left(MixFrames(mixer, 1), 0), CountingSample(0));

  mixer.Clear();
  for (int slot = FirstSlot; slot <= LastSlot; ++slot) EXPECT_FALSE(mixer.IsLoaded(slot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, 64)));
}

TEST(MixerTest, AnOddBufferLengthLeavesTheHalfFrameSilent) {
  Mixer mixer;
  mixer.LoadWav(ShotSlot, SteadyClip(ClipFrames, 16384));
  mixer.Play(ShotSlot);
  // Five floats are two stereo frames and a lone sample; the prefill of 0.75 shows whether each
  // position is written.
  std::vector<float> out(5, 0.75f);
  mixer.Mix(out);
  // The right channel of frame 1 carries the clip.
  EXPECT_EQ(out[3], 0.5f);
  EXPECT_EQ(out[4], 0.0f);
}

// The audio thread mixes on while the game thread loads, plays, stops and
// clears: nothing it mixes may be freed under it.
TEST(MixerTest, TheGameThreadMayChangeSlotsWhileTheMixRuns) {
  Mixer mixer;
  const auto clip = CountingClip(ClipFrames);
  std::atomic<bool> done = false;
  std::atomic<bool> outOfRange = false;
  std::thread audio([&] {
    std::vector<float> block(256 * MixChannels);
    while (!done) {
      mixer.Mix(block);
      for (float s : block) {
        // Negated, so a NaN also counts as out of range.
        if (!(std::abs(s) <= 1.0f)) outOfRange = true;
      }
    }
  });
  constexpr int Rounds = 300;
  for (int round = 0; round < Rounds; ++round) {
    // Cycles through five slots with volumes from 0 to 100, stopping every seventh round and
    // clearing every fiftieth.
    const int slot = FirstSlot + round % 5;
    mixer.LoadWav(slot, clip);
    mixer.SetVolume(slot, round % 101);
    mixer.Play(slot);
    if (round % 7 == 0) mixer.Stop(slot);
    if (round % 50 == 49) mixer.Clear();
  }
  // The audio thread sees done on its next loop and exits before join returns.
  done = true;
  audio.join();
  EXPECT_FALSE(outOfRange);
}

}  // namespace
}  // namespace vantrell::audio
