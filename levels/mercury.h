// Mercury, the first level and the start of every game.
#pragma once

#include "levels/engine/groups.h"

namespace vantrell {

class MercuryRules final : public LevelRules {
 public:
  MercuryRules();

  void Enter(Level& level) override;
  void DrawGroups(Level& level) override;
  void Update(Level& level) override;
  void ShotTests(Level& level) override;
  void Events(Level& level) override;
  void ShipTests(Level& level) override;

  // Fighters A, wave B, white fighters C, wave D, and the RockField.
  ObjectGroup a, b, c, d, rocks;
};

}  // namespace vantrell
