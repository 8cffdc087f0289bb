// Score files for the tests, and a file written by hand from the format.
#pragma once

#include <string>
#include <string_view>

#include "scores/score_file.h"

namespace vantrell::testing {

// The default table ("bel" to "tuk", 1000 each) worked out by hand: line 1
// the first characters of each row's three name codes and score code; the
// name codes c x M + A position by position; the score codes; the check
// value (sum of every name code and score, times 1, plus 40503, times 1).
inline constexpr std::string_view DefaultTableFile =
    "9488156716661655264426343823371247814991\r\n"
    "997\r\n1216\r\n1809\r\n1834\r\n2247\r\n2887\r\n3289\r\n3777\r\n4484\r\n4817\r\n"
    "4534\r\n5650\r\n6139\r\n6076\r\n6982\r\n6796\r\n8368\r\n7804\r\n7980\r\n9962\r\n"
    "8027\r\n6959\r\n6040\r\n5083\r\n4109\r\n3179\r\n2250\r\n1344\r\n891\r\n9280\r\n"
    "8919\r\n7841\r\n6923\r\n5973\r\n4989\r\n4067\r\n3141\r\n2229\r\n1773\r\n10173\r\n"
    "195313\r\n"
    "Hiscores\r\n"
    "Vantrell by QUORBIX\r\n";

inline ScoreTable DefaultTable() {
  GameState state{};
  SetStartValues(state);
  return TableOf(state);
}

// What a file that fails its checks leaves in the table: ten rows of "err"
// with 1000 points each.
inline ScoreTable ErrRows() {
  ScoreTable table;
  for (int row = 1; row <= 10; ++row) {
    table.names[row] = u"err";
    table.scores[row] = 1000;
  }
  return table;
}

// The bytes the game writes for these lines.
inline std::string ScoreFileText(const ScoreFileLines& lines) {
  std::string text;
  for (const std::u16string& line : lines) {
    for (char16_t character : line) text += static_cast<char>(character);
    text += "\r\n";
  }
  return text;
}

// The first 44 lines of an ASCII text with CR LF line ends.
inline ScoreFileLines SplitLines(std::string_view text) {
  ScoreFileLines lines;
  std::size_t line = 0;
  while (!text.empty() && line < lines.size()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view content = text.substr(0, end);
    lines[line++] = std::u16string(content.begin(), content.end());
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  }
  return lines;
}

}  // namespace vantrell::testing
