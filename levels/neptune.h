// Neptune, the eighth level: walls of capsules and blocks that take many
// hits, cruiser waves on logarithmic paths, rocket swarms on tangent curves,
// and a cloud of stars that thins out.
#pragma once

#include <array>
#include <cstdint>

#include "levels/engine/groups.h"

namespace vantrell {

inline constexpr int NeptuneWaveCount = 7;

// Its groups in table order, which is the order of drawing, moving and
// testing: the CapsuleWalls W1 to W16, DriftingBlocks 1, V1, the
// RocketSwarms M1 and M2, V2 to V5, the BlockWall Q1, DriftingBlocks 2, V6,
// V7 and the BlockWalls Q2 to Q5.
class NeptuneRules final : public GroupTableRules {
 public:
  NeptuneRules();

  void Enter(Level& level) override;
  void Update(Level& level) override;
  ObjectGroup& capsuleWall(int k) { return groups[static_cast<std::size_t>(k - 1)]; }
  ObjectGroup& driftingBlocks(int n) { return groups[n == 1 ? 16 : 25]; }
  ObjectGroup& rocketSwarm(int n) { return groups[n == 1 ? 18 : 19]; }
  ObjectGroup& shipWave(int k) { return groups[ShipWaveIndex[static_cast<std::size_t>(k - 1)]]; }
  ObjectGroup& blockWall(int k) { return groups[BlockWallIndex[static_cast<std::size_t>(k - 1)]]; }

 private:
  static constexpr std::array<std::size_t, NeptuneWaveCount> ShipWaveIndex = {17, 20, 21, 22,
                                                                              23, 26, 27};
  static constexpr std::array<std::size_t, 5> BlockWallIndex = {24, 28, 29, 30, 31};
};

}  // namespace vantrell
