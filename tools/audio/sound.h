// A rendered clip in memory and the two file forms the game carries: RIFF
// WAV (16-bit PCM or 32-bit float) and Ogg Vorbis.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantrell::audiotool {

enum class SampleFormat { Pcm16, Float32, Vorbis };

struct Sound {
  int rate = 44100;
  int channels = 2;
  std::vector<float> samples;  // interleaved, nominally -1..1

  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

// Two planar channels while a piece is built; turned into a Sound at the end.
struct StereoBus {
  std::vector<float> left;
  std::vector<float> right;

  explicit StereoBus(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t Frames() const { return left.size(); }
  // Adds a sample at a stereo position (-1 left .. 1 right, equal power).
  void Add(std::size_t frame, double value, double pan);
};

Sound ToSound(const StereoBus& bus, int rate, int channels);

double PeakOf(const std::vector<float>& samples);
double RmsOf(const std::vector<float>& samples);

// Scales the whole clip so its loudest sample sits at the given peak.
void NormalisePeak(Sound& sound, double peak);
// Holds every peak under the ceiling with a look-ahead limiter, so that
// nothing is clipped and the loud passages keep their shape.
void LimitPeaks(Sound& sound, double ceiling);
// Takes out what lies below the given frequency: no offset, no rumble that
// only moves the speaker.
void RemoveRumble(Sound& sound, double belowHz);
// Scales the clip, then limits it, until it measures `targetLufs` by
// `measure` with no peak over the ceiling: limiting costs a little
// loudness, so this takes a few rounds.
void LevelTo(Sound& sound, double targetLufs, double ceiling,
             const std::function<double(const Sound&)>& measure);
// What the game's mixer adds to a clip's own loudness when it plays it at a
// slot volume: the volume's gain, and a mono clip sounding on both sides.
double AsPlayedDb(const Sound& sound, int volume);
// Fades the last seconds smoothly to silence.
void FadeOutEnd(Sound& sound, double seconds);

std::vector<std::uint8_t> EncodeWav(const Sound& sound, SampleFormat format);
// Quality in libvorbis terms, -0.1 (smallest) to 1.0; the serial number keeps
// every file byte-identical from one render to the next.
std::vector<std::uint8_t> EncodeVorbis(const Sound& sound, double quality, int serial);

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error);

}  // namespace vantrell::audiotool
