// A game on the headless platform: the real state and screens, scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screen_chain.h"
#include "platform/headless/headless_platform.h"

namespace vantrell::testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() { SetStartValues(state); }

  HeadlessPlatform platform{12345};
  GameState state{};
  ScreenTable screens = GameScreens();
  Game game{platform, state, screens};

  // Calls `script` after every flip with the number of the flip, counted
  // from this call on. A screen that never leaves is closed, and fails the test.
  void OnFlip(std::function<void(int)> script) {
    platform.flips = 0;
    platform.onFlip = [script](HeadlessPlatform& p, const HeadlessPlatform::Frame&) {
      script(p.flips);
      if (p.flips > RunawayFlips) {
        ADD_FAILURE() << "the screen ran away";
        p.PostEvent(CloseRequestEvent);
      }
    };
  }
  static constexpr int RunawayFlips = 40000;

  // Ends the screen at the given flip with a close request.
  void CloseAtFlip(int flip) {
    auto previous = platform.onFlip;
    platform.onFlip = [previous, flip](HeadlessPlatform& p, const HeadlessPlatform::Frame& f) {
      if (previous) previous(p, f);
      if (p.flips == flip) p.PostEvent(CloseRequestEvent);
    };
  }

  // Log entries from index `from` on.
  std::vector<std::string> LogFrom(std::size_t from) const {
    return {platform.log.begin() + static_cast<std::ptrdiff_t>(from), platform.log.end()};
  }
};

// The draws of one frame with a given sprite.
inline std::vector<HeadlessPlatform::Draw> DrawsOf(const HeadlessPlatform::Frame& frame,
                                                   int sprite) {
  std::vector<HeadlessPlatform::Draw> found;
  for (const auto& draw : frame.draws) {
    if (draw.sprite == sprite) found.push_back(draw);
  }
  return found;
}

}  // namespace vantrell::testing
