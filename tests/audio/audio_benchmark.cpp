// What the sound service costs: opening a long track on the game thread, and
// one block of the mix on the audio thread with several slots sounding.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/mixer.h"
#include "tests/audio/ogg_tracks.h"
#include "tests/audio/wav_images.h"

namespace vantrell::audio {
namespace {

using namespace testing;

constexpr int TrackRate = 44100;
constexpr double LongTrackSeconds = 360.0;
constexpr std::size_t BlockFrames = 1024;

// Encoded once, the first time a benchmark asks for it.
const Bytes& LongStereoTrack() {
  static const Bytes track =
      EncodeOggVorbis(SyntheticSignal(2, TrackRate, LongTrackSeconds), 2, TrackRate);
  return track;
}

const Bytes& ShortStereoTrack() {
  static const Bytes track = EncodeOggVorbis(SyntheticSignal(2, TrackRate, 20.0), 2, TrackRate);
  return track;
}

Bytes StereoClip(int frames) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(i * 37 % 20000);
  return WavImage({PcmTag, 2, 44100, 16}, Pcm16Bytes(pcm));
}

void LoadLongOgg(benchmark::State& state) {
  const Bytes& track = LongStereoTrack();
  Mixer mixer;
  for (auto _ : state) {
    mixer.LoadOgg(4, track);
    benchmark::DoNotOptimize(mixer.IsLoaded(4));
  }
  state.counters["image_MiB"] = static_cast<double>(track.size()) / (1 << 20);
}
BENCHMARK(LoadLongOgg)->Unit(benchmark::kMicrosecond);

// Play on a track already under way: the seek back to its first sample.
void RestartLongOggMidway(benchmark::State& state) {
  const Bytes& track = LongStereoTrack();
  Mixer mixer;
  mixer.LoadOgg(4, track);
  std::vector<float> block(BlockFrames * MixChannels);
  for (auto _ : state) {
    state.PauseTiming();
    mixer.Play(4);
    for (int i = 0; i < 3; ++i) mixer.Mix(block);
    state.ResumeTiming();
    mixer.Play(4);
  }
}
BENCHMARK(RestartLongOggMidway)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void LoadWavClip(benchmark::State& state) {
  const Bytes clip = StereoClip(static_cast<int>(8.87 * 44100));
  Mixer mixer;
  for (auto _ : state) mixer.LoadWav(6, clip);
}
BENCHMARK(LoadWavClip)->Unit(benchmark::kMicrosecond);

// Two tracks and four clips at once: more than the game ever plays together.
void MixBlock(benchmark::State& state) {
  const Bytes clip = StereoClip(5 * 44100);
  Mixer mixer;
  constexpr int TrackSlots[] = {4, 14};
  constexpr int ClipSlots[] = {1, 2, 5, 23};
  for (int slot : TrackSlots) mixer.LoadOgg(slot, ShortStereoTrack());
  for (int slot : ClipSlots) mixer.LoadWav(slot, clip);
  std::vector<float> block(BlockFrames * MixChannels);
  for (auto _ : state) {
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
      if (mixer.IsLoaded(slot) && !mixer.IsPlaying(slot)) mixer.Play(slot);
    }
    mixer.Mix(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(BlockFrames) / TrackRate,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(MixBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrell::audio

BENCHMARK_MAIN();
