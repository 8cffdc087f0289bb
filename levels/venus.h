// Venus, the second level: the single shot that becomes the TripleShot at
// the upgrade, columns, waves and snake chains on their paths, and rocks
// that hurt wherever they stand.
#pragma once

#include <array>

#include "levels/engine/groups.h"

namespace vantrell {

// W1, W2 and W3 fly as one group of twelve, four by four: each four has its
// own windows, its own amplitude and a base row per member.
struct WaveFour {
  int first;  // members first .. first + 3
  GroupWindows windows;
  double amplitude;
  std::array<double, 4> bases;
};
inline constexpr int WaveFourSize = 4;
extern const std::array<WaveFour, 3> VenusWaveFours;

class VenusRules final : public LevelRules {
 public:
  VenusRules();

  void Enter(Level& level) override;
  void DrawGroups(Level& level) override;
  void Update(Level& level) override;
  void ShotTests(Level& level) override;
  void ShipTests(Level& level) override;

  // Fighter columns, the diver, the waves W1 to W3 (one group of twelve),
  // the snake chains, the rocks, and the two trios of chains T1 and T2.
  ObjectGroup f1, f2, f3, diver, waves, s1, rocks, s2, s3, s4;
  ObjectGroup t1a, t1b, t1c, t2a, t2b, t2c;
};

}  // namespace vantrell
