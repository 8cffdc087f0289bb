// What the game-over screens and the table screen share: the same star
// field, pictures placed at fixed points, and a fade-in of everything but the
// stars.
#pragma once

#include <array>

#include "game/star_field.h"
#include "platform/platform.h"

namespace vantrell {

inline constexpr std::array<int, StarLayerCount> ScoreScreenStarCounts = {18, 43, 112};
inline constexpr int ScoreScreenStarBoost = 1;
inline constexpr int ScoreScreenLayer3MinBrightness = 80;

inline StarField ScoreScreenStars() {
  return StarField(ScoreScreenStarCounts, ScoreScreenStarBoost, ScoreScreenLayer3MinBrightness);
}

struct PlacedSprite {
  int sprite;
  int x;
  int y;
};

inline void DrawFaded(Platform& platform, const PlacedSprite& item, int alpha) {
  platform.SpriteDrawAlpha(item.sprite, item.x, item.y, alpha);
}

// One frame more of a fade that starts at 0 and stays at full once there.
inline int FadedFurther(int fade) {
  constexpr int FullyFaded = 255;
  return fade < FullyFaded ? fade + 1 : FullyFaded;
}

}  // namespace vantrell
