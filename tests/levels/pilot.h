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
  std::vector<HeadlessPlatform::Draw> previous_;
  int shipStep_ = 3;
  int lastShipY_ = -1;
};

}  // namespace vantrell::testing
