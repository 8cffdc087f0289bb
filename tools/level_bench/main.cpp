// Times one level frame (the update, the tests and the draw calls, without
// the wait for the display) over the busiest stretch of each level, on the
// headless back end or through the SDL back end; or, with `share`, runs the
// two stretches a player sits through longest as the game plays them (music
// on, the display's pace) and reports the process's share of one core and
// its peak memory over each:
//   level_bench headless | sdl | share
// The SDL runs need a display; `make bench` gives them a private Xvfb with
// SDL's software renderer.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "art/sprite_builder.h"
#include "game/screen_chain.h"
#include "levels/levels.h"
#include "platform/forwarding_platform.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace vantrell {
namespace {

// The stretch of each level with the most on the screen, by level clock.
struct Stretch {
  int level;
  const char* name;
  ScreenFunction screen;
  std::int32_t from;
  std::int32_t to;
};
// Neptune's layer of up to 860 stars, from its fullest to its last star.
constexpr Stretch NeptuneStarCloud = {8, "Neptune", LevelNeptune, 50, 750};
// Pluto: the whole fortress with every bolt.
constexpr Stretch PlutoFortress = {9, "Pluto", LevelPluto, 3706, 4306};

constexpr Stretch Stretches[] = {
    {1, "Mercury", LevelMercury, 7000, 7600},
    {2, "Venus", LevelVenus, 3000, 3400},
    {3, "Earth", LevelEarth, 4505, 5055},
    {4, "Mars", LevelMars, 2550, 3000},
    {5, "Jupiter", LevelJupiter, 5200, 5600},
    {6, "Saturn", LevelSaturn, 3300, 3900},
    // Uranus: both flocks, both barrel groups and the fighter columns at once.
    {7, "Uranus", LevelUranus, 6500, 7100},
    // Neptune: four cruiser waves, both rocket swarms and the first drifting blocks.
    {8, "Neptune", LevelNeptune, 3600, 4200},
    NeptuneStarCloud,
    // Pluto: the three asteroid fields.
    {9, "Pluto", LevelPluto, 1000, 1600},
    PlutoFortress,
};
constexpr Stretch SharedStretches[] = {NeptuneStarCloud, PlutoFortress};

enum class Mode { FrameTime, Share };

double Microseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The peak resident memory of this process, in kB, as the kernel keeps it.
long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Starts the peak over from what is resident now.
void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The whole process over a stretch: every thread (the mixer's too) against
// the time the stretch took to show.
struct ProcessMark {
  double cpu = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
  double wall = Microseconds(CLOCK_MONOTONIC);
};

// Adds up the CPU time from the end of one flip to the end of the next (the
// frame's work and its present) over the stretch, keeps
// the ship alive so the level runs to the end of the stretch, and closes the
// window after it. Frames before the stretch are not shown, so they go by
// without waiting for the display.
class TimedPlatform final : public ForwardingPlatform {
 public:
  TimedPlatform(Platform& inner, GameState& state, const Stretch& stretch)
      : ForwardingPlatform(inner), state_(state), stretch_(stretch) {}

  void ScreenFlip() override {
    const std::int32_t clock = state_.journeyProgress + 1;  // of the frame just drawn
    if (clock >= stretch_.from) inner.ScreenFlip();
    const double now = Microseconds(CLOCK_THREAD_CPUTIME_ID);
    if (clock > stretch_.from && clock <= stretch_.to) {
      total_ += now - lastFlipEnd_;
      ++frames_;
    }
    lastFlipEnd_ = now;
    if (clock == stretch_.from) {
      ResetPeakResident();
      start_ = ProcessMark{};
    }
    if (clock == stretch_.to) end_ = ProcessMark{};
    state_.shipEnergy = FullShipEnergy;
    state_.lives = 5;
    done_ = clock > stretch_.to;
  }
  int WindowEventPoll() override {
    if (done_) return CloseRequestEvent;
    return inner.WindowEventPoll();
  }

  double MicrosecondsPerFrame() const { return frames_ > 0 ? total_ / frames_ : 0.0; }
  double ShareOfOneCore() const { return (end_.cpu - start_.cpu) / (end_.wall - start_.wall); }

 private:
  GameState& state_;
  const Stretch& stretch_;
  double lastFlipEnd_ = 0;
  double total_ = 0;
  int frames_ = 0;
  bool done_ = false;
  ProcessMark start_;
  ProcessMark end_;
};

// Starts what the title starts before a game, then runs the level.
void RunStretch(TimedPlatform& timed, GameState& state, const Stretch& stretch) {
  Game game{timed, state, GameScreens()};
  timed.WindowOpen(0, u" Vantrell", 800, 600, std::nullopt);
  timed.ScreenInit();
  timed.KeyboardInit();
  timed.SoundInit();
  timed.SoundOggDecoderEnable();
  timed.ScreenOpenInWindow(timed.WindowHandle(0), 0, 0, 800, 600);
  BuildSprites(timed);
  stretch.screen(game);
  ShutDownRuntime(timed);
}

GameState StateAtEntry(Mode mode) {
  GameState state{};
  SetStartValues(state);
  // The mixer runs on its own thread: the frame time leaves the music out,
  // the share takes it in.
  state.musicEnabled = mode == Mode::Share ? 1 : 0;
  state.runtimeReady = 1;
  state.lives = 5;
  return state;
}

void ReportFrameTime(Platform& backEnd, const Stretch& stretch) {
  GameState state = StateAtEntry(Mode::FrameTime);
  TimedPlatform timed(backEnd, state, stretch);
  RunStretch(timed, state, stretch);
  std::printf("  level %d %-8s ticks %5d-%-5d %8.1f us\n", stretch.level, stretch.name,
              stretch.from, stretch.to, timed.MicrosecondsPerFrame());
}

void ReportShare(Platform& backEnd, const Stretch& stretch) {
  GameState state = StateAtEntry(Mode::Share);
  TimedPlatform timed(backEnd, state, stretch);
  RunStretch(timed, state, stretch);
  std::printf("  level %d %-8s ticks %5d-%-5d %5.1f %% of one core, peak %ld MB resident\n",
              stretch.level, stretch.name, stretch.from, stretch.to, 100 * timed.ShareOfOneCore(),
              PeakResidentKilobytes() / 1024);
}

std::unique_ptr<Platform> BackEnd(const std::string& name) {
  if (name == "headless") return std::make_unique<HeadlessPlatform>();
  return std::make_unique<SdlPlatform>();
}

}  // namespace
}  // namespace vantrell

int main(int argc, char** argv) {
  using namespace vantrell;
  const std::string mode = argc > 1 ? argv[1] : "headless";
  if (mode == "share") {
    std::printf("The game's process as a level plays, SDL back end at the display's pace:\n");
    for (const Stretch& stretch : SharedStretches) {
      auto platform = BackEnd("sdl");
      ReportShare(*platform, stretch);
    }
    return 0;
  }
  if (mode != "headless" && mode != "sdl") {
    std::fprintf(stderr, "usage: %s headless|sdl|share\n", argv[0]);
    return 2;
  }
  std::printf("CPU time of one level frame, %s back end:\n", mode.c_str());
  for (const Stretch& stretch : Stretches) {
    auto platform = BackEnd(mode);
    ReportFrameTime(*platform, stretch);
  }
  return 0;
}
