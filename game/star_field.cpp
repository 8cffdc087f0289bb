/*
 * Keeps the three star layers of one screen. Fill scatters the stars across the screen, Draw
 * paints each layer's sprite with the star's brightness as alpha, and Move scrolls the stars left,
 * respawning to the right any star whose x is below 0. Layers and stars are numbered from 1, and
 * Count, not the vector size, decides how many stars are used.
 */
#include "game/star_field.h"

#include <algorithm>

#include "art/sprite_catalogue.h"

namespace vantrell {

namespace {

struct StarLayerLook {
  int sprite;
  int baseSpeed;  // px per frame to the left, before StarBoost
  int minimumBrightness;
};

constexpr std::array<StarLayerLook, StarLayerCount> StarLayers = {{
    {StarBlueSprite, 3, 185},
    {StarRedSprite, 2, 185},
    {StarWhiteSprite, 1, 80},
}};
constexpr int MaximumBrightness = 255;
constexpr int FillMinimumX = 1;
constexpr int FillMaximumX = 800;
// Respawned stars wait right of the visible area, which ends at x 799.
constexpr int RespawnMinimumX = 800;
constexpr int RespawnMaximumX = 1005;
constexpr int MinimumY = 1;
constexpr int MaximumY = 590;

}  // namespace

StarField::StarField(std::array<int, StarLayerCount> counts, int boost, int layer3MinBrightness)
    : boost(boost), counts_(counts), layer3MinBrightness_(layer3MinBrightness) {
  for (int layer = 1; layer <= StarLayerCount; ++layer) {
    // A negative count gives an empty layer; Count still returns the negative value, and loops up
    // to it then run zero times.
    stars_[layer - 1].resize(static_cast<std::size_t>(std::max(counts[layer - 1], 0)));
  }
}

void StarField::Place(Platform& platform, int layer, Star& star, int minimumX, int maximumX) {
  const int minimumBrightness =
      layer == StarLayerCount ? layer3MinBrightness_ : StarLayers[layer - 1].minimumBrightness;
  star.x = platform.RandomRange(minimumX, maximumX);
  star.y = platform.RandomRange(MinimumY, MaximumY);
  star.brightness = platform.RandomRange(minimumBrightness, MaximumBrightness);
}

void StarField::Fill(Platform& platform) {
  for (int layer = 1; layer <= StarLayerCount; ++layer) {
    for (int i = 1; i <= Count(layer); ++i) {
      Place(platform, layer, At(layer, i), FillMinimumX, FillMaximumX);
    }
  }
}

void StarField::Draw(Platform& platform) const {
  for (int layer = 1; layer <= StarLayerCount; ++layer) {
    const int sprite = StarLayers[layer - 1].sprite;
    for (int i = 1; i <= Count(layer); ++i) {
      const Star& star = At(layer, i);
      platform.SpriteDrawAlpha(sprite, star.x, star.y, star.brightness);
    }
  }
}

void StarField::Move(Platform& platform) {
  for (int layer = 1; layer <= StarLayerCount; ++layer) {
    const int speed = StarLayers[layer - 1].baseSpeed + boost;
    for (int i = 1; i <= Count(layer); ++i) {
      Star& star = At(layer, i);
      // A respawn replaces the move for that frame. Example: layer 1 with boost 2 moves 5 px, so a
      // star at x 3 goes to -2 and is placed between 800 and 1005 on the next move.
      if (star.x < 0) {
        Place(platform, layer, star, RespawnMinimumX, RespawnMaximumX);
      } else {
        star.x -= speed;
      }
    }
  }
}

void StarField::SetCount(int layer, int count) {
  count = std::max(count, 0);
  std::vector<Star>& stars = stars_[layer - 1];
  // The vector only grows. Lowering the count keeps the dropped stars, and raising it again brings
  // them back where they were.
  if (static_cast<std::size_t>(count) > stars.size()) {
    stars.resize(static_cast<std::size_t>(count));
  }
  counts_[layer - 1] = count;
}

}  // namespace vantrell
