#include "tests/audio/ogg_tracks.h"

#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace vantrell::audio::testing {
namespace {

constexpr float EncodeQuality = 0.2f;
constexpr int EncodeBlockFrames = 1024;

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

struct MemoryReader {
  std::span<const std::uint8_t> image;
  std::size_t position = 0;
};

std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
  auto& reader = *static_cast<MemoryReader*>(source);
  const std::size_t bytes = std::min(size * count, reader.image.size() - reader.position);
  std::copy_n(reader.image.data() + reader.position, bytes, static_cast<std::uint8_t*>(into));
  reader.position += bytes;
  return size == 0 ? 0 : bytes / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto& reader = *static_cast<MemoryReader*>(source);
  const auto size = static_cast<ogg_int64_t>(reader.image.size());
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.position)
                                                : size;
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
  std::mt19937 noise(7);
  std::uniform_real_distribution<float> hiss(-0.05f, 0.05f);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / rate;
    for (int channel = 0; channel < channels; ++channel) {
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
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, channels, rate, EncodeQuality);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  std::vector<std::uint8_t> image;
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(image, page);

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(image, page);
      }
    }
  };

  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  for (std::size_t first = 0; first < frames; first += EncodeBlockFrames) {
    const std::size_t count = std::min<std::size_t>(EncodeBlockFrames, frames - first);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        buffer[c][i] = interleaved[(first + i) * static_cast<std::size_t>(channels) +
                                   static_cast<std::size_t>(c)];
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(image, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return image;
}

std::optional<std::vector<float>> DecodeWholeAsStereo(std::span<const std::uint8_t> image) {
  MemoryReader reader{image};
  OggVorbis_File file;
  const ov_callbacks callbacks = {Read, Seek, [](void*) { return 0; }, Tell};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  std::vector<float> stereo;
  std::vector<std::int16_t> pcm(4096);
  for (;;) {
    int link = 0;
    const long bytes = ov_read(&file, reinterpret_cast<char*>(pcm.data()),
                               static_cast<int>(pcm.size() * 2), 0, 2, 1, &link);
    if (bytes == OV_HOLE) continue;
    if (bytes <= 0) break;
    const int channels = ov_info(&file, link)->channels;
    const long frames = bytes / 2 / channels;
    for (long f = 0; f < frames; ++f) {
      const std::int16_t* frame = pcm.data() + f * channels;
      stereo.push_back(frame[0] / 32768.0f);
      stereo.push_back(frame[channels - 1] / 32768.0f);
    }
  }
  ov_clear(&file);
  return stereo;
}

}  // namespace vantrell::audio::testing
