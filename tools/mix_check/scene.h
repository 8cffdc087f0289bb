// A stretch of play as the mixer hears it: the sound-slot calls the game
// makes, each at the exact sample of the frame that makes it, mixed by the
// game's own mixer into one stereo buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "game/sound_slots.h"
#include "platform/audio/mixer.h"

namespace vantrell::mixcheck {

// Hands out room for samples without clearing it first: the mixer writes
// every sample it is given, and minutes of music are mixed.
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnclearedAllocator<U>;
  };
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Arguments>
  void construct(U* at, Arguments&&... arguments) {
    ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
  }
};

// Interleaved stereo at the mix rate, as the sound card gets it.
struct Mix {
  std::vector<float, UnclearedAllocator<float>> samples;
  std::size_t Frames() const { return samples.size() / audio::MixChannels; }
  double Seconds() const { return static_cast<double>(Frames()) / audio::MixRate; }
};

std::size_t FrameAt(double seconds);

class Scene {
 public:
  // Mixes everything asked for so far up to `seconds` from the scene's start.
  void MixUntil(double seconds);
  // Mixes on until the slot has played to its end.
  void MixWhilePlaying(SoundId slot);

  // The game's effect play: load the clip into the slot, set the volume, play.
  void PlayEffect(SoundId slot, SoundId clipOf, int volume);
  // The game's music start: load the track whole, set the volume, play.
  void StartMusic(SoundId slot, int volume);
  void Stop(SoundId slot);

  Mix Take() { return std::move(mix_); }

 private:
  audio::Mixer mixer_;
  Mix mix_;
};

}  // namespace vantrell::mixcheck
