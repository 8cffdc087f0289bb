/*
 * Builds Ogg Vorbis images in memory and decodes them back in one go, as the reference the
 * streamed mixer output is checked against. SyntheticSignal gives the same interleaved samples on
 * every call, and EncodeOggVorbis passes them to the tool encoder at a fixed quality.
 * DecodeWholeAsStereo hands libvorbisfile a MemoryReader over the image through the Read, Seek and
 * Tell callbacks. It then reads 16-bit PCM until the stream ends, turning each frame into a left
 * and right float.
 */
#include "tests/audio/ogg_tracks.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "tools/audio/sound.h"

namespace vantrell::audio::testing {
namespace {

// The encoder the game's own tracks are made with, at a low quality.
constexpr double EncodeQuality = 0.2;

// Read clamps to the bytes left and Seek refuses to go past the end, so position stays within
// image.size() and image.size() - position cannot wrap.
struct MemoryReader {
  std::span<const std::uint8_t> image;
  std::size_t position = 0;
};

std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
  auto& reader = *static_cast<MemoryReader*>(source);
  const std::size_t bytes = std::min(size * count, reader.image.size() - reader.position);
  std::copy_n(reader.image.data() + reader.position, bytes, static_cast<std::uint8_t*>(into));
  reader.position += bytes;
  // The result counts whole items; a zero item size returns zero rather than dividing by zero.
  return size == 0 ? 0 : bytes / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto& reader = *static_cast<MemoryReader*>(source);
  const auto size = static_cast<ogg_int64_t>(reader.image.size());
  // SEEK_SET counts from 0 and SEEK_CUR from the current position; any other value counts from the
  // image size.
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.position)
                                                : size;
  // A seek to exactly the end is allowed, so Tell can then report the image's full length.
  if (base + offset < 0 || base + offset > size) return -1;
  reader.position = static_cast<std::size_t>(base + offset);
  return 0;
}

long Tell(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

}  // namespace

std::vector<float> SyntheticSignal(int channels, int rate, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> out(frames * static_cast<std::size_t>(channels));
  // The seed is fixed, so every call makes the same noise and each encoded track comes out the
  // same.
  std::mt19937 noise(7);
  std::uniform_real_distribution<float> hiss(-0.05f, 0.05f);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / rate;
    for (int channel = 0; channel < channels; ++channel) {
      // The pitch climbs 80 Hz a second from 220 Hz on channel 0 and 440 Hz on channel 1.
      const double pitch = 220.0 * (channel + 1) + 80.0 * t;
      const double tone = 0.4 * std::sin(2 * std::numbers::pi * pitch * t) +
                          0.2 * std::sin(2 * std::numbers::pi * 3.5 * pitch * t);
      out[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] =
          static_cast<float>(tone) + hiss(noise);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeOggVorbis(std::span<const float> interleaved, int channels,
                                          int rate, int serial) {
  audiotool::Sound sound{rate, channels, {interleaved.begin(), interleaved.end()}};
  return audiotool::EncodeVorbis(sound, EncodeQuality, serial);
}

std::optional<std::vector<float>> DecodeWholeAsStereo(std::span<const std::uint8_t> image) {
  MemoryReader reader{image};
  OggVorbis_File file;
  // The close callback does nothing because the reader owns no resources; ov_clear frees the
  // decoder's state.
  const ov_callbacks callbacks = {Read, Seek, [](void*) { return 0; }, Tell};
  // On failure the file was never opened, so ov_clear is not called.
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  std::vector<float> stereo;
  std::vector<std::int16_t> pcm(4096);
  for (;;) {
    int link = 0;
    // The flags ask for little-endian, 2-byte, signed samples; link receives the chain section the
    // bytes came from.
    const long bytes = ov_read(&file, reinterpret_cast<char*>(pcm.data()),
                               static_cast<int>(pcm.size() * 2), 0, 2, 1, &link);
    // A hole in the data is skipped and reading goes on.
    if (bytes == OV_HOLE) continue;
    // Zero ends the stream and a negative value is an error; either way, the frames decoded so far
    // are returned.
    if (bytes <= 0) break;
    // Channels are looked up for each link, so a chain that goes from stereo to mono is read
    // correctly.
    const int channels = ov_info(&file, link)->channels;
    const long frames = bytes / 2 / channels;
    for (long f = 0; f < frames; ++f) {
      const std::int16_t* frame = pcm.data() + f * channels;
      stereo.push_back(frame[0] / 32768.0f);
      // For stereo, channels - 1 selects the right sample; for mono it selects the same sample as
      // the left, so 16384 becomes 0.5 on both sides.
      stereo.push_back(frame[channels - 1] / 32768.0f);
    }
  }
  ov_clear(&file);
  return stereo;
}

}  // namespace vantrell::audio::testing
