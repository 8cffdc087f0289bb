#include "scores/high_score_table.h"

namespace vantrell {

namespace {

// The first test that holds decides. On a table in descending order the
// entry lands below every row with a higher or equal score, except that a
// score equal to rows 9 and 10 replaces row 10, and a score equal to row 9
// alone takes row 9.
int RowForScore(const GameState& state, std::int32_t score) {
  const auto& rows = state.highScores;
  if (rows[HighScoreRows] <= score && score < rows[HighScoreRows - 1]) return HighScoreRows;
  for (int row = HighScoreRows - 1; row >= 2; --row) {
    if (rows[row + 1] < score && score <= rows[row - 1]) return row;
  }
  if (score > rows[1]) return 1;
  return HighScoreRows;
}

// From the bottom up; the old row 10 is dropped.
void MoveRowsDownFrom(GameState& state, int row) {
  for (int to = HighScoreRows; to > row; --to) {
    state.highScoreNames[to] = state.highScoreNames[to - 1];
    state.highScores[to] = state.highScores[to - 1];
  }
}

}  // namespace

void InsertNewScore(GameState& state, std::u16string_view enteredName) {
  const int row = RowForScore(state, state.score);
  MoveRowsDownFrom(state, row);
  state.highScoreNames[row] = enteredName;
  state.highScores[row] = state.score;
  state.newRecordRank = static_cast<std::int8_t>(row);
}

}  // namespace vantrell
