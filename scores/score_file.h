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

inline constexpr int ScoreFileLineCount = 44;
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
