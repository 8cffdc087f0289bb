// A level on the headless platform, as the screen chain enters it, with the
// sprites a title entry builds. The script sees the level's own state after
// every shown frame, and may press keys or change the game state for the
// frame's key step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/sprite_builder.h"
#include "levels/engine/groups.h"
#include "levels/engine/level.h"
#include "platform/keys.h"
#include "tests/game/game_fixture.h"
#include "tests/levels/pilot.h"

namespace vantrell::testing {

// Forwards every step to the level's rules and keeps hold of the level.
class ProbedRules final : public LevelRules {
 public:
  explicit ProbedRules(LevelRules& rules) : rules_(rules) {}
  Level* level = nullptr;

  void Enter(Level& entered) override {
    level = &entered;
    rules_.Enter(entered);
  }
  void AtFrameStart(Level& l) override { rules_.AtFrameStart(l); }
  void DrawGroups(Level& l) override { rules_.DrawGroups(l); }
  std::optional<ScreenId> Update(Level& l) override { return rules_.Update(l); }
  void ShotTests(Level& l) override { rules_.ShotTests(l); }
  void Events(Level& l) override { rules_.Events(l); }
  void ShipTests(Level& l) override { rules_.ShipTests(l); }
  void LifeLost(Level& l) override { rules_.LifeLost(l); }

 private:
  LevelRules& rules_;
};

class LevelFixture : public GameFixture {
 protected:
  LevelFixture() {
    BuildSprites(platform);
    state.runtimeReady = 1;
  }

  using Script = std::function<void(Level&, int flip)>;

  // Runs `rules` as level `number` until it hands over; `script` runs after
  // every flip. `stopAtFlip` ends the level with a close request.
  ScreenId Run(int number, LevelRules& rules, Script script, int stopAtFlip = 0) {
    ProbedRules probe(rules);
    pausedAt_ = pausedFor_ = 0;
    OnFlip([&](int flip) {
      if (probe.level != nullptr && script) script(*probe.level, flip);
      if (flip == stopAtFlip) platform.PostEvent(CloseRequestEvent);
    });
    return RunLevel(game, number, probe);
  }

  // As Run, but the script sees only the frames the level draws, not the
  // grey flips of an opening flash; `frame` counts them from 1.
  // `stopAtFrame` ends the level with a close request.
  ScreenId RunFrames(int number, LevelRules& rules, Script script, int stopAtFrame = 0) {
    int frame = 0;
    return Run(number, rules, [&](Level& level, int) {
      if (platform.LastFrame().draws.empty()) return;
      ++frame;
      if (script) script(level, frame);
      if (frame == stopAtFrame) platform.PostEvent(CloseRequestEvent);
    });
  }

  // Holds P in the frame whose clock is `tick`, which pauses the level after
  // that frame's update part, and again `pausedFrames` frames later, which
  // resumes it.
  void PauseAt(const Level& level, int tick, int pausedFrames) {
    if (level.clock == tick && level.running == 1 && pausedAt_ == 0) {
      pausedAt_ = tick;
      platform.Hold(Key::P);
    } else if (pausedAt_ != 0 && ++pausedFor_ == pausedFrames) {
      platform.Hold(Key::P);
    } else {
      platform.Release(Key::P);
    }
  }

  // Flies a level from its entry to its hand-over, with `pilot` at the keys
  // in every frame it draws (not in the grey flips of an opening flash).
  ScreenId FlyWithPilot(ScreenId (*level)(Game&), Pilot& pilot) {
    OnFlip([&](int) {
      if (!platform.LastFrame().draws.empty()) pilot.Fly(platform, platform.LastFrame());
    });
    return level(game);
  }

  // The log entries made while `action` ran.
  template <typename Action>
  std::vector<std::string> Logged(Action action) {
    const std::size_t from = platform.log.size();
    action();
    return LogFrom(from);
  }

 private:
  int pausedAt_ = 0;
  int pausedFor_ = 0;
};

// A value drawn from a RandomRange, both ends included.
inline ::testing::AssertionResult Within(std::int32_t value, Range range) {
  if (value >= range.minimum && value <= range.maximum) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << value << " is not within " << range.minimum << ".." << range.maximum;
}

// A group whose one window gates its drawing, moving and both tests.
inline ::testing::AssertionResult GatedBy(const GroupWindows& windows, Window window) {
  for (const Window& step : {windows.draw, windows.move, windows.shot, windows.ship}) {
    if (step.after != window.after || step.before != window.before) {
      return ::testing::AssertionFailure()
             << "a step is gated by " << step.after << ".." << step.before << ", not "
             << window.after << ".." << window.before;
    }
  }
  return ::testing::AssertionSuccess();
}

// Every entry of `log` that starts with `prefix`.
inline std::vector<std::string> Entries(const std::vector<std::string>& log,
                                        const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& entry : log) {
    if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
  }
  return found;
}

}  // namespace vantrell::testing
