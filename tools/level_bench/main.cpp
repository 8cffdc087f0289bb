// Times one level frame (the update, the tests and the draw calls, without
// the wait for the display) over the busiest stretch of each level, on the
// headless back end or through the SDL back end:
//   level_bench headless | sdl
// The SDL run needs a display; `make bench` gives it a private Xvfb with
// SDL's software renderer.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <memory>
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
    // Pluto: the three asteroid fields, then the whole fortress with every bolt.
    {9, "Pluto", LevelPluto, 1000, 1600},
    {9, "Pluto", LevelPluto, 3706, 4306},
};

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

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
    const double now = ThreadCpuMicroseconds();
    if (clock > stretch_.from && clock <= stretch_.to) {
      total_ += now - lastFlipEnd_;
      ++frames_;
    }
    lastFlipEnd_ = now;
    state_.shipEnergy = FullShipEnergy;
    state_.lives = 5;
    done_ = clock > stretch_.to;
  }
  int WindowEventPoll() override {
    if (done_) return CloseRequestEvent;
    return inner.WindowEventPoll();
  }

  double MicrosecondsPerFrame() const { return frames_ > 0 ? total_ / frames_ : 0.0; }

 private:
  GameState& state_;
  const Stretch& stretch_;
  double lastFlipEnd_ = 0;
  double total_ = 0;
  int frames_ = 0;
  bool done_ = false;
};

double TimeStretch(Platform& backEnd, const Stretch& stretch) {
  GameState state{};
  SetStartValues(state);
  state.musicEnabled = 0;  // the mixer runs on its own thread; this times the game's
  state.runtimeReady = 1;
  state.lives = 5;
  TimedPlatform timed(backEnd, state, stretch);
  Game game{timed, state, GameScreens()};
  timed.WindowOpen(0, u" Vantrell", 800, 600, std::nullopt);
  timed.ScreenOpenInWindow(timed.WindowHandle(0), 0, 0, 800, 600);
  BuildSprites(timed);
  stretch.screen(game);
  return timed.MicrosecondsPerFrame();
}

std::unique_ptr<Platform> BackEnd(const std::string& name) {
  if (name == "headless") return std::make_unique<HeadlessPlatform>();
  return std::make_unique<SdlPlatform>();
}

}  // namespace
}  // namespace vantrell

int main(int argc, char** argv) {
  const std::string backEnd = argc > 1 ? argv[1] : "headless";
  if (backEnd != "headless" && backEnd != "sdl") {
    std::fprintf(stderr, "usage: %s headless|sdl\n", argv[0]);
    return 2;
  }
  std::printf("CPU time of one level frame, %s back end:\n", backEnd.c_str());
  for (const vantrell::Stretch& stretch : vantrell::Stretches) {
    auto platform = vantrell::BackEnd(backEnd);
    const double us = vantrell::TimeStretch(*platform, stretch);
    std::printf("  level %d %-8s ticks %5d-%-5d %8.1f us\n", stretch.level, stretch.name,
                stretch.from, stretch.to, us);
  }
  return 0;
}
