/*
 * Reads a RIFF WAV image held in memory and turns it into interleaved stereo float samples at the
 * mix rate. ParseWav walks the chunks that follow the 12-byte header and keeps the first "fmt "
 * chunk and the first "data" chunk. ParseFormat, with EffectiveTag, accepts only the listed tag
 * and bit pairs, one or two channels, the listed rates and a matching block align. DecodeWav then
 * widens the samples to stereo floats with ToStereo and resamples unless the clip is already at
 * MixRate. Any failure along the way returns nullopt, never a partial result.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/audio/resample.h"
#include "platform/audio/voice.h"

namespace vantrell::audio {
namespace {

constexpr std::size_t RiffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t ChunkHeaderSize = 8;  // id, size
constexpr std::size_t FormTypeOffset = 8;
constexpr std::size_t ChunkSizeOffset = 4;

// The fields of a "fmt " chunk, by offset.
constexpr std::size_t FormatTagOffset = 0;
constexpr std::size_t ChannelsOffset = 2;
constexpr std::size_t RateOffset = 4;
constexpr std::size_t BlockAlignOffset = 12;
constexpr std::size_t BitsOffset = 14;
// The shortest "fmt " chunk accepted: the last field read, the bits at 14, ends at 14 + 2 = 16.
constexpr std::size_t PlainFormatSize = 16;
// WAVE_FORMAT_EXTENSIBLE names the real format in a GUID at the end.
constexpr std::size_t SubFormatOffset = 24;
// The GUID at 24 is 2 + 14 = 16 bytes long and so ends at 40; this bound keeps the subspan in
// EffectiveTag inside the chunk.
constexpr std::size_t ExtensibleFormatSize = 40;

constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t FloatTag = 3;
constexpr std::uint16_t ExtensibleTag = 0xFFFE;

// A sub-format GUID is the plain format tag followed by these fixed bytes.
constexpr std::array<std::uint8_t, 14> SubFormatGuidTail = {
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct FormatChoice {
  std::uint16_t tag;
  int bits;
  SampleFormat format;
};
// A tag plays only at the bit depth paired with it here, so PCM at 24 bits or float at 64 bits is
// refused.
constexpr std::array<FormatChoice, 2> PlayableFormats = {{
    {PcmTag, 16, SampleFormat::Pcm16},
    {FloatTag, 32, SampleFormat::Float32},
}};

// A clip at MixRate skips resampling in DecodeWav; any rate not in this list is refused.
constexpr std::array<int, 3> PlayableRates = {16000, 22050, MixRate};
constexpr int MaxChannels = 2;

// Little-endian. The caller must keep at + 1 inside `bytes`.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Compares id.size() bytes with no bounds check, so every caller first makes sure those bytes lie
// inside the span.
bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
  return std::memcmp(bytes.data() + at, id.data(), id.size()) == 0;
}

struct Format {
  SampleFormat format;
  int channels;
  int rate;
};

// The tag the chunk really means: an extensible chunk carries it in its GUID.
std::optional<std::uint16_t> EffectiveTag(std::span<const std::uint8_t> chunk) {
  const std::uint16_t tag = ReadU16(chunk, FormatTagOffset);
  // A plain tag is returned even when it is unknown; ParseFormat then rejects it through
  // PlayableFormats.
  if (tag != ExtensibleTag) return tag;
  if (chunk.size() < ExtensibleFormatSize) return std::nullopt;
  const auto guid =
      chunk.subspan(SubFormatOffset, sizeof(std::uint16_t) + SubFormatGuidTail.size());
  // The GUID's first two bytes hold the plain tag. The remaining 14 bytes must match the fixed
  // tail, or the chunk is refused.
  if (!std::equal(SubFormatGuidTail.begin(), SubFormatGuidTail.end(),
                  guid.begin() + sizeof(std::uint16_t))) {
    return std::nullopt;
  }
  return ReadU16(guid, 0);
}

std::optional<Format> ParseFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < PlainFormatSize) return std::nullopt;
  const auto tag = EffectiveTag(chunk);
  if (!tag) return std::nullopt;
  const int bits = ReadU16(chunk, BitsOffset);
  const auto choice =
      std::find_if(PlayableFormats.begin(), PlayableFormats.end(),
                   [&](const FormatChoice& c) { return c.tag == *tag && c.bits == bits; });
  // Both the tag and the bits must match one entry, so a float tag with 16 bits fails here.
  if (choice == PlayableFormats.end()) return std::nullopt;

  const int channels = ReadU16(chunk, ChannelsOffset);
  const auto rate = ReadU32(chunk, RateOffset);
  const int blockAlign = ReadU16(chunk, BlockAlignOffset);
  if (channels < 1 || channels > MaxChannels) return std::nullopt;
  if (std::find(PlayableRates.begin(), PlayableRates.end(), rate) == PlayableRates.end()) {
    return std::nullopt;
  }
  // The block align must equal the bytes in one frame, for example 2 channels * 16 / 8 = 4.
  // ToStereo relies on this when it steps frame by frame through the data.
  if (blockAlign != channels * bits / 8) return std::nullopt;
  return Format{choice->format, channels, static_cast<int>(rate)};
}

float ReadSample(std::span<const std::uint8_t> bytes, std::size_t at, SampleFormat format) {
  if (format == SampleFormat::Pcm16) {
    return PcmToFloat(static_cast<std::int16_t>(ReadU16(bytes, at)));
  }
  // Reinterprets the four little-endian bytes as an IEEE float.
  const float value = std::bit_cast<float>(ReadU32(bytes, at));
  // A damaged float clip must not poison the whole mix.
  return std::isfinite(value) ? value : 0.0f;
}

// Interleaved stereo at the clip's own rate; a mono clip sounds on both sides.
std::vector<float> ToStereo(const WavLayout& layout) {
  const std::size_t sampleBytes = layout.format == SampleFormat::Pcm16 ? 2 : 4;
  const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(layout.channels);
  // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames, and 2
  // bytes are left over.
  const std::size_t frames = layout.samples.size() / frameBytes;
  std::vector<float> stereo(frames * MixChannels);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::size_t at = frame * frameBytes;
    const float left = ReadSample(layout.samples, at, layout.format);
    const float right =
        layout.channels == 1 ? left : ReadSample(layout.samples, at + sampleBytes, layout.format);
    stereo[frame * MixChannels] = left;
    stereo[frame * MixChannels + 1] = right;
  }
  return stereo;
}

}  // namespace

std::optional<WavLayout> ParseWav(std::span<const std::uint8_t> image) {
  if (image.size() < RiffHeaderSize || !HasId(image, 0, "RIFF") ||
      !HasId(image, FormTypeOffset, "WAVE")) {
    return std::nullopt;
  }
  // The RIFF size is not trusted: writers get it wrong, and the image's own
  // length is the bound that matters.
  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t at = RiffHeaderSize;
  // The walk stops once both chunks are found, so chunks after them are never examined.
  while (at + ChunkHeaderSize <= image.size() && !(format && data)) {
    const std::size_t bodyAt = at + ChunkHeaderSize;
    const std::size_t bodySize = ReadU32(image, at + ChunkSizeOffset);
    // Written as a subtraction so a huge size cannot wrap the sum; the loop condition already
    // guarantees bodyAt <= image.size().
    if (bodySize > image.size() - bodyAt) return std::nullopt;  // cut short
    const auto body = image.subspan(bodyAt, bodySize);
    // Only the first "fmt " counts, and a bad one fails the whole image; a later one matches
    // neither branch and is skipped.
    if (HasId(image, at, "fmt ") && !format) {
      format = ParseFormat(body);
      if (!format) return std::nullopt;
    } else if (HasId(image, at, "data") && !data) {
      data = body;
    }
    // Chunks are padded to even lengths; the pad may be missing at the end.
    at = bodyAt + bodySize + (bodySize & 1);
  }
  if (!format || !data) return std::nullopt;
  // `samples` points into `image`, so the image must outlive the layout.
  return WavLayout{format->format, format->channels, format->rate, *data};
}

std::optional<std::vector<float>> DecodeWav(std::span<const std::uint8_t> image) {
  const auto layout = ParseWav(image);
  if (!layout) return std::nullopt;
  std::vector<float> stereo = ToStereo(*layout);
  if (layout->rate == MixRate) return stereo;
  return ResampleToMixRate(stereo, layout->rate);
}

}  // namespace vantrell::audio
