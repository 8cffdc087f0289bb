/*
 * Implements the header's trigonometric dispatch and logarithms, each logarithm taken of a float
 * argument and widened to double.
 */
#include "levels/engine/level_math.h"

#include <cmath>

namespace vantrell {

double Apply(Trig function, double argument) {
  switch (function) {
    case Trig::Sin:
      return std::sin(argument);
    case Trig::Cos:
      return std::cos(argument);
    case Trig::Tan:
      return std::tan(argument);
  }
  return std::sin(argument);
}

double Lg(std::int32_t x) {
  return static_cast<double>(FloatLog10(static_cast<float>(x)));
}

double LgHalf(std::int32_t x) {
  // Halves in double before narrowing, so x = 3 passes 1.5, not 1.
  return static_cast<double>(FloatLog10(static_cast<float>(static_cast<double>(x) / 2.0)));
}

}  // namespace vantrell
