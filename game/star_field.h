// The three layers of stars behind every screen. Each screen keeps its own
// field, with its own star counts and StarBoost.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace vantrell {

inline constexpr int StarLayerCount = 3;

struct Star {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t brightness = 0;  // the alpha it is drawn with
};

class StarField {
 public:
  // Star counts of layers 1, 2, 3, and the darkest star of layer 3 (the
  // title keeps all its stars bright).
  StarField(std::array<int, StarLayerCount> counts, int boost, int layer3MinBrightness);

  // Every star of every layer at a random place and brightness.
  void Fill(Platform& platform);
  // The first drawing of a frame, so that everything else lies over the stars.
  void Draw(Platform& platform) const;
  // After the frame is shown: left by the layer's speed plus StarBoost; a
  // star that has gone past the left edge comes back in from the right.
  void Move(Platform& platform);

  // A raised count brings in stars at (0, 0), dark, that first appear from
  // the right after the next two moves.
  void SetCount(int layer, int count);
  int Count(int layer) const { return counts_[layer - 1]; }
  const Star& At(int layer, int index) const { return stars_[layer - 1][index - 1]; }
  Star& At(int layer, int index) { return stars_[layer - 1][index - 1]; }

  int boost = 0;  // StarBoost

 private:
  void Place(Platform& platform, int layer, Star& star, int minimumX, int maximumX);

  std::array<int, StarLayerCount> counts_{};
  std::array<std::vector<Star>, StarLayerCount> stars_;
  int layer3MinBrightness_;
};

}  // namespace vantrell
