// Pluto, the ninth and last level: asteroid fields, a warning, and a
// fortress with turrets and cores.
#pragma once

#include <array>

#include "levels/engine/groups.h"

namespace vantrell {

inline constexpr int PlutoTurretCount = 14;

// The bolts cannot be shot, so the shot tests pass over them.
class PlutoRules final : public GroupTableRules {
 public:
  // The groups in the order they are drawn, moved and tested: the
  // AsteroidFields R1 to R3, the Fortress groups F1 to F6 (F4 the
  // TurretBlocks, F6 the FortressCores) and the TurretBolt groups T1 to T14.
  enum Label {
    R1,
    R2,
    R3,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    T1,
    T2,
    T3,
    T4,
    T5,
    T6,
    T7,
    T8,
    T9,
    T10,
    T11,
    T12,
    T13,
    T14,
    GroupCount
  };
  // Turret k, member k of F4, fires the bolts of BoltsOfTurret[k - 1], Tk.
  static constexpr std::array<Label, PlutoTurretCount> BoltsOfTurret = {
      T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14};

  PlutoRules();

  void Enter(Level& level) override;
  void DrawGroups(Level& level) override;
  void Update(Level& level) override;
  void Events(Level& level) override;

  ObjectGroup& operator[](Label label) { return groups[static_cast<std::size_t>(label)]; }

 private:
  ObjectGroup& BoltsOf(int turret) {
    return (*this)[BoltsOfTurret[static_cast<std::size_t>(turret - 1)]];
  }
};

}  // namespace vantrell
