// Mars, the fourth level: a run without a weapon through a tunnel of pipes.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

class MarsRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn and moved: the pipe walls R, the
  // sliding pipes G, the fighter wave W and the fighter line Y.
  enum Label {
    R1,
    R2,
    R3,
    R4,
    R5,
    R6,
    G1,
    G2,
    G3,
    R7,
    R8,
    R9,
    R10,
    W,
    G4,
    R11,
    R12,
    R13,
    R14,
    R15,
    R16,
    R17,
    R18,
    Y,
    GroupCount
  };

  MarsRules();

  void Enter(Level& level) override;
  void Update(Level& level) override;
  void Events(Level& level) override;
  void ShipTests(Level& level) override;
  void LifeLost(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }
};

}  // namespace vantrell
