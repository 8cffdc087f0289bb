// Jupiter, the fifth level: asteroid fields, then chains of rocks that wind
// along waves, shot with a TripleShot that grows faster twice.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

class JupiterRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn, moved and tested: the asteroid
  // fields F, the sine chains S, the log-wave chains C and the long chains L.
  enum Label {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    S1,
    S2,
    C1,
    C2,
    C3,
    C4,
    C5,
    C6,
    C7,
    C8,
    C9,
    C10,
    C11,
    C12,
    C13,
    L1,
    L2,
    L3,
    L4,
    L5,
    L6,
    L7,
    GroupCount
  };

  JupiterRules();

  void Enter(Level& level) override;
  void Update(Level& level) override;
  void Events(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }
};

}  // namespace vantrell
