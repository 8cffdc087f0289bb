// Saving and loading the table against the real file service, in a folder of
// its own: the hostile files a player's disk can hold, and the failures it
// can have, never crash the game, never hang it and never lose a stored file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/text_files.h"
#include "scores/save_and_load.h"
#include "scores/score_file.h"
#include "tests/game/game_fixture.h"
#include "tests/scores/score_files.h"

namespace vantrell {
namespace {

namespace fs = std::filesystem;
using testing::DefaultTable;
using testing::DefaultTableFile;
using testing::ErrRows;

// Wires the game to PosixFileStorage, so saves and loads touch real files in a fresh temporary
// folder. Each dialog is answered by queuing a path in platform.dialogAnswers.
class RealFilesTest : public ::testing::Test {
 protected:
  RealFilesTest() {
    SetStartValues(state);
    char pattern[] = "/tmp/vantrell_scores_XXXXXX";
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable array and not a
    // string literal.
    folder = mkdtemp(pattern);
  }
  // Removes the folder with whatever each test left in it, links and pipes included.
  ~RealFilesTest() override { fs::remove_all(folder); }

  std::string In(const std::string& name) const { return (folder / name).string(); }
  // Reads in binary so the CR LF line ends are compared byte for byte.
  std::string Read(const std::string& name) const {
    std::ifstream file(In(name), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  void Write(const std::string& name, std::string_view bytes) const {
    // A temporary stream in binary mode: it truncates any existing file and writes the bytes
    // untranslated.
    std::ofstream(In(name), std::ios::binary) << bytes;
  }
  // What the folder holds, by name.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // A table unlike the default one, to see whether a load replaced it.
  void PlayedTable() {
    state.highScoreNames[1] = u"abc";
    state.highScores[1] = 5000;
  }

  SaveOutcome SaveAs(const std::string& name) {
    platform.dialogAnswers = {In(name)};
    return SaveHighScores(game);
  }
  // The path is passed as given rather than through In, so a test can load /dev/null or an empty
  // path (a cancelled dialog). Whatever the file holds, a load must come back on the table screen
  // with the pause as the last platform call.
  ScoreTable LoadFrom(const std::string& path) {
    platform.dialogAnswers = {path};
    EXPECT_EQ(LoadHighScores(game), ScreenId::HighScoreScreen);
    EXPECT_EQ(platform.log.back(), "DelayMs 508");
    return TableOf(state);
  }

  fs::path folder;
  // Declaration order matters: disk is built before platform, which keeps its address, and
  // platform, state and screens are built before game, which refers to them.
  PosixFileStorage disk;
  HeadlessPlatform platform{1, &disk};
  GameState state{};
  ScreenTable screens = GameScreens();
  Game game{platform, state, screens};
};

TEST_F(RealFilesTest, ASavedTableIsTheFileWrittenByHandAndLoadsBack) {
  // The played table is saved aside and the start values are saved to disk. It is then put back,
  // so the load has something to replace.
  PlayedTable();
  const ScoreTable played = TableOf(state);
  SetStartValues(state);
  ASSERT_EQ(SaveAs("VNT_scores.dat"), SaveOutcome::Returned);
  EXPECT_EQ(Read("VNT_scores.dat"), DefaultTableFile);
  PutTable(state, played);
  EXPECT_EQ(LoadFrom(In("VNT_scores.dat")), DefaultTable());
  EXPECT_EQ(Names(), std::set<std::string>{"VNT_scores.dat"}) << "no temporary file is left";
}

// The file is written beside its target under a short name of its own, so
// the target may have any name the folder allows.
TEST_F(RealFilesTest, TheTableSavesAndLoadsUnderTheShortestAndTheLongestNames) {
  constexpr std::size_t longestName = 255;
  // The long name is 251 's' plus ".dat", 255 bytes in all. Each name is saved fresh and then over
  // an existing file.
  for (const std::string& name : {std::string("s"), std::string(longestName - 4, 's') + ".dat"}) {
    for (const bool overAnOlderFile : {false, true}) {
      const std::string what =
          std::to_string(name.size()) + " bytes" + (overAnOlderFile ? ", over an older file" : "");
      if (overAnOlderFile) Write(name, "an older table");
      ASSERT_EQ(SaveAs(name), SaveOutcome::Returned) << what;
      EXPECT_EQ(Read(name), DefaultTableFile) << what;
      PlayedTable();
      EXPECT_EQ(LoadFrom(In(name)), DefaultTable()) << what;
      EXPECT_EQ(Names(), std::set<std::string>{name}) << what;
    }
    // Removed so the next name's check of the folder expects only that name.
    fs::remove(folder / name);
  }
}

TEST_F(RealFilesTest, SavingOverAFileReplacesItWhole) {
  // The old file is far longer than the table, so an exact match shows that none of its tail
  // survives.
  Write("VNT_scores.dat", std::string(100000, 'x'));
  ASSERT_EQ(SaveAs("VNT_scores.dat"), SaveOutcome::Returned);
  EXPECT_EQ(Read("VNT_scores.dat"), DefaultTableFile);
}

TEST_F(RealFilesTest, SavingThroughALinkReplacesTheFileItPointsTo) {
  Write("real.dat", "an older table");
  fs::create_symlink("real.dat", folder / "link.dat");
  ASSERT_EQ(SaveAs("link.dat"), SaveOutcome::Returned);
  // The link stays a link, and the table lands in the file it points to.
  EXPECT_TRUE(fs::is_symlink(folder / "link.dat"));
  EXPECT_EQ(Read("real.dat"), DefaultTableFile);
  EXPECT_EQ(Names(), (std::set<std::string>{"link.dat", "real.dat"}));
}

// The disk refuses the write part of the way: the old file stays as it was,
// the half-written one is gone, and the routine still pauses and returns as
// after a save.
TEST_F(RealFilesTest, AFailedWriteKeepsTheOldFile) {
  Write("VNT_scores.dat", "an older table");
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Past the file size limit the system sends SIGXFSZ, whose default action ends the process. With
  // the signal ignored, the write fails with an error instead.
  const auto previousSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // A 100-byte limit is smaller than the table's file, so the write fails part of the way.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveOutcome outcome = SaveAs("VNT_scores.dat");
  // The limit and handler are restored before any check, so a failing EXPECT cannot leave them in
  // force.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previousSignal);
  EXPECT_EQ(outcome, SaveOutcome::Returned);
  EXPECT_EQ(platform.log.back(), "DelayMs 508");
  EXPECT_EQ(Read("VNT_scores.dat"), "an older table");
  EXPECT_EQ(Names(), std::set<std::string>{"VNT_scores.dat"});
}

TEST_F(RealFilesTest, SavingWhereNoFileCanBeMadeWritesNothingAndStillReturns) {
  fs::create_directory(folder / "a folder.dat");
  // One path has no parent folder and the other is a folder, so neither can be created as a file.
  for (const std::string& path : {In("missing/VNT_scores.dat"), In("a folder.dat")}) {
    platform.dialogAnswers = {path};
    EXPECT_EQ(SaveHighScores(game), SaveOutcome::Returned) << path;
    EXPECT_EQ(platform.log.back(), "DelayMs 508") << path;
  }
  EXPECT_EQ(Names(), std::set<std::string>{"a folder.dat"});
  EXPECT_TRUE(fs::is_empty(folder / "a folder.dat"));
}

TEST_F(RealFilesTest, PathsAreTheSystemsOwnBytes) {
  // The name holds bytes that are not valid UTF-8. Save and load must pass them to the system
  // unchanged.
  const std::string name =
      "t\xff\xfe"
      "able.dat";
  ASSERT_EQ(SaveAs(name), SaveOutcome::Returned);
  EXPECT_EQ(Read(name), DefaultTableFile);
  PlayedTable();
  EXPECT_EQ(LoadFrom(In(name)), DefaultTable());
}

// Each of these leaves the table as it was, opens without waiting, and
// leaves the disk as it found it.
TEST_F(RealFilesTest, WhatIsNoRegularFileLoadsNothing) {
  fs::create_directory(folder / "folder.dat");
  // Opening a FIFO for reading can block until a writer appears, so a load that opened it would
  // hang the test.
  ASSERT_EQ(mkfifo(In("pipe.dat").c_str(), 0600), 0);
  Write("target.dat", DefaultTableFile);
  fs::create_symlink(folder / "pipe.dat", folder / "link to pipe.dat");
  fs::create_symlink(folder / "gone.dat", folder / "dangling.dat");
  for (const std::string& path : {In("folder.dat"), In("pipe.dat"), In("link to pipe.dat"),
                                  In("dangling.dat"), std::string("/dev/null")}) {
    PlayedTable();
    const ScoreTable before = TableOf(state);
    EXPECT_EQ(LoadFrom(path), before) << path;
  }
  // Nothing was created, not even gone.dat through the dangling link.
  EXPECT_EQ(Names(), (std::set<std::string>{"folder.dat", "pipe.dat", "target.dat",
                                            "link to pipe.dat", "dangling.dat"}));
}

TEST_F(RealFilesTest, ANewNameInTheOpenDialogLeavesAnEmptyFileAndTheTable) {
  PlayedTable();
  const ScoreTable before = TableOf(state);
  EXPECT_EQ(LoadFrom(In("fresh.dat")), before);
  EXPECT_TRUE(fs::is_regular_file(folder / "fresh.dat"));
  EXPECT_EQ(fs::file_size(folder / "fresh.dat"), 0u);
}

TEST_F(RealFilesTest, ACancelledOpenDialogCreatesNothing) {
  PlayedTable();
  const ScoreTable before = TableOf(state);
  EXPECT_EQ(LoadFrom(""), before);
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RealFilesTest, AReadOnlyScoreFileStillLoadsAndStaysAsItWas) {
  Write("kept.dat", DefaultTableFile);
  // Read-only for owner and group, so the load must open it for reading only.
  fs::permissions(folder / "kept.dat", fs::perms::owner_read | fs::perms::group_read);
  PlayedTable();
  EXPECT_EQ(LoadFrom(In("kept.dat")), DefaultTable());
  EXPECT_EQ(Read("kept.dat"), DefaultTableFile);
  EXPECT_EQ(fs::status(folder / "kept.dat").permissions(),
            fs::perms::owner_read | fs::perms::group_read);
}

// Long and strange contents are read only as far as the 44 lines go.
TEST_F(RealFilesTest, LongOrBrokenFilesGiveTheErrRowsOrLoadAndNeverHang) {
  std::string manyLines(DefaultTableFile);
  for (int line = 0; line < 200000; ++line) manyLines += "more\r\n";
  std::string badBytesInDigits(DefaultTableFile);
  badBytesInDigits.insert(5, "\xc3\x28\xff");
  std::string badBytesInLabel(DefaultTableFile);
  badBytesInLabel.replace(badBytesInLabel.find("Hiscores"), 8, "\xed\xa0\x80");
  std::string cut(DefaultTableFile);
  cut.erase(cut.rfind("Vantrell"));
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  };
  const Case cases[] = {
      {"an endless first line", std::string(20'000'000, '9'), false},
      {"an endless line of NUL bytes", std::string(5'000'000, '\0'), false},
      {"invalid UTF-8 in the check digits", badBytesInDigits, false},
      {"cut to 43 lines", cut, false},
      {"far more than 44 lines", manyLines, true},
      {"invalid UTF-8 in line 43, which no check reads", badBytesInLabel, true},
  };
  for (const Case& c : cases) {
    Write("odd.dat", c.bytes);
    PlayedTable();
    // A file that fails its checks gives the "err" rows, not the table as it was.
    EXPECT_EQ(LoadFrom(In("odd.dat")), c.loads ? DefaultTable() : ErrRows()) << c.what;
    EXPECT_EQ(Read("odd.dat"), c.bytes) << c.what;
  }
}

}  // namespace
}  // namespace vantrell
