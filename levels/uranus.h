// Uranus, the seventh level: armoured enemies and barrels that take two hits.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

// A group's intact members are shot-tested before its damaged ones, so that
// one member can be damaged and wrecked by two slots in one frame.
class UranusRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn, moved and tested: the
  // ScoutGroup, the cruiser columns C, the FighterFlock, BarrelGroup 1, the
  // fighter columns D, the ShipFlock and BarrelGroup 2.
  enum Label {
    ScoutGroup,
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
    C14,
    C15,
    FighterFlock,
    BarrelGroup1,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    ShipFlock,
    BarrelGroup2,
    GroupCount
  };

  UranusRules();

  void Enter(Level& level) override;
  void Update(Level& level) override;
  void Events(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }
};

}  // namespace vantrell
