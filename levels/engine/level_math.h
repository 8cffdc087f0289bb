// The arithmetic that every path, fade and marker of the levels is written
// in. One unit, so that no level rounds, widens or orders a formula its own
// way:
// - a constant written in single precision keeps its single-precision value
//   (0.1f is 0.100000001490116) and is widened to double before use;
// - products, sums, sines, cosines and tangents are doubles, taken from left
//   to right in the order the formula is written;
// - the logarithm is base 10 of a single-precision argument, rounded to
//   single precision again;
// - a result stored into a position is the nearest integer, halves to even,
//   and -2147483648 when it is not a number, infinite or out of range, which
//   puts the member far off the screen.
#pragma once

#include <cstdint>

#include "platform/numeric.h"

namespace vantrell {

// A constant that the rules give in single precision, as the double it widens to.
constexpr double Single(float value) {
  return static_cast<double>(value);
}

// Nearest, halves to even; never undefined for any double.
inline std::int32_t Round(double value) {
  return DoubleToInt(value);
}

enum class Trig { Sin, Cos, Tan };

double Apply(Trig function, double argument);

// lg(x): x converted to single precision, its base-10 logarithm rounded to
// single precision, widened. 0 and below give -infinity or NaN, which Round
// stores as -2147483648.
double Lg(std::int32_t x);
// lg(x / 2): divided, then converted to single precision.
double LgHalf(std::int32_t x);

// The whole-number steps of the levels wrap as the game's 32-bit counters
// would, instead of being undefined.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace vantrell
