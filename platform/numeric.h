// The arithmetic the game's rules are written in, made exact: the rounding of
// a double stored into a position, the truncations, the single-precision
// logarithm and the number reader of the score file.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantrell {

// What a value that is not a number, infinite or outside the signed 32-bit
// range becomes when it is stored into an integer: far off every screen.
inline constexpr std::int32_t OutOfRangeInt = INT32_MIN;

// A double stored into an integer: nearest, halves to even.
std::int32_t DoubleToInt(double value);

// An explicit conversion: toward zero.
std::int32_t TruncateToInt(double value);

// Base-10 logarithm of a single-precision argument, rounded to single.
float FloatLog10(float value);

double DoublePow(double base, double exponent);

// Leading blanks and tabs skipped, an optional sign, then digits up to the
// first other character; no digits gives 0. Digits past the 64-bit range wrap
// around rather than being undefined.
std::int64_t StringToInt64(std::u16string_view text);

}  // namespace vantrell
