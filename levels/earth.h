// Earth, the third level: groups that a schedule of start ticks places on
// the right, each with four windows of its own counted from its tick, junk on
// logarithmic paths, a barrage of laser bolts, and the TripleShot throughout.
#pragma once

#include <array>
#include <cstdint>

#include "levels/engine/groups.h"

namespace vantrell {

class EarthRules final : public LevelRules {
 public:
  EarthRules();
  EarthRules(const EarthRules&) = delete;  // the groups hold a pointer to formationSpeed
  EarthRules& operator=(const EarthRules&) = delete;

  void Enter(Level& level) override;
  void AtFrameStart(Level& level) override;
  void DrawGroups(Level& level) override;
  void Update(Level& level) override;
  void ShotTests(Level& level) override;
  void Events(Level& level) override;
  void ShipTests(Level& level) override;

  // The tick at which `group` is placed and its windows start.
  std::int32_t StartTick(const ObjectGroup& group) const;

  // Fighter columns and swarm; junk on log curves; drifting junk; satellite
  // and fighter columns; the laser barrage; the wing fours; the flags.
  ObjectGroup g1, g2, g3;
  ObjectGroup g5, g6, g7, g8, g9, g10, g11;
  ObjectGroup g12, g13, g14, g25, g15;
  ObjectGroup g16, g17, g18, g19;
  ObjectGroup g20, g21, g22, g23, g24;
  ObjectGroup flags;

  // FormationSpeed: the speed that the columns, the swarm and the log junk
  // share.
  std::int32_t formationSpeed = 2;

  // The EventSchedule, one start tick per scheduled group, in placing order.
  static constexpr int ScheduledGroupCount = 24;
  std::array<std::int32_t, ScheduledGroupCount> schedule{};
};

}  // namespace vantrell
