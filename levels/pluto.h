// Pluto, the ninth and last level: asteroid fields, a warning, and a
// fortress with turrets and cores.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

inline constexpr int PlutoTurretCount = 14;

// Its groups in table order, which is the order of drawing, moving and
// testing: the AsteroidFields R1 to R3, the Fortress groups F1 to F6 (F4 the
// TurretBlocks, F6 the FortressCores) and the TurretBolt groups T1 to T14,
// turret k firing Tk. The bolts cannot be shot, so the shot tests pass over
// them.
class PlutoRules final : public GroupTableRules {
 public:
  PlutoRules();

  void Enter(Level& level) override;
  void DrawGroups(Level& level) override;
  void Update(Level& level) override;
  void Events(Level& level) override;

  ObjectGroup& asteroidField(int n) { return groups[static_cast<std::size_t>(n - 1)]; }
  ObjectGroup& fortress(int n) { return groups[static_cast<std::size_t>(2 + n)]; }
  ObjectGroup& turrets() { return fortress(4); }
  ObjectGroup& cores() { return fortress(6); }
  ObjectGroup& bolts(int k) { return groups[static_cast<std::size_t>(8 + k)]; }
};

}  // namespace vantrell
