// Earth, the third level: groups that a schedule of start ticks places on
// the right, each with four windows of its own counted from its tick, junk on
// logarithmic paths, a barrage of laser bolts, and the TripleShot throughout.
#pragma once

#include <array>
#include <cstdint>

#include "levels/engine/groups.h"

namespace vantrell {

class EarthRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn and moved, which is also the
  // order in which the schedule places them: the fighter columns G1 and G2
  // and the swarm G3; the junk on log curves G5 to G11; the drifting junk
  // G12 to G14, G25 and G15; the satellite and fighter columns G16 to G18;
  // the laser barrage G19; the wing fours G20 to G24; the flags last.
  enum Label {
    G1,
    G2,
    G3,
    G5,
    G6,
    G7,
    G8,
    G9,
    G10,
    G11,
    G12,
    G13,
    G14,
    G25,
    G15,
    G16,
    G17,
    G18,
    G19,
    G20,
    G21,
    G22,
    G23,
    G24,
    Flags,
    GroupCount
  };

  EarthRules();
  EarthRules(const EarthRules&) = delete;  // the groups hold a pointer to formationSpeed
  EarthRules& operator=(const EarthRules&) = delete;

  void Enter(Level& level) override;
  void AtFrameStart(Level& level) override;
  void ShotTests(Level& level) override;
  void Events(Level& level) override;
  void ShipTests(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }

  // The tick at which the group is placed and its windows start.
  std::int32_t StartTick(Label label) const { return schedule[static_cast<std::size_t>(label)]; }

  // FormationSpeed: the speed that the columns, the swarm and the log junk
  // share.
  std::int32_t formationSpeed = 2;

  // The EventSchedule, one start tick per group, drawn at entry; the flags,
  // which no tick places, count their window from a fixed one.
  std::array<std::int32_t, GroupCount> schedule{};
};

}  // namespace vantrell
