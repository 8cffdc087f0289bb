// The music tracks: streamed as they play, yet sounding sample for sample
// like the whole track decoded at once.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/mixer.h"
#include "tests/audio/mix_helpers.h"
#include "tests/audio/ogg_tracks.h"
#include "tests/audio/wav_images.h"

namespace vantrell::audio {
namespace {

using namespace testing;

constexpr int MusicSlot = 13;
constexpr int TrackRate = 44100;
// Not a divisor of any decode step, so blocks and decoded packets never line up.
constexpr std::size_t Block = 1000;

Bytes StereoTrack() {
  static const Bytes track = EncodeOggVorbis(SyntheticSignal(2, TrackRate, 2.0), 2, TrackRate);
  return track;
}

Bytes MonoTrack() {
  static const Bytes track = EncodeOggVorbis(SyntheticSignal(1, TrackRate, 1.5), 1, TrackRate);
  return track;
}

// Two tracks one after the other: a chained stream that goes from stereo to mono.
Bytes ChainedTrack() {
  Bytes first = EncodeOggVorbis(SyntheticSignal(2, TrackRate, 0.7), 2, TrackRate, 11);
  const Bytes second = EncodeOggVorbis(SyntheticSignal(1, TrackRate, 0.6), 1, TrackRate, 12);
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Everything the slot plays from now until it stops, plus one silent block to
// show it stays stopped.
std::vector<float> ListenUntilItStops(Mixer& mixer, int slot) {
  constexpr int MostBlocks = 1000;
  std::vector<float> heard;
  for (int block = 0; block < MostBlocks && mixer.IsPlaying(slot); ++block) {
    const auto out = MixFrames(mixer, Block);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  EXPECT_FALSE(mixer.IsPlaying(slot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, Block)));
  return heard;
}

// The heard output is the decode, then nothing but silence to the block's end.
void ExpectSameAsWholeDecode(const std::vector<float>& heard, const std::vector<float>& decode,
                             const char* name) {
  ASSERT_GE(heard.size(), decode.size()) << name;
  ASSERT_LT(heard.size() - decode.size(), (Block + 1) * MixChannels) << name;
  std::size_t mismatches = 0;
  for (std::size_t i = 0; i < decode.size(); ++i) mismatches += heard[i] != decode[i];
  EXPECT_EQ(mismatches, 0u) << name << ": of " << decode.size();
  for (std::size_t i = decode.size(); i < heard.size(); ++i) {
    ASSERT_EQ(heard[i], 0.0f) << name << " after the end, at " << i;
  }
}

struct TrackCase {
  const char* name;
  Bytes image;
};

TEST(OggTest, ASlotPlaysExactlyTheWholeDecodeAndPlaysItAgain) {
  const TrackCase cases[] = {{"stereo", StereoTrack()},
                             {"mono", MonoTrack()},
                             {"chained stereo then mono", ChainedTrack()}};
  for (const TrackCase& c : cases) {
    const auto decode = DecodeWholeAsStereo(c.image);
    ASSERT_TRUE(decode) << c.name;
    Mixer mixer;
    mixer.LoadOgg(MusicSlot, c.image);
    ASSERT_TRUE(mixer.IsLoaded(MusicSlot)) << c.name;
    EXPECT_TRUE(IsSilent(MixFrames(mixer, Block)));  // loaded, not playing

    mixer.Play(MusicSlot);
    ExpectSameAsWholeDecode(ListenUntilItStops(mixer, MusicSlot), *decode, c.name);

    mixer.Play(MusicSlot);  // after the end: the track again, from its start
    ExpectSameAsWholeDecode(ListenUntilItStops(mixer, MusicSlot), *decode, c.name);
  }
}

TEST(OggTest, MonoSoundsTheSameOnBothSides) {
  Mixer mixer;
  mixer.LoadOgg(MusicSlot, MonoTrack());
  mixer.Play(MusicSlot);
  const auto out = MixFrames(mixer, 20000);
  bool sounded = false;
  for (std::size_t f = 0; f < 20000; ++f) {
    ASSERT_EQ(Left(out, f), Right(out, f)) << f;
    sounded = sounded || Left(out, f) != 0.0f;
  }
  EXPECT_TRUE(sounded);
}

TEST(OggTest, RestartAndStopRewindToTheExactStart) {
  const Bytes track = StereoTrack();
  const auto decode = DecodeWholeAsStereo(track);
  ASSERT_TRUE(decode);
  Mixer mixer;
  mixer.LoadOgg(MusicSlot, track);
  mixer.Play(MusicSlot);
  MixFrames(mixer, 30 * Block);
  mixer.Play(MusicSlot);  // mid-track
  ExpectSameAsWholeDecode(ListenUntilItStops(mixer, MusicSlot), *decode, "restarted");

  mixer.Play(MusicSlot);
  MixFrames(mixer, 7 * Block + 3);
  mixer.Stop(MusicSlot);
  EXPECT_FALSE(mixer.IsPlaying(MusicSlot));
  EXPECT_TRUE(IsSilent(MixFrames(mixer, Block)));
  mixer.Play(MusicSlot);
  ExpectSameAsWholeDecode(ListenUntilItStops(mixer, MusicSlot), *decode, "stopped");
}

TEST(OggTest, VolumeScalesATrackAtOnce) {
  const Bytes track = StereoTrack();
  const auto decode = DecodeWholeAsStereo(track);
  ASSERT_TRUE(decode);
  Mixer mixer;
  mixer.LoadOgg(MusicSlot, track);
  mixer.SetVolume(MusicSlot, 0);
  mixer.Play(MusicSlot);
  EXPECT_TRUE(IsSilent(MixFrames(mixer, Block)));
  mixer.SetVolume(MusicSlot, 57);
  const auto out = MixFrames(mixer, Block);
  for (std::size_t i = 0; i < out.size(); ++i) {
    ASSERT_NEAR(out[i], (*decode)[Block * MixChannels + i] * 0.57f, 1e-6f) << i;
  }
}

TEST(OggTest, ATrackAtAnotherRateIsNotLoaded) {
  const Bytes slow = EncodeOggVorbis(SyntheticSignal(2, 22050, 0.5), 2, 22050, 2);
  ASSERT_TRUE(DecodeWholeAsStereo(slow));  // a good stream, just not at the mix rate
  Mixer mixer;
  mixer.LoadOgg(MusicSlot, slow);
  EXPECT_FALSE(mixer.IsLoaded(MusicSlot));

  Bytes mixedRates = StereoTrack();
  mixedRates.insert(mixedRates.end(), slow.begin(), slow.end());
  mixer.LoadOgg(MusicSlot, mixedRates);
  EXPECT_FALSE(mixer.IsLoaded(MusicSlot));
}

TEST(OggTest, ImagesThatAreNoTrackLeaveTheSlotEmpty) {
  const Bytes track = StereoTrack();
  Bytes brokenCapture = track;
  brokenCapture[0] = 'X';
  Bytes brokenHeader = track;
  for (std::size_t i = 28; i < 40; ++i)
    brokenHeader[i] ^= 0x5A;  // inside the identification packet
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"noise", Bytes(4096, 0x3C)},
      {"a WAV clip", CountingClip(500)},
      {"capture pattern damaged", brokenCapture},
      {"identification header damaged", brokenHeader},
      {"only the first page", Bytes(track.begin(), track.begin() + 58)},
      {"cut inside the headers", Bytes(track.begin(), track.begin() + 200)},
  };
  for (const auto& [name, image] : cases) {
    Mixer mixer;
    mixer.LoadOgg(MusicSlot, track);
    mixer.LoadOgg(MusicSlot, image);
    EXPECT_FALSE(mixer.IsLoaded(MusicSlot)) << name;
    mixer.Play(MusicSlot);
    EXPECT_TRUE(IsSilent(MixFrames(mixer, Block))) << name;
  }
}

// A track damaged among its audio pages may still open; it then plays what
// it can and stops, never running past its image or sounding out of range.
TEST(OggTest, DamageInsideTheAudioIsSurvived) {
  const Bytes track = StereoTrack();
  Bytes cutInHalf(track.begin(), track.begin() + track.size() / 2);
  Bytes scrambled = track;
  for (std::size_t i = track.size() / 3; i < track.size() / 3 + 600; ++i) scrambled[i] ^= 0xA5;
  Bytes zeroed = track;
  std::fill(zeroed.begin() + track.size() / 2, zeroed.end(), 0);

  for (const Bytes* image : {&cutInHalf, &scrambled, &zeroed}) {
    Mixer mixer;
    mixer.LoadOgg(MusicSlot, *image);
    mixer.Play(MusicSlot);
    const auto heard = ListenUntilItStops(mixer, MusicSlot);
    for (float s : heard) ASSERT_TRUE(std::abs(s) <= 1.0f);
    EXPECT_LE(heard.size(), DecodeWholeAsStereo(track)->size() + 2 * Block * MixChannels);
  }
}

}  // namespace
}  // namespace vantrell::audio
