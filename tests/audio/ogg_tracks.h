// Ogg Vorbis tracks made in the tests: a synthetic signal encoded in memory,
// and the whole decode of an image that the streamed output must match.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrell::audio::testing {

// A few seconds of two drifting tones and a little noise: enough going on
// that every decoded block differs.
std::vector<float> SyntheticSignal(int channels, int rate, double seconds);

std::vector<std::uint8_t> EncodeOggVorbis(std::span<const float> interleaved, int channels,
                                          int rate, int serial = 1);

// The track decoded in one go to 16-bit signed little-endian PCM, then laid
// out as the mix plays it: interleaved stereo floats, mono doubled to both
// sides. Nothing when the image does not open.
std::optional<std::vector<float>> DecodeWholeAsStereo(std::span<const std::uint8_t> image);

}  // namespace vantrell::audio::testing
