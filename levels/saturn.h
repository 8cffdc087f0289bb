// Saturn, the sixth level: swarms that speed up as the clock runs, walls of
// portholes to shoot a gap through, a drifting field of portholes, and
// quartets and squadrons of fighters on sine paths.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

class SaturnRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn, moved and tested: the fighter
  // swarms A, the porthole groups M, the porthole walls W, the porthole field
  // MF, the wing quartets T and the squadrons Q.
  enum Label {
    A1,
    A2,
    A3,
    M1,
    M2,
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
    MF,
    T1,
    T2,
    T3,
    T4,
    T5,
    Q1,
    Q2,
    Q3,
    Q4,
    Q5,
    GroupCount
  };

  SaturnRules();

  void Enter(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }
};

}  // namespace vantrell
