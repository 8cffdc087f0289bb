// The WAV clips the game carries: every layout it may use loads and plays as
// written, slower rates keep their length, and damaged images load nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/mixer.h"
#include "tests/audio/mix_helpers.h"
#include "tests/audio/wav_images.h"

namespace vantrell::audio {
namespace {

using namespace testing;

constexpr int Slot = 10;

// Mixes until the slot stops and gives every frame it played.
std::vector<float> PlayToTheEnd(Mixer& mixer, int slot) {
  constexpr std::size_t Block = 1000;
  constexpr int MostBlocks = 10000;
  std::vector<float> all;
  mixer.Play(slot);
  for (int block = 0; block < MostBlocks && mixer.IsPlaying(slot); ++block) {
    const auto out = MixFrames(mixer, Block);
    all.insert(all.end(), out.begin(), out.end());
  }
  // Trim the silence after the last frame that sounded.
  while (!all.empty() && all.back() == 0.0f && all[all.size() - 2] == 0.0f)
    all.resize(all.size() - 2);
  return all;
}

struct LayoutCase {
  const char* name;
  WavFormat format;
  bool floatSamples;
};

// Four frames, written in whichever sample format the case names.
const std::vector<float> FourFrames = {0.5f, -0.25f, 0.125f, -1.0f};

Bytes SampleBytes(const LayoutCase& c, const std::vector<float>& values) {
  if (c.floatSamples) return Float32Bytes(values);
  std::vector<std::int16_t> pcm;
  for (float v : values) pcm.push_back(static_cast<std::int16_t>(std::lround(v * 32768.0f)));
  return Pcm16Bytes(pcm);
}

TEST(WavTest, EveryPlayableLayoutSoundsAsWritten) {
  const LayoutCase cases[] = {
      {"pcm mono", {PcmTag, 1, 44100, 16}, false},
      {"pcm stereo", {PcmTag, 2, 44100, 16}, false},
      {"float mono", {FloatTag, 1, 44100, 32}, true},
      {"float stereo", {FloatTag, 2, 44100, 32}, true},
      {"extensible pcm stereo", {ExtensibleTag, 2, 44100, 16, PcmTag}, false},
      {"extensible float mono", {ExtensibleTag, 1, 44100, 32, FloatTag}, true},
  };
  for (const LayoutCase& c : cases) {
    // Stereo cases take the four values as two frames of left, right.
    const std::size_t frames = FourFrames.size() / c.format.channels;
    Mixer mixer;
    mixer.LoadWav(Slot, WavImage(c.format, SampleBytes(c, FourFrames)));
    ASSERT_TRUE(mixer.IsLoaded(Slot)) << c.name;
    const auto out = PlayToTheEnd(mixer, Slot);
    ASSERT_EQ(out.size(), frames * MixChannels) << c.name;
    for (std::size_t f = 0; f < frames; ++f) {
      const float left = FourFrames[f * c.format.channels];
      const float right = FourFrames[f * c.format.channels + c.format.channels - 1];
      EXPECT_EQ(Left(out, f), left) << c.name << " frame " << f;
      EXPECT_EQ(Right(out, f), right) << c.name << " frame " << f;
    }
  }
}

TEST(WavTest, FloatSamplesBeyondFullScaleAreClampedAndBrokenOnesSilent) {
  Mixer mixer;
  const std::vector<float> samples = {1.5f, -3.0f, NAN, INFINITY};
  mixer.LoadWav(Slot, WavImage({FloatTag, 1, 44100, 32}, Float32Bytes(samples)));
  const auto out = PlayToTheEnd(mixer, Slot);
  ASSERT_EQ(out.size(), 2u * MixChannels);  // the broken tail is silence, trimmed
  EXPECT_EQ(Left(out, 0), 1.0f);
  EXPECT_EQ(Left(out, 1), -1.0f);
}

TEST(WavTest, ChunksAreWalkedPastWhatIsNotNeeded) {
  const Bytes samples = Pcm16Bytes(std::vector<std::int16_t>{100, 200, 300});
  const Chunk oddList{"LIST", Bytes{'a', 'b', 'c'}};  // padded to four bytes
  const Chunk emptyFact{"fact", {}};
  const std::vector<std::vector<Chunk>> images = {
      {oddList, FormatChunk({}), emptyFact, Chunk{"data", samples}},
      {Chunk{"data", samples}, oddList, FormatChunk({})},  // data before fmt
      {FormatChunk({}), Chunk{"data", samples}, Chunk{"junk", Bytes(7, 0xEE)}},
  };
  for (std::size_t i = 0; i < images.size(); ++i) {
    Mixer mixer;
    mixer.LoadWav(Slot, RiffImage(images[i]));
    ASSERT_TRUE(mixer.IsLoaded(Slot)) << i;
    const auto out = PlayToTheEnd(mixer, Slot);
    ASSERT_EQ(out.size(), 3u * MixChannels) << i;
    EXPECT_EQ(Left(out, 2), 300 / 32768.0f) << i;
  }
}

TEST(WavTest, TrailingBytesAndAMissingLastPadAreTolerated) {
  Bytes image = WavImage({FloatTag, 1, 44100, 32}, Float32Bytes(std::vector<float>{0.5f}));
  image.push_back('x');  // a one-byte chunk id fragment does not count as a chunk
  Mixer mixer;
  mixer.LoadWav(Slot, image);
  EXPECT_TRUE(mixer.IsLoaded(Slot));

  Bytes unpadded = RiffImage({FormatChunk({}), Chunk{"data", Bytes{1, 0, 2}}});
  unpadded.pop_back();  // the pad byte after the three-byte data chunk
  mixer.LoadWav(Slot, unpadded);
  ASSERT_TRUE(mixer.IsLoaded(Slot));
  EXPECT_EQ(PlayToTheEnd(mixer, Slot).size(), 1u * MixChannels);  // the half frame is dropped
}

// A slow clip brought up to the mix rate lasts just as long and keeps its
// shape: a low tone stays that tone.
TEST(WavTest, SlowerRatesKeepTheClipsDurationAndShape) {
  constexpr double Seconds = 0.19;
  constexpr double ToneHz = 220.0;
  for (std::uint32_t rate : {16000u, 22050u}) {
    for (std::uint16_t channels : {1, 2}) {
      const int frames = static_cast<int>(Seconds * rate);
      std::vector<std::int16_t> pcm;
      for (int f = 0; f < frames; ++f) {
        const double value = 0.5 * std::sin(2 * std::numbers::pi * ToneHz * f / rate);
        for (int c = 0; c < channels; ++c) {
          pcm.push_back(static_cast<std::int16_t>(std::lround(value * (c == 0 ? 1 : -1) * 32767)));
        }
      }
      Mixer mixer;
      mixer.LoadWav(Slot, WavImage({PcmTag, channels, rate, 16}, Pcm16Bytes(pcm)));
      ASSERT_TRUE(mixer.IsLoaded(Slot)) << rate;
      const auto out = PlayToTheEnd(mixer, Slot);

      const std::size_t expectedFrames =
          static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * MixRate / rate));
      EXPECT_EQ(out.size() / MixChannels, expectedFrames) << rate << " Hz, " << channels;
      // Past the last written frame the clip holds it, so the tone is only
      // compared up to there.
      const std::size_t insideFrames = static_cast<std::size_t>((frames - 1) * MixRate / rate) + 1;
      for (std::size_t f = 0; f < insideFrames; ++f) {
        const double ideal = 0.5 * std::sin(2 * std::numbers::pi * ToneHz * f / MixRate);
        ASSERT_NEAR(Left(out, f), ideal, 2e-3) << rate << " Hz frame " << f;
        ASSERT_NEAR(Right(out, f), channels == 1 ? ideal : -ideal, 2e-3)
            << rate << " Hz frame " << f;
      }
    }
  }
}

