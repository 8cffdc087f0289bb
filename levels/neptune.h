// Neptune, the eighth level: walls of capsules and blocks that take many
// hits, cruiser waves on logarithmic paths, rocket swarms on tangent curves,
// and a cloud of stars that thins out.
#pragma once

#include <array>

#include "levels/engine/groups.h"

namespace vantrell {

inline constexpr int NeptuneWaveCount = 7;

class NeptuneRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn, moved and tested: the
  // CapsuleWalls W1 to W16, DriftingBlocks 1, the ShipWave V1, the
  // RocketSwarms M1 and M2, V2 to V5, the BlockWall Q1, DriftingBlocks 2,
  // V6, V7 and the BlockWalls Q2 to Q5.
  enum Label {
    W1,
    W2,
    W3,
    W4,
    W5,
    W6,
    W7,
    W8,
    W9,
    W10,
    W11,
    W12,
    W13,
    W14,
    W15,
    W16,
    DriftingBlocks1,
    V1,
    M1,
    M2,
    V2,
    V3,
    V4,
    V5,
    Q1,
    DriftingBlocks2,
    V6,
    V7,
    Q2,
    Q3,
    Q4,
    Q5,
    GroupCount
  };
  // The waves in the order their centres c1 to c7 are drawn.
  static constexpr std::array<Label, NeptuneWaveCount> ShipWaves = {V1, V2, V3, V4, V5, V6, V7};

  NeptuneRules();

  void Enter(Level& level) override;
  void Update(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }
};

}  // namespace vantrell
