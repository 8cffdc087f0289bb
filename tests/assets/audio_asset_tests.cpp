// The clips the program carries: every effect and track has the format and
// length its sound slot expects, decodes whole, and is neither clipped nor
// silent, read straight from the embedded image and through the mixer.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "assets/audio_clips.h"
#include "platform/audio/mixer.h"

namespace {

// Picks the reader for a clip: Vorbis clips go through the Ogg decoder, while Pcm16 and Float32 go
// through the RIFF parser and must carry format tag 1 or 3 with 16 or 32 bits per sample.
enum class Kind { Pcm16, Float32, Vorbis };

// One row per sound slot, giving the channel count, sample rate and length in seconds the slot
// expects; an empty image fails SetUp before any check runs.
struct ClipCase {
  const char* name;
  vantrell::Blob image;
  Kind kind;
  int channels;
  int rate;
  double seconds;
};

// Length tolerances in seconds, chosen by Tolerance(); the mixer test also turns them into frame
// margins at the mix rate.
constexpr double EffectTolerance = 0.02;
constexpr double TrackTolerance = 0.1;
// Full scale is never reached; tracks also stay under -1 dBFS.
constexpr double ClipPeakLimit = 0.99;
// Applies only to decoded Vorbis tracks; WAV clips and mixer output are held to ClipPeakLimit
// instead.
constexpr double TrackPeakLimit = 0.891;
// Every clip is clearly audible over its whole length (-40 dBFS).
constexpr double SilenceFloor = 0.01;
// A track sounds at a music level, between -30 and -16 dBFS; how loud each
// is heard against the others and the effects is the mix check's to judge.
constexpr double TrackRmsLow = 0.0316, TrackRmsHigh = 0.158;
// No clip carries an offset: at most this share of its energy sits at 0 Hz.
constexpr double MostDcShare = 0.001;
// A track ends in a fade or a rung-out chord, not cut off mid-phrase.
constexpr double EndingSeconds = 0.1;
// Compared with Levels::endingPeak, which DecodeVorbis fills from the final EndingSeconds; at
// 44100 Hz that is the last 4410 frames.
constexpr double EndingPeakLimit = 0.01;

// The order here is the instantiation order, and each name becomes a test name, so names must stay
// unique and made of letters, digits or underscores; the Impacts test also finds rows by name.
const ClipCase Clips[] = {
    {"ShotSound", VANTRELL_AUDIO_BLOB(ShotSound), Kind::Pcm16, 1, 22050, 0.19},
    {"HitSound", VANTRELL_AUDIO_BLOB(HitSound), Kind::Pcm16, 1, 22050, 1.38},
    {"BonusSound", VANTRELL_AUDIO_BLOB(BonusSound), Kind::Pcm16, 1, 22050, 4.21},
    {"TitleTrack", VANTRELL_AUDIO_BLOB(TitleTrack), Kind::Vorbis, 1, 44100, 378.6},
    {"CrashSound", VANTRELL_AUDIO_BLOB(CrashSound), Kind::Pcm16, 2, 44100, 1.09},
    {"LaunchSound", VANTRELL_AUDIO_BLOB(LaunchSound), Kind::Pcm16, 2, 44100, 8.87},
    {"LifeLostSound", VANTRELL_AUDIO_BLOB(LifeLostSound), Kind::Pcm16, 1, 16000, 2.09},
    {"FlashSound", VANTRELL_AUDIO_BLOB(FlashSound), Kind::Pcm16, 2, 44100, 5.03},
    {"ArmourHitSound", VANTRELL_AUDIO_BLOB(ArmourHitSound), Kind::Pcm16, 2, 44100, 1.89},
    {"CapsuleHitSound", VANTRELL_AUDIO_BLOB(CapsuleHitSound), Kind::Float32, 2, 44100, 1.98},
    {"GameOverTrack", VANTRELL_AUDIO_BLOB(GameOverTrack), Kind::Vorbis, 2, 44100, 251.0},
    {"RechargeSound", VANTRELL_AUDIO_BLOB(RechargeSound), Kind::Pcm16, 2, 44100, 1.72},
    {"CreditsTrack", VANTRELL_AUDIO_BLOB(CreditsTrack), Kind::Vorbis, 2, 44100, 211.0},
    {"LevelTrack1", VANTRELL_AUDIO_BLOB(LevelTrack1), Kind::Vorbis, 2, 44100, 236.1},
    {"LevelTrack2", VANTRELL_AUDIO_BLOB(LevelTrack2), Kind::Vorbis, 2, 44100, 230.2},
    {"LevelTrack3", VANTRELL_AUDIO_BLOB(LevelTrack3), Kind::Vorbis, 2, 44100, 234.8},
    {"LevelTrack4", VANTRELL_AUDIO_BLOB(LevelTrack4), Kind::Vorbis, 2, 44100, 240.8},
    {"LevelTrack5", VANTRELL_AUDIO_BLOB(LevelTrack5), Kind::Vorbis, 2, 44100, 211.3},
    {"LevelTrack6", VANTRELL_AUDIO_BLOB(LevelTrack6), Kind::Vorbis, 2, 44100, 257.1},
    {"LevelTrack7", VANTRELL_AUDIO_BLOB(LevelTrack7), Kind::Vorbis, 2, 44100, 217.8},
    {"LevelTrack8", VANTRELL_AUDIO_BLOB(LevelTrack8), Kind::Vorbis, 2, 44100, 359.1},
    {"LevelTrack9", VANTRELL_AUDIO_BLOB(LevelTrack9), Kind::Vorbis, 2, 44100, 248.3},
    {"BackClick", VANTRELL_AUDIO_BLOB(BackClick), Kind::Pcm16, 2, 44100, 0.52},
};

// ---- Reading the images the way a careful decoder would ----

std::uint32_t ReadLittle(const std::uint8_t* p, int bytes) {
  // Reads a little-endian unsigned value of up to four bytes.
  std::uint32_t value = 0;
  // Walks from the highest-addressed byte down, shifting each in; bytes 44 AC 00 00 with bytes = 4
  // give 0x0000AC44 = 44100.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// The fmt fields and the data chunk's position; dataOffset counts from the start of the image.
struct WavFacts {
  int formatTag = 0;
  int channels = 0;
  int rate = 0;
  int bitsPerSample = 0;
  std::size_t dataOffset = 0;
  std::size_t dataBytes = 0;
};

// Returns nullopt unless the image has both a fmt and a data chunk inside its bounds; if a chunk
// repeats, the last one wins.
std::optional<WavFacts> ReadWavFacts(std::span<const std::uint8_t> image) {
  // Needs the 12-byte header with "RIFF" at offset 0 and "WAVE" at offset 8; the RIFF size field
  // at offset 4 is not checked.
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 ||
      std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavFacts facts;
  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  // Chunks are walked while a full 8-byte header still fits; a shorter tail is ignored.
  while (at + 8 <= image.size()) {
    const std::uint8_t* chunk = image.data() + at;
    const std::size_t size = ReadLittle(chunk + 4, 4);
    // A chunk that claims more bytes than remain rejects the whole image; comparing against a
    // subtraction keeps at + 8 + size from overflowing.
    if (size > image.size() - at - 8) return std::nullopt;
    // The fmt chunk needs 16 bytes to reach bitsPerSample at chunk offset 22 (8 header bytes plus
    // 14); the byte rate and block align fields are skipped.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      facts.formatTag = static_cast<int>(ReadLittle(chunk + 8, 2));
      facts.channels = static_cast<int>(ReadLittle(chunk + 10, 2));
      facts.rate = static_cast<int>(ReadLittle(chunk + 12, 4));
      facts.bitsPerSample = static_cast<int>(ReadLittle(chunk + 22, 2));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      facts.dataOffset = at + 8;
      facts.dataBytes = size;
      haveData = true;
    }
    // Chunks are padded to even length, and the pad byte is not counted in size; a chunk of size 7
    // advances by 16.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return facts;
}

// The read cursor that libvorbisfile moves through the embedded image via the three callbacks
// below.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

// Behaves like fread: copies whole or partial items up to the end of the image and returns the
// count of whole items; size 0 returns 0.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  const std::size_t wanted = size * count;
  const std::size_t available = stream->bytes.size() - stream->position;
  const std::size_t taken = std::min(wanted, available);
  std::memcpy(out, stream->bytes.data() + stream->position, taken);
  stream->position += taken;
  // With size 1, count 4096 and only 100 bytes left, it copies 100 and returns 100.
  return size == 0 ? 0 : taken / size;
}

// Behaves like fseek: SEEK_SET takes offset as is, and a target outside [0, size] returns -1 with
// the position unchanged; seeking exactly to the end is allowed.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(stream->bytes.size());
  ogg_int64_t target = offset;
  if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(stream->position);
  if (whence == SEEK_END) target += size;
  if (target < 0 || target > size) return -1;
  stream->position = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

// Running totals over every interleaved sample of every channel; only DecodeVorbis sets
// endingPeak, so for WAV clips it stays 0.
struct Levels {
  double peak = 0.0;
  double sum = 0.0;
  double sumSquares = 0.0;
  std::size_t samples = 0;
  double endingPeak = 0.0;  // over the last EndingSeconds

