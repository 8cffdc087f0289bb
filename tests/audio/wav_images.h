// WAV images built in memory for the tests, chunk by chunk, so a test can
// write a good clip or damage one exactly where it wants.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrell::audio::testing {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t FloatTag = 3;
constexpr std::uint16_t ExtensibleTag = 0xFFFE;

struct WavFormat {
  std::uint16_t tag = PcmTag;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
  // With ExtensibleTag: the tag carried in the sub-format GUID.
  std::uint16_t subFormat = PcmTag;
};

struct Chunk {
  std::string id;
  Bytes body;
};

inline void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

inline void PutId(Bytes& out, const std::string& id) {
  for (char c : id) out.push_back(static_cast<std::uint8_t>(c));
}

inline Chunk FormatChunk(const WavFormat& format) {
  Chunk chunk{"fmt ", {}};
  Bytes& b = chunk.body;
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(format.channels * format.bits / 8);
  PutU16(b, format.tag);
  PutU16(b, format.channels);
  PutU32(b, format.rate);
  PutU32(b, format.rate * blockAlign);
  PutU16(b, blockAlign);
  PutU16(b, format.bits);
  if (format.tag == ExtensibleTag) {
    constexpr std::uint16_t ExtensionSize = 22;
    constexpr std::uint32_t FrontLeftAndRight = 3;
    PutU16(b, ExtensionSize);
    PutU16(b, format.bits);
    PutU32(b, format.channels == 1 ? 4 : FrontLeftAndRight);
    PutU16(b, format.subFormat);
    const std::uint8_t guidTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), std::begin(guidTail), std::end(guidTail));
  }
  return chunk;
}

// The RIFF image of the chunks in order, each padded to an even length.
inline Bytes RiffImage(const std::vector<Chunk>& chunks) {
  Bytes body;
  PutId(body, "WAVE");
  for (const Chunk& chunk : chunks) {
    PutId(body, chunk.id);
    PutU32(body, static_cast<std::uint32_t>(chunk.body.size()));
    body.insert(body.end(), chunk.body.begin(), chunk.body.end());
    if (chunk.body.size() % 2 == 1) body.push_back(0);
  }
  Bytes image;
  PutId(image, "RIFF");
  PutU32(image, static_cast<std::uint32_t>(body.size()));
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

inline Bytes Pcm16Bytes(std::span<const std::int16_t> samples) {
  Bytes out;
  for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

inline Bytes Float32Bytes(std::span<const float> samples) {
  Bytes out;
  for (float s : samples) PutU32(out, std::bit_cast<std::uint32_t>(s));
  return out;
}

inline Bytes WavImage(const WavFormat& format, Bytes sampleBytes) {
  return RiffImage({FormatChunk(format), Chunk{"data", std::move(sampleBytes)}});
}

// Mono 16-bit at the mix rate whose frame k holds k + 1: every frame tells
// where in the clip the mix is.
inline Bytes CountingClip(int frames) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int k = 0; k < frames; ++k)
    samples[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k + 1);
  return WavImage({}, Pcm16Bytes(samples));
}

// What frame k of CountingClip sounds like at full volume.
inline float CountingSample(int k) {
  return static_cast<float>(k + 1) / 32768.0f;
}

// Mono 16-bit at the mix rate holding one value throughout.
inline Bytes SteadyClip(int frames, std::int16_t value) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames), value);
  return WavImage({}, Pcm16Bytes(samples));
}

}  // namespace vantrell::audio::testing
