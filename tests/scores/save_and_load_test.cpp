/*
 * Tests SaveHighScores, LoadHighScores and ScoreFileKeys against the headless platform's in-memory
 * file storage. Dialog answers are queued in platform.dialogAnswers, and a dialog with no answer
 * queued logs an empty path and acts as cancelled. Each test checks the resulting table, the
 * stored bytes, the log of platform calls, and the flags the routines set.
 */
#include "scores/save_and_load.h"

#include "platform/keys.h"
#include "scores/score_file.h"
#include "tests/game/game_fixture.h"
#include "tests/scores/score_files.h"

namespace vantrell {
namespace {

using Log = std::vector<std::string>;
using testing::DefaultTableFile;

class SaveAndLoadTest : public testing::GameFixture {
 protected:
  // Cleared, so the tests can see that saving and loading set it back to 1.
  SaveAndLoadTest() { state.runtimeReady = 0; }

  // A table unlike the default one, to see whether a load replaced it.
  void PlayedTable() {
    state.highScoreNames[1] = u"abc";
    state.highScores[1] = 5000;
    // Set so the tests can check that a load leaves the newest row's mark alone.
    state.newRecordRank = 1;
  }
  // Indexing the map creates an empty entry for a missing path, so tests that check whether a file
  // exists look at files directly.
  std::string& File(const std::string& path) { return platform.storage.files[path]; }
};

TEST_F(SaveAndLoadTest, SavingWritesTheFileAndComesBackAfterThePause) {
  platform.dialogAnswers = {"VNT_scores.dat"};
  EXPECT_EQ(SaveHighScores(game), SaveOutcome::Returned);
  EXPECT_EQ(File("VNT_scores.dat"), DefaultTableFile) << "byte for byte as written by hand";
  // The dialog comes first, then the file is written, and the pause comes last.
  EXPECT_EQ(platform.log, (Log{"FileRequesterSave -> VNT_scores.dat", "FileCreate VNT_scores.dat",
                               "DelayMs 508"}));
  EXPECT_EQ(state.scoreFilePath, "VNT_scores.dat");
  EXPECT_EQ(state.runtimeReady, 1);
}

TEST_F(SaveAndLoadTest, ACancelledSaveWritesNothingAndHandsOverToTheTitle) {
  File("VNT_scores.dat") = "an older table";
  EXPECT_EQ(SaveHighScores(game), SaveOutcome::HandOverToTitle);
  // Unlike a cancelled load, a cancelled save logs no pause.
  EXPECT_EQ(platform.log, (Log{"FileRequesterSave -> "}));
  EXPECT_EQ(File("VNT_scores.dat"), "an older table");
  EXPECT_EQ(state.runtimeReady, 1);
}

TEST_F(SaveAndLoadTest, ASavedTableLoadsBackAndTheNewestRowStaysMarked) {
  PlayedTable();
  const GameState played = state;
  // Two answers: the first for the save dialog, the second for the load.
  platform.dialogAnswers = {"mine.dat", "mine.dat"};
  ASSERT_EQ(SaveHighScores(game), SaveOutcome::Returned);
  SetStartValues(state);
  // A mark that differs from the saved one, to show the load keeps it.
  state.newRecordRank = 7;
  EXPECT_EQ(LoadHighScores(game), ScreenId::HighScoreScreen);
  EXPECT_EQ(state.highScoreNames, played.highScoreNames);
  EXPECT_EQ(state.highScores, played.highScores);
  EXPECT_EQ(state.newRecordRank, 7);
  EXPECT_EQ(platform.log.back(), "DelayMs 508");
}

TEST_F(SaveAndLoadTest, AFileWrittenByHandLoadsInItsOwnOrder) {
  // Rows 1 and 2 swapped by hand, with the check digits to match: a valid
  // file whose table is not in descending order is taken as it stands.
  SetStartValues(state);
  state.highScores[1] = 10;
  state.highScores[2] = 20;
  platform.dialogAnswers = {"rising.dat", "rising.dat"};
  ASSERT_EQ(SaveHighScores(game), SaveOutcome::Returned);
  SetStartValues(state);
  LoadHighScores(game);
  EXPECT_EQ(state.highScores[1], 10);
  EXPECT_EQ(state.highScores[2], 20);
  EXPECT_EQ(state.highScores[3], 1000);
}

// Each of these leaves the table as it was (nothing) or makes it all "err".
TEST_F(SaveAndLoadTest, BadFilesGiveTheErrRowsOrLeaveTheTableAndNothingIsLost) {
  std::string cut(DefaultTableFile);
  cut.erase(cut.rfind("Vantrell"));
  std::string crOnly(DefaultTableFile);
  for (std::size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at))
    crOnly.erase(at + 1, 1);
  std::string badSignature(DefaultTableFile);
  badSignature.replace(badSignature.rfind("QUORBIX"), 7, "quorbix");
  std::string badBytesInLabel(DefaultTableFile);
  badBytesInLabel.replace(badBytesInLabel.find("Hiscores"), 8, "\xff\xfe\xc0");
  std::string badBytesInDigits(DefaultTableFile);
  badBytesInDigits.insert(3, "\xff");
  const std::string longLine(3'000'000, '9');
  std::string longFile(DefaultTableFile);
  for (int line = 0; line < 100000; ++line) longFile += "more\r\n";

