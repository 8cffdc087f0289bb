#include "platform/audio/mixer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/ogg_stream.h"
#include "platform/audio/voice.h"
#include "platform/audio/wav.h"

namespace vantrell::audio {
namespace {

constexpr int FullVolume = 100;
constexpr int SlotCount = LastSlot - FirstSlot + 1;

struct Slot {
  std::unique_ptr<Voice> voice;
  int volume = FullVolume;
  bool playing = false;
};

float Gain(int volume) {
  return static_cast<float>(volume) / FullVolume;
}

}  // namespace

// The game thread and the audio thread meet at one lock. The game thread
// holds it only to swap pointers and flip flags (plus the short seek of a
// track's restart); decoding, converting and freeing happen outside it, so
// the audio thread never waits on a load.
struct Mixer::State {
  mutable std::mutex lock;
  std::array<Slot, SlotCount> slots;

  static bool InRange(int slot) { return slot >= FirstSlot && slot <= LastSlot; }
  Slot& At(int slot) { return slots[static_cast<std::size_t>(slot - FirstSlot)]; }
  const Slot& At(int slot) const { return slots[static_cast<std::size_t>(slot - FirstSlot)]; }

  // Puts `voice` (or nothing, for a load that failed) in the slot, silent at
  // full volume, and hands back what the slot held so the caller frees it
  // after the lock is let go.
  std::unique_ptr<Voice> Replace(int slot, std::unique_ptr<Voice> voice) {
    std::scoped_lock guard(lock);
    Slot& target = At(slot);
    std::swap(target.voice, voice);
    target.volume = FullVolume;
    target.playing = false;
    return voice;
  }

  // Runs `change` on a loaded slot under the lock; empty and unknown slots
  // are ignored.
  template <typename Change>
  void IfLoaded(int slot, Change change) {
    if (!InRange(slot)) return;
    std::scoped_lock guard(lock);
    Slot& target = At(slot);
    if (target.voice) change(target);
  }
};

// The games reload an effect before every play, up to several times a frame
// (a crash in every frame of contact), always from the same image. Short
// clips are decoded once and shared; the image is compared in full, so a
// different image at the same address is never mistaken for the one kept.
struct Mixer::DecodedClips {
  static constexpr std::size_t LongestKeptFrames = 2 * MixRate;

  struct Kept {
    std::vector<std::uint8_t> image;
    Clip::Samples samples;
  };
  std::vector<Kept> kept;

  Clip::Samples Find(std::span<const std::uint8_t> image) const {
    for (const Kept& clip : kept) {
      if (clip.image.size() == image.size() &&
          std::memcmp(clip.image.data(), image.data(), image.size()) == 0) {
        return clip.samples;
      }
    }
    return nullptr;
  }

  Clip::Samples Decode(std::span<const std::uint8_t> image) {
    if (Clip::Samples found = Find(image)) return found;
    auto samples = DecodeWav(image);
    if (!samples) return nullptr;
    auto shared = std::make_shared<const std::vector<float>>(std::move(*samples));
    if (shared->size() <= LongestKeptFrames * MixChannels) {
      kept.push_back({std::vector<std::uint8_t>(image.begin(), image.end()), shared});
    }
    return shared;
  }
};

Mixer::Mixer() : state_(std::make_unique<State>()), decoded_(std::make_unique<DecodedClips>()) {}
Mixer::~Mixer() = default;

void Mixer::LoadWav(int slot, std::span<const std::uint8_t> image) {
  if (!State::InRange(slot)) return;
  std::unique_ptr<Voice> clip;
  if (auto samples = decoded_->Decode(image)) clip = std::make_unique<Clip>(std::move(samples));
  state_->Replace(slot, std::move(clip));
}

void Mixer::LoadOgg(int slot, std::span<const std::uint8_t> image) {
  if (!State::InRange(slot)) return;
  state_->Replace(slot, OggStream::Open(image));
}

void Mixer::SetVolume(int slot, int volume) {
  // Out-of-range volumes are held to the nearest end rather than refused.
  state_->IfLoaded(slot, [&](Slot& s) { s.volume = std::clamp(volume, 0, FullVolume); });
}

void Mixer::Play(int slot) {
  state_->IfLoaded(slot, [](Slot& s) {
    s.voice->Rewind();
    s.playing = true;
  });
}

void Mixer::Stop(int slot) {
  state_->IfLoaded(slot, [](Slot& s) {
    s.playing = false;
    s.voice->Rewind();
  });
}

void Mixer::StopAll() {
  for (int slot = FirstSlot; slot <= LastSlot; ++slot) Stop(slot);
}

void Mixer::Clear() {
  std::array<std::unique_ptr<Voice>, SlotCount> freed;
  {
    std::scoped_lock guard(state_->lock);
    for (std::size_t i = 0; i < freed.size(); ++i) {
      Slot& slot = state_->slots[i];
      freed[i] = std::move(slot.voice);
      slot = Slot{};
    }
  }
}

bool Mixer::IsLoaded(int slot) const {
  if (!State::InRange(slot)) return false;
  std::scoped_lock guard(state_->lock);
  return state_->At(slot).voice != nullptr;
}

bool Mixer::IsPlaying(int slot) const {
  if (!State::InRange(slot)) return false;
  std::scoped_lock guard(state_->lock);
  const Slot& target = state_->At(slot);
  return target.voice && target.playing;
}

void Mixer::Mix(std::span<float> interleavedStereo) {
  std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
  // A stray half frame at the end stays silent.
  const auto frames = interleavedStereo.first(interleavedStereo.size() / MixChannels * MixChannels);
  {
    std::scoped_lock guard(state_->lock);
    for (Slot& slot : state_->slots) {
      if (!slot.playing || !slot.voice) continue;
      if (!slot.voice->MixInto(frames, Gain(slot.volume))) slot.playing = false;
    }
  }
  for (float& sample : frames) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace vantrell::audio
