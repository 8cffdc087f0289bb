// Uranus, the seventh level: armoured enemies and barrels that take two hits.
#pragma once

#include <vector>

#include "levels/engine/groups.h"

namespace vantrell {

class UranusRules final : public LevelRules {
 public:
  UranusRules();

  void Enter(Level& level) override;
  void DrawGroups(Level& level) override;
  std::optional<ScreenId> Update(Level& level) override;
  void ShotTests(Level& level) override;
  void Events(Level& level) override;
  void ShipTests(Level& level) override;

  // Every group in table order, which is the order of drawing, moving and
  // testing: the ScoutGroup, the cruiser columns C1 to C15, the FighterFlock,
  // BarrelGroup 1, the fighter columns D1 to D7, the ShipFlock and
  // BarrelGroup 2.
  std::vector<ObjectGroup> groups;

  ObjectGroup& scouts() { return groups[0]; }
  ObjectGroup& cruiserColumn(int k) { return groups[static_cast<std::size_t>(k)]; }
  ObjectGroup& fighterFlock() { return groups[16]; }
  ObjectGroup& barrels(int n) { return groups[n == 1 ? 17 : 26]; }
  ObjectGroup& fighterColumn(int k) { return groups[static_cast<std::size_t>(17 + k)]; }
  ObjectGroup& shipFlock() { return groups[25]; }
};

}  // namespace vantrell
