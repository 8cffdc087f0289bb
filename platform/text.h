// The game's texts are UTF-16, as the window titles and the score file's
// characters are counted in UTF-16 code units; the machine speaks UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrell {

// Decimal, a leading "-" when negative, no leading zeros or blanks.
std::u16string IntToText(std::int64_t value);

// Invalid UTF-8 never throws: each bad byte becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace vantrell
