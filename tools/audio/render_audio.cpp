// Renders the game's effects and music tracks to files a person can play.
//
//   render_audio NAME OUTPUT      one clip, e.g. render_audio LevelTrack3 /tmp/x.ogg
//   render_audio --all FOLDER     every clip, as FOLDER/NAME.wav or FOLDER/NAME.ogg
//   render_audio --list           the clip names and, for tracks, their tempo
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/audio/clips.h"
#include "tools/audio/music.h"

namespace {

using namespace vantrell::audiotool;

// Exit code for malformed arguments or an unknown clip name, kept apart from 1, which means a
// render failed.
constexpr int UsageError = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: render_audio NAME OUTPUT\n"
               "       render_audio --all FOLDER\n"
               "       render_audio --list\n");
  return UsageError;
}

int List() {
  // Each clip prints as NAME.EXTENSION. The inner scan appends a tempo only when a track score
  // shares the clip's name, so effects print the bare name.
  for (std::string_view name : ClipNames()) {
    std::printf("%.*s.%.*s", static_cast<int>(name.size()), name.data(),
                static_cast<int>(ClipExtension(name).size()), ClipExtension(name).data());
    for (const TrackScore& score : Tracks()) {
      if (score.name == name) std::printf("  %.1f bpm", FittedTempo(score));
    }
    std::printf("\n");
  }
  return 0;
}

int RenderOne(std::string_view name, const std::filesystem::path& output) {
  // Unknown names are rejected before any rendering or file writing starts.
  if (!IsClip(name)) {
    std::fprintf(stderr, "render_audio: no clip is called %.*s\n", static_cast<int>(name.size()),
                 name.data());
    return UsageError;
  }
  std::string error;
  if (!RenderClipToFile(name, output, error)) {
    std::fprintf(stderr, "render_audio: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// The long tracks go first so that the workers finish together.
int RenderAll(const std::filesystem::path& folder) {
  // A failure to create the folder is not reported here; it surfaces per clip when
  // RenderClipToFile cannot write its file.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::vector<std::string_view> names = ClipNames();
  // stable_partition keeps the listed order within the ogg group and within the rest.
  std::stable_partition(names.begin(), names.end(),
                        [](std::string_view n) { return ClipExtension(n) == "ogg"; });
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex printing;
  auto work = [&] {
    // Each worker claims the next index with an atomic post-increment, so every clip is rendered
    // exactly once. A worker stops at the first index past the end; the increments it makes past
    // the end are harmless.
    for (std::size_t i = next++; i < names.size(); i = next++) {
      const std::string name(names[i]);
      const std::filesystem::path path = folder / (name + "." + std::string(ClipExtension(name)));
      std::string error;
      const bool ok = RenderClipToFile(name, path, error);
      // The lock covers only reporting, so renders run in parallel while output lines never
      // interleave.
      const std::lock_guard<std::mutex> lock(printing);
      if (ok) {
        std::printf("wrote %s\n", path.string().c_str());
      } else {
        std::fprintf(stderr, "render_audio: %s\n", error.c_str());
        failed = true;
      }
      std::fflush(stdout);
    }
  };
  // hardware_concurrency may report 0; the clamp turns that into one worker and caps the count at
  // six.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--list") return List();
  if (args.size() == 2 && args[0] == "--all") return RenderAll(args[1]);
  // A first argument starting with "--" that is neither recognised form falls through to the usage
  // text.
  if (args.size() == 2 && !args[0].starts_with("--")) return RenderOne(args[0], args[1]);
  return Usage();
}
