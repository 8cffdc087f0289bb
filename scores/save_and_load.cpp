#include "scores/save_and_load.h"

#include "scores/score_file.h"
#include "scores/score_file_io.h"

namespace vantrell {

namespace {

constexpr std::u16string_view SaveDialogTitle = u"SAVE highscores";
constexpr std::u16string_view LoadDialogTitle = u"LOAD highscores";
const std::string ProposedFileName = "VNT_scores.dat";
constexpr std::u16string_view ScoreFileFilter = u".dat";
constexpr int ScoreFileFilterIndex = 1;

constexpr int AfterFilePauseMs = 508;

}  // namespace

// The lines are made before the dialog opens; a cancelled dialog writes
// nothing and leaves every file as it was.
SaveOutcome SaveHighScores(Game& game) {
  GameState& state = game.state;
  Platform& platform = game.platform;
  state.runtimeReady = 1;
  const ScoreFileLines lines = EncodeScoreFile(TableOf(state));
  state.scoreFilePath = platform.FileRequesterSave(SaveDialogTitle, ProposedFileName,
                                                   ScoreFileFilter, ScoreFileFilterIndex);
  if (state.scoreFilePath.empty()) return SaveOutcome::HandOverToTitle;
  // A file that could not be written is not reported: the pause and the
  // return are the same either way.
  WriteScoreFile(platform, state.scoreFilePath, lines);
  platform.DelayMs(AfterFilePauseMs);
  return SaveOutcome::Returned;
}

// NewRecordRank is left alone, so the table screen marks the same row number.
ScreenId LoadHighScores(Game& game) {
  GameState& state = game.state;
  Platform& platform = game.platform;
  state.runtimeReady = 1;
  state.scoreFilePath = platform.FileRequesterOpen(LoadDialogTitle, ProposedFileName,
                                                   ScoreFileFilter, ScoreFileFilterIndex);
  if (const std::optional<ScoreTable> table = ReadScoreFile(platform, state.scoreFilePath)) {
    PutTable(state, *table);
  }
  platform.DelayMs(AfterFilePauseMs);
  return ScreenId::HighScoreScreen;
}

}  // namespace vantrell
