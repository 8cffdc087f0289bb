// The sound service behind the platform's sound slots, with no audio device
// of its own: the SDL back end feeds its output to the sound card, tests read
// it directly.
//
// Slots 1 to 23 each hold at most one sound. A load replaces and silences
// what the slot held and sets volume 100; Play starts from the beginning;
// Stop silences and rewinds; a volume acts at once; nothing loops. A load that
// fails leaves the slot empty, and every call on an empty slot does nothing.
// All calls may come from the game thread while Mix runs on the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace vantrell::audio {

inline constexpr int FirstSlot = 1;
inline constexpr int LastSlot = 23;
// The mix is interleaved stereo float at this rate, whatever the clips' rates.
inline constexpr int MixRate = 44100;
inline constexpr int MixChannels = 2;

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // RIFF WAV: 16-bit PCM mono or stereo at 16000, 22050 or 44100 Hz, or
  // 32-bit IEEE float.
  void LoadWav(int slot, std::span<const std::uint8_t> image);
  // Ogg Vorbis, decoded from the image as the slot plays; the image must
  // outlive the slot's use of it. Tracks play at MixRate only: a stream at
  // another rate is not loaded.
  void LoadOgg(int slot, std::span<const std::uint8_t> image);
  void SetVolume(int slot, int volume);  // 0..100, a linear amplitude factor
  void Play(int slot);
  void Stop(int slot);
  void StopAll();
  // Stops and frees every slot.
  void Clear();

  bool IsLoaded(int slot) const;
  bool IsPlaying(int slot) const;

  // Writes the next frames of the mix (left, right, left, right, ...),
  // clamped to -1..1.
  void Mix(std::span<float> interleavedStereo);

 private:
  struct State;
  std::unique_ptr<State> state_;
  struct DecodedClips;
  std::unique_ptr<DecodedClips> decoded_;
};

}  // namespace vantrell::audio
