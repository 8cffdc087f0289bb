// Reading RIFF WAV images: the chunk walk and the conversion of the samples
// to the mix format. An image that is damaged, cut short or in a layout we do
// not play gives nothing at all rather than part of a sound.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrell::audio {

enum class SampleFormat { Pcm16, Float32 };

struct WavLayout {
  SampleFormat format;
  int channels;
  int rate;
  std::span<const std::uint8_t> samples;  // the data chunk, inside the image
};

// Walks the image's chunks; the layout is one we can play.
std::optional<WavLayout> ParseWav(std::span<const std::uint8_t> image);

// The whole clip as interleaved stereo float at the mix rate.
std::optional<std::vector<float>> DecodeWav(std::span<const std::uint8_t> image);

}  // namespace vantrell::audio
