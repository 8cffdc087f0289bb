// A level on the headless platform, as the screen chain enters it, with the
// sprites a title entry builds. The script sees the level's own state after
// every shown frame, and may press keys or change the game state for the
// frame's key step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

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
  void Update(Level& l) override { rules_.Update(l); }
  void ShotTests(Level& l) override { rules_.ShotTests(l); }
  void Events(Level& l) override { rules_.Events(l); }
  void ShipTests(Level& l) override { rules_.ShipTests(l); }
  void LifeLost(Level& l) override { rules_.LifeLost(l); }

 private:
  LevelRules& rules_;
};

// How far member i steps left in one moving frame.
inline std::int32_t StepLeft(const ObjectGroup& group, int i) {
  switch (group.spec.step.kind) {
    case StepKind::Constant:
      return group.spec.step.speed;
    case StepKind::MemberSpeed:
      return group.speed[i];
    default:
      return 0;
  }
}

class LevelFixture : public GameFixture {
 protected:
  // Where a shot test puts a member and the stopped slot that waits on it.
  static constexpr std::int32_t HitPlaceX = 400;
  static constexpr std::int32_t HitPlaceY = 200;
  static constexpr std::int32_t ParkedX = 807;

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

  // Holds a stopped slot 1 on member 1 of `group` in every frame from
  // `tick` on, with the member where it will stand after that frame's move
  // (at x 400, at its path's height there or else at y 200), and reports how
  // many hits it took in `frames` frames.
  int HitsTaken(int number, LevelRules& rules, ObjectGroup& group, std::int32_t tick,
                int frames = 30) {
    int hits = 0;
    RunFrames(
        number, rules,
        [&](Level& level, int frame) {
          if (frame == 1) level.clock = tick;
          if (frame > 1 && level.weapon.slots[1].x == ParkedX) ++hits;
          const Path& path = group.PathOf(1);
          const std::int32_t y =
              path.kind == PathKind::None ? HitPlaceY : PathY(path, HitPlaceX, 1, group.base[1]);
          group.x[1] = HitPlaceX + StepLeft(group, 1);
          group.y[1] = y;
          level.weapon.slots[1] = {HitPlaceX + 10, y + 10, 0};
        },
        frames);
    return hits;
  }

  // What a game carries from one level into the next.
  struct Carried {
    std::int32_t score;
    std::int8_t lives;
    std::int8_t bonusLivesGiven;
    std::int32_t journeyProgress;
  };
  // Flies `level` with a pilot from what the level before left, and checks
  // that it hands over to `next` at `checkpoint`, with a life left, more
  // points and the level's title prefix in the window.
  void ExpectPilotFlies(ScreenId (*level)(Game&), const Carried& carried, ScreenId next,
                        std::int32_t checkpoint, std::u16string_view titlePrefix) {
    state.score = carried.score;
    state.lives = carried.lives;
    state.bonusLivesGiven = carried.bonusLivesGiven;
    state.journeyProgress = carried.journeyProgress;
    Pilot pilot;
    EXPECT_EQ(FlyWithPilot(level, pilot), next);
    EXPECT_EQ(state.journeyProgress, checkpoint);
    EXPECT_GE(state.lives, 1);
    EXPECT_GT(state.score, carried.score);
    EXPECT_EQ(platform.Title().substr(0, titlePrefix.size()), titlePrefix);
  }

  // Runs level `number` with music on and reports, by tick, the last volume
  // each frame set on the sound slot `slot`; `jumps` moves the clock on the
  // way, from one tick to another. `next` is the level's hand-over.
  std::map<std::int32_t, int> TrackVolumes(
      int number, LevelRules& rules, int slot,
      std::initializer_list<std::pair<std::int32_t, std::int32_t>> jumps, ScreenId& next) {
    state.musicEnabled = 1;
    const std::string prefix = "SoundSetVolume " + std::to_string(slot) + " ";
    std::map<std::int32_t, int> volumes;
    std::size_t logFrom = platform.log.size();
    next = RunFrames(number, rules, [&](Level& level, int) {
      for (std::size_t k = logFrom; k < platform.log.size(); ++k) {
        const std::string& entry = platform.log[k];
        if (entry.rfind(prefix, 0) == 0)
          volumes[level.clock - 1] = std::stoi(entry.substr(prefix.size()));
      }
      logFrom = platform.log.size();
      for (const auto& [from, to] : jumps) {
        if (level.clock == from) level.clock = to;
      }
    });
    return volumes;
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

// Puts the ship far below the screen, where nothing flies, so that no
// contact costs a point while a test counts them.
inline void ShipOutOfReach(Level& level) {
  level.ship.x = 0;
  level.ship.y = 1000;
}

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

// The draws of one frame whose sprite is any of `sprites`, in drawing order.
inline std::vector<HeadlessPlatform::Draw> DrawsOfAny(const HeadlessPlatform::Frame& frame,
                                                      std::initializer_list<int> sprites) {
  std::vector<HeadlessPlatform::Draw> found;
  for (const auto& draw : frame.draws) {
    if (std::find(sprites.begin(), sprites.end(), draw.sprite) != sprites.end())
      found.push_back(draw);
  }
  return found;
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
