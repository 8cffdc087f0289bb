/*
 * Drives the game's mixer with the calls the game makes and appends its output to one growing Mix.
 * Time moves on only in MixUntil, so a call made between two MixUntil calls sounds from the sample
 * where the first one stopped.
 */
#include "tools/mix_check/scene.h"

#include <algorithm>
#include <cmath>

namespace vantrell::mixcheck {

// Rounds to the nearest frame.
std::size_t FrameAt(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * audio::MixRate));
}

void Scene::MixUntil(double seconds) {
  const std::size_t from = mix_.samples.size();
  const std::size_t to = FrameAt(seconds) * audio::MixChannels;
  // A time already mixed adds nothing; the scene never goes back.
  if (to <= from) return;
  if (to > mix_.samples.capacity()) {
    // Grows to at least double the room, so many small steps do not move the buffer each time.
    mix_.samples.reserve(std::max(to, 2 * mix_.samples.capacity()));
  }
  mix_.samples.resize(to);
  mixer_.Mix(std::span<float>(mix_.samples).subspan(from));
}

void Scene::MixWhilePlaying(SoundId slot) {
  // The mix can run up to a quarter second past the slot's end.
  constexpr double StepSeconds = 0.25;
  while (mixer_.IsPlaying(slot)) MixUntil(mix_.Seconds() + StepSeconds);
}

void Scene::PlayEffect(SoundId slot, SoundId clipOf, int volume) {
  // The clip is loaded afresh on every play, restarts included.
  mixer_.LoadWav(slot, SoundPlan(clipOf).clip.Bytes());
  mixer_.SetVolume(slot, volume);
  mixer_.Play(slot);
}

void Scene::StartMusic(SoundId slot, int volume) {
  mixer_.LoadOgg(slot, SoundPlan(slot).clip.Bytes());
  mixer_.SetVolume(slot, volume);
  mixer_.Play(slot);
}

void Scene::Stop(SoundId slot) {
  mixer_.Stop(slot);
}

}  // namespace vantrell::mixcheck
