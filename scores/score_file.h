// The score file: the high-score table as 44 lines of text whose numbers are
// scrambled row by row and guarded by three checks, so that a table edited by
// hand does not load.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/game_state.h"

namespace vantrell {

// Names are stored to three characters.
inline constexpr int NamePositions = 3;

// What a run of lines in the file holds.
enum class ScoreFileContent { CheckDigits, NameCodes, ScoreCodes, CheckValue, Label, Signature };

struct ScoreFileBlock {
  ScoreFileContent content;
  int namePosition;  // which character of the names a run of name codes holds; else 0
  int lineCount;     // one line, or a line a table row, row 1 first
};

// The file as it stands, block after block. The writer writes the lines in
// this order and the reader finds each line by it, so the two cannot part.
inline constexpr std::array<ScoreFileBlock, 8> ScoreFileLayout = {{
    {ScoreFileContent::CheckDigits, 0, 1},             // line 1
    {ScoreFileContent::NameCodes, 1, HighScoreRows},   // lines 2 to 11
    {ScoreFileContent::NameCodes, 2, HighScoreRows},   // lines 12 to 21
    {ScoreFileContent::NameCodes, 3, HighScoreRows},   // lines 22 to 31
    {ScoreFileContent::ScoreCodes, 0, HighScoreRows},  // lines 32 to 41
    {ScoreFileContent::CheckValue, 0, 1},              // line 42
    {ScoreFileContent::Label, 0, 1},                   // line 43
    {ScoreFileContent::Signature, 0, 1},               // line 44
}};

// The number of the first line of a block: the lines of the blocks before it
// come first. Asking for a block the layout lacks does not compile where the
// answer is a constant.
constexpr int FirstLineOf(ScoreFileContent content, int namePosition = 0) {
  int line = 1;
  for (const ScoreFileBlock& block : ScoreFileLayout) {
    if (block.content == content && block.namePosition == namePosition) return line;
    line += block.lineCount;
  }
  throw "a block the score file does not have";
}

inline constexpr int ScoreFileLineCount = [] {
  int count = 0;
  for (const ScoreFileBlock& block : ScoreFileLayout) count += block.lineCount;
  return count;
}();
static_assert(ScoreFileLineCount == 44, "files already stored must still load");
inline constexpr int CheckDigitsLine = FirstLineOf(ScoreFileContent::CheckDigits);
inline constexpr int CheckValueLine = FirstLineOf(ScoreFileContent::CheckValue);
inline constexpr int LabelLine = FirstLineOf(ScoreFileContent::Label);
inline constexpr int SignatureLine = FirstLineOf(ScoreFileContent::Signature);

constexpr int NameCodeLine(int position, int row) {
  return FirstLineOf(ScoreFileContent::NameCodes, position) + row - 1;
}
constexpr int ScoreCodeLine(int row) {
  return FirstLineOf(ScoreFileContent::ScoreCodes) + row - 1;
}

// Lines 1 to 44 of a score file, line n at index n - 1.
using ScoreFileLines = std::array<std::u16string, ScoreFileLineCount>;

// Rows 1..10 as the game state holds them; slot 0 is not used.
struct ScoreTable {
  std::array<std::u16string, HighScoreRows + 1> names;
  std::array<std::int32_t, HighScoreRows + 1> scores{};
  bool operator==(const ScoreTable&) const = default;
};

inline constexpr std::u16string_view ScoreFileLabel = u"Hiscores";
inline constexpr std::u16string_view ScoreFileSignature = u"Vantrell by QUORBIX";

ScoreTable TableOf(const GameState& state);
void PutTable(GameState& state, const ScoreTable& table);

// What every row becomes when a file fails its checks: "err" with 1000.
ScoreTable ErrorTable();

// The 44 lines the game writes for a table.
ScoreFileLines EncodeScoreFile(const ScoreTable& table);

// The table a file holds, or nothing when any of its checks fails. A table
// that passes is taken in the file's order, unsorted.
std::optional<ScoreTable> DecodeScoreFile(const ScoreFileLines& lines);

}  // namespace vantrell
