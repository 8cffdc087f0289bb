// Placeholder until the real mixer lands: every slot stays empty.
#include "platform/audio/mixer.h"

#include <algorithm>

namespace vantrell::audio {

struct Mixer::State {};

Mixer::Mixer() : state_(std::make_unique<State>()) {}
Mixer::~Mixer() = default;
void Mixer::LoadWav(int, std::span<const std::uint8_t>) {}
void Mixer::LoadOgg(int, std::span<const std::uint8_t>) {}
void Mixer::SetVolume(int, int) {}
void Mixer::Play(int) {}
void Mixer::Stop(int) {}
void Mixer::StopAll() {}
void Mixer::Clear() {}
bool Mixer::IsLoaded(int) const { return false; }
bool Mixer::IsPlaying(int) const { return false; }
void Mixer::Mix(std::span<float> out) { std::fill(out.begin(), out.end(), 0.0f); }

}  // namespace vantrell::audio
