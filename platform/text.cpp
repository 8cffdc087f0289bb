/*
 * Converts between the game's UTF-16 text and UTF-8, and writes integers as UTF-16 decimal.
 * Utf8ToUtf16 decodes one scalar value at a time with DecodeUtf8 and splits values above U+FFFF
 * into surrogate pairs. Utf16ToUtf8 joins valid pairs and encodes each value with AppendUtf8.
 * Malformed input in either direction becomes U+FFFD instead of failing.
 */
#include "platform/text.h"

namespace vantrell {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes one scalar value at `at`, moving `at` past it; a malformed sequence
// yields the replacement character and consumes one byte.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  struct Form {
    unsigned char mask, value;
    int length;
    char32_t minimum;
  };
  // Each entry gives the lead-byte pattern for sequences of 1 to 4 bytes. The minimum rejects
  // overlong forms: C0 80 decodes to 0, which is below 0x80, so it is rejected. Leads F8 to FF
  // match no entry and fall through to the replacement.
  static constexpr Form forms[] = {
      {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  for (const Form& form : forms) {
    if ((lead & form.mask) != form.value) continue;
    // A sequence cut off by the end of the input consumes one byte and yields U+FFFD.
    if (at + form.length > utf8.size()) break;
    // The payload bits of the lead: 0x7F for one byte, then 0x1F, 0x0F and 0x07 for two, three and
    // four bytes.
    char32_t code = lead & (0x7F >> (form.length == 1 ? 0 : form.length));
    for (int i = 1; i < form.length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      if (!IsContinuation(next)) {
        // Only the lead byte is consumed, so the offending byte is decoded again as a lead of its
        // own.
        ++at;
        return ReplacementCharacter;
      }
      code = code << 6 | (next & 0x3F);
    }
    // Rejects overlong forms, values above U+10FFFF and the surrogate range D800 to DFFF.
    if (code < form.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) break;
    at += form.length;
    return code;
  }
  ++at;
  return ReplacementCharacter;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::u16string IntToText(std::int64_t value) {
  std::u16string digits;
  // Work in unsigned so that the most negative value has a magnitude.
  std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // A do-while loop, so 0 still gives "0".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits.insert(digits.begin(), u'-');
  return digits;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t code = DecodeUtf8(utf8, at);
    if (code >= 0x10000) {
      // U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D, and its low ten bits,
      // 0x200, give DE00.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    char32_t code = utf16[at];
    const bool high = code >= 0xD800 && code <= 0xDBFF;
    const bool low = code >= 0xDC00 && code <= 0xDFFF;
    if (high && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 && utf16[at + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[at + 1] - 0xDC00);
      ++at;
    } else if (high || low) {
      code = ReplacementCharacter;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace vantrell
