/*
 * Checks the platform's number conversions: doubles rounded or truncated to 32-bit integers, a
 * single-precision log10, and 64-bit integers read from UTF-16 text and written back as decimal.
 * Doubles that no 32-bit integer can hold, NaN and infinities among them, are expected to come
 * back as OutOfRangeInt rather than as a clamped value.
 */
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text.h"

namespace vantrell {
namespace {

TEST(DoubleToInt, RoundsToNearestWithHalvesToEven) {
  struct Case {
    double value;
    std::int32_t stored;
  };
  // Ties go to the even neighbour: 2.5 and -2.5 give 2 and -2, while 1.5 and 229.5 give 2 and 230.
  const Case cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-2.5, -2},
      {-1.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {291.172, 291},
      {229.5, 230},  // a caption's alpha at the 40th step of its fade
      {-0.4, 0},
      {2147483647.0, INT32_MAX},
      {2147483647.4, INT32_MAX},
      {-2147483648.0, INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleToInt(c.value), c.stored) << c.value;
}

TEST(DoubleToInt, StoresWhatNoIntegerHoldsAsTheMostNegativeValue) {
  // 2147483647.5 ties to 2147483648, one past INT32_MAX, so rounding alone makes it unstorable,
  // unlike 2147483647.4.
  const double unstorable[] = {std::nan(""),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               2147483648.0,
                               2147483647.5,
                               -2147483649.0,
                               1e300};
  for (double value : unstorable) EXPECT_EQ(DoubleToInt(value), OutOfRangeInt) << value;
}

TEST(TruncateToInt, GoesTowardZero) {
  EXPECT_EQ(TruncateToInt(56.99999), 56);
  EXPECT_EQ(TruncateToInt(-0.9), 0);
  EXPECT_EQ(TruncateToInt(-1.9), -1);
  EXPECT_EQ(TruncateToInt(std::nan("")), OutOfRangeInt);
  EXPECT_EQ(TruncateToInt(2147483648.0), OutOfRangeInt);
}

TEST(FloatLog10, TakesAndGivesSinglePrecision) {
  EXPECT_EQ(FloatLog10(100.0f), 2.0f);
  const float third = 1.0f / 3.0f;
  EXPECT_EQ(FloatLog10(third), static_cast<float>(std::log10(static_cast<double>(third))));
}

TEST(StringToInt64, ReadsLikeTheScoreFileReader) {
  struct Case {
    std::u16string text;
    std::int64_t value;
  };
  // Leading spaces and tabs are skipped but a newline is not, the sign must touch the digits, and
  // reading stops at the first non-digit. 18446744073709551617 is 2^64 + 1, so wrapping leaves 1.
  const Case cases[] = {
      {u"123", 123},
      {u"  \t-45x7", -45},
      {u"+9", 9},
      {u"", 0},
      {u"abc", 0},
      {u"-", 0},
      {u" - 5", 0},
      {u"\n5", 0},
      {u"9223372036854775807", INT64_MAX},
      {u"-9223372036854775808", INT64_MIN},
      // Past the 64-bit range the digits wrap around instead of being undefined.
      {u"18446744073709551617", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringToInt64(c.text), c.value) << Utf16ToUtf8(c.text);
  }
}

TEST(IntToText, WritesPlainSignedDecimal) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(-57), u"-57");
  EXPECT_EQ(IntToText(INT64_MIN), u"-9223372036854775808");
}

}  // namespace
}  // namespace vantrell