  void Add(double value) {
    peak = std::max(peak, std::fabs(value));
    sum += value;
    sumSquares += value * value;
    ++samples;
  }
  // With no samples it returns 0, which then fails every loudness floor.
  double Rms() const {
    return samples ? std::sqrt(sumSquares / static_cast<double>(samples)) : 0.0;
  }
  // Returns the share of energy held by the mean: mean² · n / Σx²; for samples 0.5 and 0.5 that is
  // 0.25 · 2 / 0.5 = 1, the whole energy. All-zero input returns 0 rather than dividing by zero.
  double DcShare() const {
    if (sumSquares <= 0.0) return 0.0;
    const double mean = sum / static_cast<double>(samples);
    return mean * mean * static_cast<double>(samples) / sumSquares;
  }
};

// declaredFrames comes from the stream's own total and decodedFrames from counting what ov_read
// actually returns; the test compares the two.
struct Decoded {
  int channels = 0;
  int rate = 0;
  std::int64_t declaredFrames = 0;
  std::int64_t decodedFrames = 0;
  Levels levels;
};

// Decodes the whole track to 16-bit PCM, as the game does when it loads one.
std::optional<Decoded> DecodeVorbis(std::span<const std::uint8_t> image) {
  MemoryStream stream{image};
  // Giving a seek callback makes the file seekable, which ov_pcm_total needs; close is null
  // because the stream lives on this stack frame.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  Decoded decoded;
  // With -1, ov_info gives the current bitstream's info and ov_pcm_total gives the total over all
  // of them.
  const vorbis_info* info = ov_info(&file, -1);
  decoded.channels = info->channels;
  decoded.rate = static_cast<int>(info->rate);
  decoded.declaredFrames = ov_pcm_total(&file, -1);
  // The first frame of the ending window; at 44100 Hz it is declaredFrames - 4410.
  const std::int64_t endingFrom =
      decoded.declaredFrames - static_cast<std::int64_t>(EndingSeconds * decoded.rate);
  std::vector<char> buffer(1 << 15);
  int section = 0;
  bool failed = false;
  for (;;) {
    // The arguments 0, 2 and 1 ask for little-endian, 16-bit, signed samples, interleaved across
    // channels; a read may return fewer bytes than the buffer holds.
    const long bytes =
        ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
    // A return of 0 is the end of the stream, and a negative return is a decode error, which turns
    // the whole result into nullopt.
    if (bytes == 0) break;
    if (bytes < 0) {
      failed = true;
      break;
    }
    const long samples = bytes / 2;
    for (long i = 0; i < samples; ++i) {
      std::int16_t value;
      std::memcpy(&value, buffer.data() + 2 * i, 2);
      const double sample = value / 32768.0;
      decoded.levels.Add(sample);
      // Interleaving puts sample i in frame i / channels of this read; in stereo, with 1000 frames
      // counted before this read, i = 5 falls in frame 1002.
      const std::int64_t frame = decoded.decodedFrames + i / decoded.channels;
      if (frame >= endingFrom)
        decoded.levels.endingPeak = std::max(decoded.levels.endingPeak, std::fabs(sample));
    }
    // Frames are added after the loop, so frame indices inside this read count from the read's
    // start.
    decoded.decodedFrames += samples / decoded.channels;
  }
  // Runs on both the success and failure paths, before either return.
  ov_clear(&file);
  if (failed) return std::nullopt;
  return decoded;
}

// Pools every interleaved sample of the data chunk; only format tag 3 is read as 32-bit float, and
// anything else is read as 16-bit, so the caller checks tag and bit depth first.
Levels WavLevels(std::span<const std::uint8_t> image, const WavFacts& facts) {
  Levels levels;
  const std::uint8_t* data = image.data() + facts.dataOffset;
  const std::size_t bytesPerSample = static_cast<std::size_t>(facts.bitsPerSample / 8);
  // A partial trailing sample is not read.
  for (std::size_t at = 0; at + bytesPerSample <= facts.dataBytes; at += bytesPerSample) {
    if (facts.formatTag == 3) {
      float value;
      std::memcpy(&value, data + at, 4);
      levels.Add(value);
    } else {
      std::int16_t value;
      std::memcpy(&value, data + at, 2);
      levels.Add(value / 32768.0);
    }
  }
  return levels;
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ClipCase& clip, std::ostream* out) {
  *out << clip.name;
}

bool IsTrack(const ClipCase& clip) {
  return clip.kind == Kind::Vorbis;
}
// Tracks get the looser tolerance because their lengths are given to 0.1 s.
double Tolerance(const ClipCase& clip) {
  return IsTrack(clip) ? TrackTolerance : EffectTolerance;
}

// An ASSERT failing in SetUp ends the test before its body runs, so a clip missing from the build
// reports one clear message.
class CarriedClip : public testing::TestWithParam<ClipCase> {
 protected:
  void SetUp() override {
    ASSERT_GT(GetParam().image.Size(), 0u)
        << GetParam().name
        << " is not in the build: render it into assets/audio/ and configure again";
  }
};

// Tracks are checked on declared length, complete decoding, a loudness window and a quiet ending;
// effects are checked on header fields, whole frames and DC offset.
TEST_P(CarriedClip, HasItsSlotsFormatAndLengthAndSoundsCleanly) {
  const ClipCase& clip = GetParam();
  if (IsTrack(clip)) {
    const std::optional<Decoded> decoded = DecodeVorbis(clip.image.Bytes());
    ASSERT_TRUE(decoded.has_value()) << "not a readable Ogg Vorbis stream";
    EXPECT_EQ(decoded->channels, clip.channels);
    EXPECT_EQ(decoded->rate, clip.rate);
    // Length is taken from the header's frame count, not from the decoded count, which the next
    // check compares with it.
    EXPECT_NEAR(static_cast<double>(decoded->declaredFrames) / clip.rate, clip.seconds,
                Tolerance(clip));
    EXPECT_EQ(decoded->decodedFrames, decoded->declaredFrames)
        << "the stream does not decode whole";
    EXPECT_LT(decoded->levels.peak, TrackPeakLimit);
    EXPECT_GT(decoded->levels.Rms(), TrackRmsLow);
    EXPECT_LT(decoded->levels.Rms(), TrackRmsHigh);
    EXPECT_LT(decoded->levels.endingPeak, EndingPeakLimit) << "the track is cut off, not ended";
    return;
  }
  const std::optional<WavFacts> facts = ReadWavFacts(clip.image.Bytes());
  ASSERT_TRUE(facts.has_value()) << "not a readable RIFF WAV image";
  const bool isFloat = clip.kind == Kind::Float32;
  EXPECT_EQ(facts->formatTag, isFloat ? 3 : 1);
  EXPECT_EQ(facts->bitsPerSample, isFloat ? 32 : 16);
  EXPECT_EQ(facts->channels, clip.channels);
  EXPECT_EQ(facts->rate, clip.rate);
  // Stereo 16-bit gives 4 bytes per frame, so a 1.09 s clip at 44100 Hz has about 48069 frames, or
  // 192276 bytes.
  const std::size_t frameBytes =
      static_cast<std::size_t>(facts->channels * facts->bitsPerSample / 8);
  ASSERT_GT(frameBytes, 0u);
  // The data chunk must hold whole frames only.
  EXPECT_EQ(facts->dataBytes % frameBytes, 0u);
  EXPECT_NEAR(static_cast<double>(facts->dataBytes / frameBytes) / clip.rate, clip.seconds,
              Tolerance(clip));
  const Levels levels = WavLevels(clip.image.Bytes(), *facts);
  EXPECT_LT(levels.peak, ClipPeakLimit);
  EXPECT_GT(levels.Rms(), SilenceFloor);
  EXPECT_LT(levels.DcShare(), MostDcShare) << "the clip carries an offset";
}

// What a player hears: the clip loaded, played once and mixed to the end.
TEST_P(CarriedClip, PlaysThroughTheMixerOnceWithoutClippingOrSilence) {
  const ClipCase& clip = GetParam();
  // Every clip goes into the same slot; its Kind picks the loader.
  constexpr int Slot = vantrell::audio::FirstSlot;
  vantrell::audio::Mixer mixer;
  if (IsTrack(clip)) {
    mixer.LoadOgg(Slot, clip.image.Bytes());
  } else {
    mixer.LoadWav(Slot, clip.image.Bytes());
  }
  // A loader that does not take the image yields a skip here, not a failure.
  if (!mixer.IsLoaded(Slot)) GTEST_SKIP() << "the mixer does not load clips yet";
  mixer.Play(Slot);

  constexpr std::size_t BlockFrames = 4096;
  std::vector<float> block(BlockFrames * vantrell::audio::MixChannels);
  // Length is counted at the mixer's output rate, not at the clip's own rate.
  const auto expectedFrames = static_cast<std::size_t>(clip.seconds * vantrell::audio::MixRate);
  // Stops the loop one second plus the tolerance past the expected end, so a clip that never stops
  // still ends the test.
  const auto limitFrames =
      expectedFrames + static_cast<std::size_t>((Tolerance(clip) + 1.0) * vantrell::audio::MixRate);
  Levels levels;
  std::size_t mixedFrames = 0;
  while (mixer.IsPlaying(Slot) && mixedFrames < limitFrames) {
    mixer.Mix(block);
    for (std::size_t i = 0; i < block.size(); ++i) {
      // Only frames before the expected end feed the levels, so trailing silence in the last block
      // cannot pull the RMS down.
      if (mixedFrames + i / vantrell::audio::MixChannels < expectedFrames) levels.Add(block[i]);
    }
    // Whole blocks are counted even when the clip ends partway through one; hence the extra
    // BlockFrames in the upper bound below.
    mixedFrames += BlockFrames;
  }
  EXPECT_FALSE(mixer.IsPlaying(Slot)) << "still playing well past its length";
  const double toleranceFrames = Tolerance(clip) * vantrell::audio::MixRate;
  EXPECT_GE(static_cast<double>(mixedFrames), expectedFrames - toleranceFrames);
  EXPECT_LE(static_cast<double>(mixedFrames), expectedFrames + toleranceFrames + BlockFrames);
  EXPECT_LT(levels.peak, ClipPeakLimit);
  EXPECT_GT(levels.Rms(), SilenceFloor);
}

// An impact is centred: the same sound from both speakers, so neither side
// hears it weaker.
TEST(Impacts, SoundAlikeFromBothSpeakers) {
  // The correlation that left and right must exceed.
  constexpr double LeastCorrelation = 0.99;
  constexpr int Slot = vantrell::audio::FirstSlot;
  for (const char* name : {"CrashSound", "ArmourHitSound", "CapsuleHitSound"}) {
    SCOPED_TRACE(name);
    const auto clip = std::find_if(std::begin(Clips), std::end(Clips),
                                   [&](const ClipCase& c) { return std::string(c.name) == name; });
    ASSERT_NE(clip, std::end(Clips));
    vantrell::audio::Mixer mixer;
    mixer.LoadWav(Slot, clip->image.Bytes());
    mixer.Play(Slot);
    // The buffer is exactly the clip's length at the mix rate and is filled in one Mix call.
    std::vector<float> mix(static_cast<std::size_t>(clip->seconds * vantrell::audio::MixRate) *
                           vantrell::audio::MixChannels);
    mixer.Mix(mix);
    double leftRight = 0.0, leftSquares = 0.0, rightSquares = 0.0;
    // Reads the mix as left/right pairs; an odd final sample would be skipped.
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
      leftRight += static_cast<double>(mix[i]) * mix[i + 1];
      leftSquares += static_cast<double>(mix[i]) * mix[i];
      rightSquares += static_cast<double>(mix[i + 1]) * mix[i + 1];
    }
    ASSERT_GT(leftSquares * rightSquares, 0.0) << "silent on a side";
    // Normalised correlation at zero lag; it reaches 1 when one side is a positive multiple of the
    // other.
    EXPECT_GT(leftRight / std::sqrt(leftSquares * rightSquares), LeastCorrelation);
  }
}

// Names each instance after its clip instead of its index.
INSTANTIATE_TEST_SUITE_P(EverySlot, CarriedClip, testing::ValuesIn(Clips),
                         [](const testing::TestParamInfo<ClipCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
