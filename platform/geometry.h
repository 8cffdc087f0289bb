// The one overlap rule of the game: two full bounding boxes, edges that only
// touch do not overlap. Computed in 64 bits, so positions as far off as
// -2147483648 neither overflow nor wrap into a hit.
#pragma once

#include <cstdint>

namespace vantrell {

struct Box {
  std::int64_t x, y, width, height;
};

constexpr bool BoxesOverlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace vantrell
