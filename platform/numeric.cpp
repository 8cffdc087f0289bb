#include "platform/numeric.h"

#include <cfenv>
#include <cmath>

namespace vantrell {

namespace {

bool FitsInt32(double whole) {
  return whole >= -2147483648.0 && whole <= 2147483647.0;
}

}  // namespace

std::int32_t DoubleToInt(double value) {
  // nearbyint honours the current rounding mode, which the program never
  // leaves: to nearest, ties to even.
  const double whole = std::nearbyint(value);
  if (std::isnan(whole) || !FitsInt32(whole)) return OutOfRangeInt;
  return static_cast<std::int32_t>(whole);
}

std::int32_t TruncateToInt(double value) {
  const double whole = std::trunc(value);
  if (std::isnan(whole) || !FitsInt32(whole)) return OutOfRangeInt;
  return static_cast<std::int32_t>(whole);
}

float FloatLog10(float value) {
  // Taken in double and rounded once to single, so the result is the single
  // nearest to the true logarithm, whatever the C library's log10f does.
  return static_cast<float>(std::log10(static_cast<double>(value)));
}

double DoublePow(double base, double exponent) {
  return std::pow(base, exponent);
}

std::int64_t StringToInt64(std::u16string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }
  std::uint64_t magnitude = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    magnitude = magnitude * 10u + static_cast<std::uint64_t>(text[at] - u'0');
  }
  if (negative) magnitude = 0u - magnitude;
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace vantrell
