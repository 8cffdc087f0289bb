// Uranus, the seventh level: armoured enemies and barrels that take two hits.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

// Its groups in table order, which is the order of drawing, moving and
// testing: the ScoutGroup, the cruiser columns C1 to C15, the FighterFlock,
// BarrelGroup 1, the fighter columns D1 to D7, the ShipFlock and
// BarrelGroup 2. A group's intact members are shot-tested before its damaged
// ones, so that one member can be damaged and wrecked by two slots in one
// frame.
class UranusRules final : public GroupTableRules {
 public:
  UranusRules();

  void Enter(Level& level) override;
  void Update(Level& level) override;
  void Events(Level& level) override;

  ObjectGroup& scouts() { return groups[0]; }
  ObjectGroup& cruiserColumn(int k) { return groups[static_cast<std::size_t>(k)]; }
  ObjectGroup& fighterFlock() { return groups[16]; }
  ObjectGroup& barrels(int n) { return groups[n == 1 ? 17 : 26]; }
  ObjectGroup& fighterColumn(int k) { return groups[static_cast<std::size_t>(17 + k)]; }
  ObjectGroup& shipFlock() { return groups[25]; }
};

}  // namespace vantrell
