/*
 * Turns a path's constants and a member's x into its y, and steps an accelerating member's x.
 * PathY chooses the base first, the member's own row when baseFromMember is set, then evaluates
 * each kind's formula except None in double, left to right, and rounds once through Round, so a
 * NaN or out-of-range result lands at the far-off value. BaseRow and the RowWobble case share
 * BaseRowScaled.
 */
#include "levels/engine/motion.h"

#include <cmath>

namespace vantrell {

namespace {

constexpr double ColumnPitch = 100.0;
constexpr double ColumnOffset = 74.0;
const double RowWobbleM = Single(0.1f);
constexpr double BaseRowStep = 1.03134;
constexpr double BaseRowPhase = 2.846;
constexpr double BaseRowSpread = 2.0182;
constexpr double BaseRowCentre = 3.44218;
constexpr double BaseRowScale = 100.0;

constexpr int WingFourSize = 4;
constexpr double WingFourAmplitude = 188;
constexpr float WingFourM[WingFourSize] = {0.015f, 0.02f, 0.025f, 0.03f};
constexpr float WingFourP[WingFourSize] = {2.4f, 2.3f, 2.2f, 2.1f};

double BaseRowScaled(int i) {
  return (std::sin(i * BaseRowStep + BaseRowPhase) * BaseRowSpread + BaseRowCentre) * BaseRowScale;
}

}  // namespace

double BaseRow(int i) {
  return BaseRowScaled(i) - ColumnOffset;
}

std::int32_t PathY(const Path& path, std::int32_t x, int i, std::int32_t memberBase) {
  const double base = path.baseFromMember ? static_cast<double>(memberBase) : path.base;
  switch (path.kind) {
    case PathKind::None:
      return memberBase;
    case PathKind::Wave:
      return Round(Apply(path.f, x * path.m + path.p) * path.amplitude + base);
    case PathKind::WobbleColumn:
      return Round(Apply(path.f, x * path.m) * path.amplitude + ColumnPitch * i - ColumnOffset);
    case PathKind::RowWobble:
      // Adds the scaled row and then subtracts 74 as two steps instead of adding BaseRow(i),
      // keeping the header's left-to-right order.
      return Round(std::sin(x * RowWobbleM) * path.amplitude + BaseRowScaled(i) - ColumnOffset);
    case PathKind::LogCurve:
      return Round(Lg(x) * path.amplitude);
    case PathKind::LogWave:
      return Round(Lg(x) * path.amplitude * Apply(path.f, x * path.m) + base);
    case PathKind::LogWaveHalf:
      return Round(LgHalf(x) * path.amplitude * Apply(path.f, x * path.m) + base);
    case PathKind::TanCurve:
      return Round(std::tan(x * path.m) * path.amplitude + base);
  }
  return memberBase;
}

// k runs 1 to 4 and is shifted to index the four-entry tables.
Path WingFourPath(int k, Trig f, double base) {
  const auto member = static_cast<std::size_t>(k - 1);
  return {.kind = PathKind::Wave,
          .f = f,
          .m = Single(WingFourM[member]),
          .p = Single(WingFourP[member]),
          .amplitude = WingFourAmplitude,
          .base = base};
}

// Example: x 800, clock 10, a 0.5, b 2 gives round(800 - (5 - 2)) = 797.
std::int32_t AcceleratedX(std::int32_t x, std::int32_t clock, double a, double b) {
  return Round(x - (clock * a - b));
}

}  // namespace vantrell
