// A pilot for tests: it reads what the shown frames drew, works out how
// each threat moves, steers the ship towards the row that stays clear the
// longest and holds fire all the time. It plays as a careful player would,
// not perfectly.
#pragma once

#include <vector>

#include "platform/headless/headless_platform.h"

namespace vantrell::testing {

class Pilot {
 public:
  // Sets the keys for the coming key step from the frame just shown.
  void Fly(HeadlessPlatform& platform, const HeadlessPlatform::Frame& frame);

  // The column the ship keeps to.
  int homeX = 60;
  // How many frames ahead it plans.
  int horizon = 45;

 private:
  void LearnBounds(int shipY);

  std::vector<HeadlessPlatform::Draw> previous_;
  int shipStep_ = 3;
  int lastShipY_ = -1;
  int heldVertical_ = 0;  // -1 up, 1 down
  // The rows the ship can reach, as far as it has found out.
  static constexpr int TopRow = 12;
  static constexpr int BottomRow = 548;
  int topRow_ = TopRow;
  int bottomRow_ = BottomRow;
};

}  // namespace vantrell::testing
