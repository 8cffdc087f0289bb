#include "scores/save_and_load.h"

#include "platform/keys.h"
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
constexpr int KeyPauseMs = 500;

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

// Both keys are tested in every frame, whatever else it does, because a
// release is seen only by a test that also saw the key held. Saving goes
// through the screen table, so that a test can stand in for the dialog.
std::optional<ScreenId> ScoreFileKeys(Game& game) {
  Platform& platform = game.platform;
  if (platform.KeyReleased(Key::S)) {
    platform.DelayMs(KeyPauseMs);
    if (game.screens.saveHighScores(game) == SaveOutcome::HandOverToTitle) {
      return ScreenId::TitleScreen;
    }
  }
  if (platform.KeyReleased(Key::L)) {
    platform.DelayMs(KeyPauseMs);
    return ScreenId::LoadHighScores;
  }
  return std::nullopt;
}

}  // namespace vantrell