TEST(WavTest, DamagedImagesLeaveTheSlotEmpty) {
  const Bytes samples = Pcm16Bytes(std::vector<std::int16_t>{1, 2, 3, 4});
  auto withFormat = [&](WavFormat format) { return WavImage(format, samples); };
  auto withFormatBody = [&](Bytes body) {
    return RiffImage({Chunk{"fmt ", std::move(body)}, Chunk{"data", samples}});
  };
  Bytes wrongForm = withFormat({});
  wrongForm[8] = 'X';
  Bytes dataPastTheEnd = withFormat({});
  dataPastTheEnd[dataPastTheEnd.size() - samples.size() - 4] = 0xFF;  // data size low byte
  Bytes hugeChunk = withFormat({});
  for (int i = 0; i < 4; ++i) hugeChunk[16 + i] = 0xFF;  // fmt size 4 GiB
  Bytes badBlockAlign = FormatChunk({}).body;
  badBlockAlign[12] = 4;
  Bytes unknownGuid = FormatChunk({ExtensibleTag, 1, 44100, 16, PcmTag}).body;
  unknownGuid[30] ^= 0x40;
  Bytes shortExtensible = FormatChunk({ExtensibleTag, 1, 44100, 16}).body;
  shortExtensible.resize(30);

  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"only RIFF", {'R', 'I', 'F', 'F'}},
      {"not RIFF", Bytes(64, 'x')},
      {"not WAVE", wrongForm},
      {"no fmt", RiffImage({Chunk{"data", samples}})},
      {"no data", RiffImage({FormatChunk({})})},
      {"fmt too short", withFormatBody(Bytes(14, 1))},
      {"extensible too short", withFormatBody(shortExtensible)},
      {"extensible with a foreign GUID", withFormatBody(unknownGuid)},
      {"8-bit", withFormat({PcmTag, 1, 44100, 8})},
      {"24-bit", withFormat({PcmTag, 1, 44100, 24})},
      {"16-bit float", withFormat({FloatTag, 1, 44100, 16})},
      {"64-bit float", withFormat({FloatTag, 1, 44100, 64})},
      {"compressed", withFormat({2, 1, 44100, 16})},
      {"no channels", withFormat({PcmTag, 0, 44100, 16})},
      {"three channels", withFormat({PcmTag, 3, 44100, 16})},
      {"48000 Hz", withFormat({PcmTag, 1, 48000, 16})},
      {"0 Hz", withFormat({PcmTag, 1, 0, 16})},
      {"block align wrong", withFormatBody(badBlockAlign)},
      {"data past the end", dataPastTheEnd},
      {"chunk size 4 GiB", hugeChunk},
  };
  for (const auto& [name, image] : cases) {
    Mixer mixer;
    mixer.LoadWav(Slot, CountingClip(100));
    mixer.LoadWav(Slot, image);
    EXPECT_FALSE(mixer.IsLoaded(Slot)) << name;
    mixer.Play(Slot);
    EXPECT_TRUE(IsSilent(MixFrames(mixer, 64))) << name;
  }
}

// Cut anywhere, a clip whose data chunk runs to the end loads nothing.
TEST(WavTest, EveryCutShortImageLeavesTheSlotEmpty) {
  const Bytes image =
      WavImage({FloatTag, 2, 22050, 32}, Float32Bytes(std::vector<float>(10, 0.25f)));
  for (std::size_t length = 0; length < image.size(); ++length) {
    Mixer mixer;
    mixer.LoadWav(Slot, std::span(image).first(length));
    ASSERT_FALSE(mixer.IsLoaded(Slot)) << "cut at " << length;
  }
}

}  // namespace
}  // namespace vantrell::audio
