/*
 * Puts the start-of-run values into a GameState, including the default ten-row high-score table.
 */
#include "game/game_state.h"

namespace vantrell {

namespace {

constexpr std::array<std::u16string_view, HighScoreRows> DefaultHighScoreNames = {
    u"bel", u"cov", u"dru", u"gan", u"hox", u"jep", u"lom", u"nis", u"sav", u"tuk"};
constexpr std::int32_t DefaultHighScore = 1000;
constexpr std::int32_t CentredWindow = -1;

}  // namespace

void SetStartValues(GameState& state) {
  // Slot 0 keeps the empty name and the score 0 set here. The loops below fill rows 1 to 10,
  // taking each name from index row - 1 of the default list.
  state.highScoreNames.fill(u"");
  state.highScores.fill(0);
  state.savedWindowX = CentredWindow;
  state.savedWindowY = CentredWindow;
  state.runtimeReady = 0;
  state.musicEnabled = 1;
  state.levelMusicNumber = 0;
  state.newRecordRank = 0;
  for (int row = 1; row <= HighScoreRows; ++row) {
    state.highScoreNames[row] = DefaultHighScoreNames[row - 1];
  }
  for (int row = 1; row <= HighScoreRows; ++row) state.highScores[row] = DefaultHighScore;
}

}  // namespace vantrell
