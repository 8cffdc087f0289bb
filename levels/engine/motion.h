// The paths that members fly: x moves first, then y follows from the new x.
#pragma once

#include <cstdint>

#include "levels/engine/level_math.h"

namespace vantrell {

enum class PathKind {
  None,          // y stays
  Wave,          // round(f(x m + p) A + base)
  WobbleColumn,  // round(f(x m) A + 100 i - 74): a column, members 100 px apart
  RowWobble,     // round(sin(x 0.1) A + BaseRow(i)), BaseRow's two terms added in turn
  LogCurve,      // round(lg(x) A)
  LogWave,       // round(lg(x) A f(x m) + base)
  LogWaveHalf,   // round(lg(x / 2) A f(x m) + base)
  TanCurve,      // round(tan(x m) A + base)
};

// The constants of a path. m and p are written by each level as it gives
// them: Single(0.1f) where the rules give single precision, 0.03 where they
// give a double.
struct Path {
  PathKind kind = PathKind::None;
  Trig f = Trig::Sin;
  double m = 0.0;
  double p = 0.0;
  double amplitude = 0.0;
  double base = 0.0;
  // The member's own base row (a random centre drawn at set-up) instead.
  bool baseFromMember = false;
};

// y of member i (from 1) at x; `memberBase` is the member's base row. A
// path of kind None has no y of its own: the caller keeps y.
std::int32_t PathY(const Path& path, std::int32_t x, int i, std::int32_t memberBase);

// A fixed scatter of rows between about 68 and 472, never rounded by itself.
double BaseRow(int i);

// The wing fighters' fours of Earth and Saturn: member k (1 to 4) flies
// round(f(x m_k + p_k) 188 + base), with m_k and p_k the same in every four.
Path WingFourPath(int k, Trig f, double base);

// How x moves each moving frame.
enum class StepKind {
  Still,         // x stays
  Constant,      // x - speed
  MemberSpeed,   // x - the member's own speed
  Variable,      // x - a level variable (a speed that several groups share)
  Acceleration,  // x = round(x - (clock a - b))
};

struct XStep {
  StepKind kind = StepKind::Still;
  int speed = 0;
  double a = 0.0;
  double b = 0.0;
};

constexpr XStep Drift(int speed) {
  return {StepKind::Constant, speed};
}

// x after one step of an accelerating member at the given clock.
std::int32_t AcceleratedX(std::int32_t x, std::int32_t clock, double a, double b);

}  // namespace vantrell
