// A level's own set-up run on a seeded platform, beside a second source
// with the same seed from which a test draws the values again in the order
// the level's tables give them: where a member holds the value drawn in the
// same place, the level drew the same ranges in the same order.
#pragma once

#include "levels/engine/level.h"
#include "platform/headless/headless_platform.h"

namespace vantrell::testing {

class EntryDraws {
 public:
  explicit EntryDraws(int number) : level_(game_, LevelColumn(number)) {}

  // Runs the level's set-up.
  void Enter(LevelRules& rules) { rules.Enter(level_); }
  // The value the next draw from `range` gives, in the written order.
  int Next(Range range) { return replay_.RandomRange(range.minimum, range.maximum); }
  // True when the level drew exactly as many values as the test did.
  bool DrewNoMore() {
    constexpr int Wide = 1 << 30;
    return drawn_.RandomRange(0, Wide) == replay_.RandomRange(0, Wide);
  }

 private:
  static constexpr std::uint32_t Seed = 4242;
  HeadlessPlatform drawn_{Seed};
  HeadlessPlatform replay_{Seed};
  GameState state_{};
  ScreenTable screens_;
  Game game_{drawn_, state_, screens_};
  Level level_;
};

}  // namespace vantrell::testing
