// The game-over and table screens on the headless platform, frame by frame.
#pragma once

#include <map>
#include <vector>

#include "art/sprite_catalogue.h"
#include "tests/game/game_fixture.h"

namespace vantrell::testing {

// The sprites the title would have built, at their sizes.
inline void CreateSprites(HeadlessPlatform& platform) {
  for (const SpriteInfo& sprite : SpriteCatalogue) {
    platform.SpriteCreate(sprite.id, sprite.width, sprite.height);
  }
}

class ScoresFixture : public GameFixture {
 protected:
  ScoresFixture() { CreateSprites(platform); }

  // Keys held for the key step of drawn frame n, counted from 1; a key held
  // over several frames is listed in each.
  std::map<int, std::vector<int>> keysAtFrame;
  void HoldFor(int key, int from, int to) {
    for (int frame = from; frame <= to; ++frame) keysAtFrame[frame].push_back(key);
  }
  // The window is closed after drawn frame n; 0 = never.
  int closeAtFrame = 0;
  // Called after every drawn frame with its number and what it showed.
  std::function<void(int, const HeadlessPlatform::Frame&)> look;

  // Every drawn frame, and the greys of the flashes, which draw nothing.
  std::vector<HeadlessPlatform::Frame> frames;
  std::vector<int> flashGreys;
  bool keepFrames = true;

  ScreenId Run(ScreenFunction screen) {
    platform.onFlip = [this](HeadlessPlatform& p, const HeadlessPlatform::Frame& frame) {
      if (frame.draws.empty()) {
        flashGreys.push_back(ColourRed(frame.clear));
        return;
      }
      ++drawnFrames;
      if (keepFrames) frames.push_back(frame);
      if (look) look(drawnFrames, frame);
      p.ReleaseAll();
      if (auto keys = keysAtFrame.find(drawnFrames); keys != keysAtFrame.end()) {
        for (int key : keys->second) p.Hold(key);
      }
      if (drawnFrames == closeAtFrame) p.PostEvent(CloseRequestEvent);
      if (drawnFrames > RunawayFrames) {
        ADD_FAILURE() << "the screen ran away";
        p.PostEvent(CloseRequestEvent);
      }
    };
    return screen(game);
  }
  int drawnFrames = 0;
  static constexpr int RunawayFrames = 40000;

  const HeadlessPlatform::Frame& Frame(int n) const {
    return frames.at(static_cast<std::size_t>(n - 1));
  }
};

// The draws of a frame with sprites in [first, last].
inline std::vector<HeadlessPlatform::Draw> DrawsBetween(const HeadlessPlatform::Frame& frame,
                                                        int first, int last) {
  std::vector<HeadlessPlatform::Draw> found;
  for (const auto& draw : frame.draws) {
    if (draw.sprite >= first && draw.sprite <= last) found.push_back(draw);
  }
  return found;
}

}  // namespace vantrell::testing