  struct Case {
    const char* what;
    std::string bytes;
    enum { Unchanged, Loaded, Err } outcome;
  };
  // Only an empty file or an empty first line leaves the table alone. Every other file that fails
  // gives the "err" rows.
  const Case cases[] = {
      {"a file the game wrote", std::string(DefaultTableFile), Case::Loaded},
      {"the same with CR line ends", crOnly, Case::Loaded},
      {"far longer than 44 lines", longFile, Case::Loaded},
      {"invalid UTF-8 in line 43, which no check reads", badBytesInLabel, Case::Loaded},
      {"an empty file", "", Case::Unchanged},
      {"an empty first line", "\r\n" + std::string(DefaultTableFile), Case::Unchanged},
      {"cut to 43 lines", cut, Case::Err},
      {"line 44 changed", badSignature, Case::Err},
      {"invalid UTF-8 in the check digits", badBytesInDigits, Case::Err},
      {"an endless first line", longLine, Case::Err},
      {"an endless first line, then the file", longLine + "\r\n" + std::string(DefaultTableFile),
       Case::Err},
      {"text that is no score file", "hello\nworld\n", Case::Err},
  };
  for (const Case& c : cases) {
    PlayedTable();
    const GameState before = state;
    File("scores.dat") = c.bytes;
    platform.dialogAnswers = {"scores.dat"};
    EXPECT_EQ(LoadHighScores(game), ScreenId::HighScoreScreen) << c.what;
    const ScoreTable expected = c.outcome == Case::Unchanged ? TableOf(before)
                                : c.outcome == Case::Err     ? testing::ErrRows()
                                                             : testing::DefaultTable();
    EXPECT_EQ(TableOf(state), expected) << c.what;
    // No outcome, not even a full load, touches the mark set by PlayedTable.
    EXPECT_EQ(state.newRecordRank, 1) << c.what;
    EXPECT_EQ(File("scores.dat"), c.bytes) << "a load never changes the file: " << c.what;
  }
}

TEST_F(SaveAndLoadTest, ACancelledOpenDialogCreatesNothingAndStillShowsTheTable) {
  PlayedTable();
  EXPECT_EQ(LoadHighScores(game), ScreenId::HighScoreScreen);
  // A cancelled open still pauses and shows the table.
  EXPECT_EQ(platform.log, (Log{"FileRequesterOpen -> ", "DelayMs 508"}));
  EXPECT_TRUE(platform.storage.files.empty());
  EXPECT_EQ(state.highScoreNames[1], u"abc");
  EXPECT_EQ(state.runtimeReady, 1);
}

TEST_F(SaveAndLoadTest, ANewNameInTheOpenDialogLeavesAnEmptyFileAndTheTable) {
  PlayedTable();
  platform.dialogAnswers = {"fresh.dat"};
  EXPECT_EQ(LoadHighScores(game), ScreenId::HighScoreScreen);
  // Checked through files directly, since File() would create the entry it looks for.
  ASSERT_TRUE(platform.storage.files.contains("fresh.dat"));
  EXPECT_EQ(File("fresh.dat"), "");
  EXPECT_EQ(state.highScoreNames[1], u"abc");
}

// Stands in for the save dialog, which would also make the platform forget
// the keys held when it opened.
struct SaveStub {
  // Static so the plain function stored in screens.saveHighScores can reach the outcome and record
  // the log.
  static inline SaveOutcome outcome = SaveOutcome::Returned;
  static inline std::vector<std::string> logWhenCalled;
  static SaveOutcome Save(Game& game) {
    // The log at the moment of the call shows which platform calls ran before the save.
    logWhenCalled = static_cast<HeadlessPlatform&>(game.platform).log;
    return outcome;
  }
};

// S and L let go in the same frame of the title or the table: the pause and
// the save come first, and only a save that came back lets L go on to loading.
TEST_F(SaveAndLoadTest, SAndLReleasedTogetherSaveFirstAndThenLoadUnlessTheSaveWasCancelled) {
  struct Case {
    SaveOutcome save;
    std::optional<ScreenId> next;
    Log log;
  };
  const Case cases[] = {
      {SaveOutcome::Returned, ScreenId::LoadHighScores, {"DelayMs 500", "DelayMs 500"}},
      {SaveOutcome::HandOverToTitle, ScreenId::TitleScreen, {"DelayMs 500"}},
  };
  // Replaces the save screen so no dialog runs, and the outcome is chosen per case.
  screens.saveHighScores = SaveStub::Save;
  for (const Case& c : cases) {
    platform.log.clear();
    SaveStub::outcome = c.save;
    SaveStub::logWhenCalled.clear();
    platform.Hold(Key::S);
    platform.Hold(Key::L);
    platform.KeyboardPoll();
    // Keys act only when released, so holding them changes nothing and logs nothing.
    EXPECT_EQ(ScoreFileKeys(game), std::nullopt) << "keys still held do nothing";
    EXPECT_TRUE(platform.log.empty());
    platform.ReleaseAll();
    platform.KeyboardPoll();
    EXPECT_EQ(ScoreFileKeys(game), c.next);
    EXPECT_EQ(platform.log, c.log);
    // Exactly one pause before the save: S's pause ran first, and L's came after.
    EXPECT_EQ(SaveStub::logWhenCalled, (Log{"DelayMs 500"})) << "saved after the pause";
  }
}

}  // namespace
}  // namespace vantrell
