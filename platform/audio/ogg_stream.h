// An Ogg Vorbis track decoded a little at a time as it plays, straight from
// its image in memory: a track is minutes long, and holding its whole PCM or
// decoding it all at load would cost far more than the few blocks the mix
// needs at a time.
//
// Tracks are played at the mix rate only: a stream at any other rate is not
// opened, so its slot stays empty.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/voice.h"

namespace vantrell::audio {

class OggStream final : public Voice {
 public:
  // Reads only the stream's headers; nothing when the image is not a stream
  // we can play. The image must outlive the stream.
  static std::unique_ptr<OggStream> Open(std::span<const std::uint8_t> image);
  ~OggStream() override;
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  void Rewind() override;
  bool MixInto(std::span<float> out, float gain) override;

  // Where the decoder reads from: the image and a read position in it.
  struct Source {
    std::span<const std::uint8_t> image;
    std::size_t position = 0;
  };

 private:
  OggStream() = default;
  bool IsPlayable();
  bool DecodeNextSamples();

  // One decode step's worth of 16-bit samples, kept until the mix has taken
  // them all. A step never gives more than this, whatever the channel count.
  static constexpr std::size_t DecodedBytes = 8192;
  std::array<std::int16_t, DecodedBytes / sizeof(std::int16_t)> decoded_{};
  std::size_t decodedFrames_ = 0;
  std::size_t nextFrame_ = 0;
  int decodedChannels_ = 0;

  Source source_;
  OggVorbis_File file_{};
  bool open_ = false;
  bool atStart_ = true;  // nothing decoded since the start: no need to seek
  bool ended_ = false;
};

}  // namespace vantrell::audio
