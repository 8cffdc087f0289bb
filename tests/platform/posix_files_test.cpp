// The text-file service on the real disk, in a folder of its own: saving
// replaces a file only when the new one is whole, and loading never waits on
// something that is not a regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "platform/files/text_files.h"

namespace vantrell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using NewFiles = PosixFileStorage::NewFiles;

// Passing cases take milliseconds; a blocked call is ended after this.
constexpr auto Patience = 10s;
constexpr int ScoreFileLines = 44;
constexpr uid_t Nobody = 65534;
// The longest name of a file that a folder allows on the usual file systems.
constexpr std::size_t LongestName = 255;

// The child's exit code, or nothing when it did not end within the patience
// (it is then killed).
std::optional<int> ExitCodeOf(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(5ms);
  }
  return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

// Runs `body` in a child process and gives its exit code: a call that blocks
// fails the test in seconds instead of hanging it.
std::optional<int> ExitCodeWithin(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return ExitCodeOf(child);
}

// A save in another running game, held after its 44 lines are written and
// before it closes, until the test lets it finish or kills it.
class SaveInAnotherGame {
 public:
  static constexpr std::u16string_view Line = u"-7654321";

  explicit SaveInAnotherGame(const fs::path& target,
                             PosixFileStorage::NewFiles newFiles = NewFiles::UnnamedWherePossible)
      : newFiles_(newFiles) {
    if (pipe(written_) != 0 || pipe(release_) != 0) return;
    child_ = fork();
    if (child_ == 0) _exit(SaveAndWait(target));
    close(written_[1]);
    close(release_[0]);
  }
  ~SaveInAnotherGame() {
    Kill();
    close(written_[0]);
    close(release_[1]);
  }

  // Whether the save has its temporary file written, within the patience.
  bool Written() const {
    pollfd signal{written_[0], POLLIN, 0};
    char byte = 0;
    const int patienceMs = std::chrono::milliseconds(Patience).count();
    return poll(&signal, 1, patienceMs) == 1 && read(written_[0], &byte, 1) == 1;
  }
  void Kill() {
    if (child_ <= 0) return;  // never started, or already ended
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }
  // Lets the save close its file: 0 when it replaced the target.
  std::optional<int> Finish() {
    const char go = 'g';
    if (child_ <= 0 || write(release_[1], &go, 1) != 1) return std::nullopt;
    const std::optional<int> code = ExitCodeOf(child_);
    child_ = -1;
    return code;
  }

 private:
  int SaveAndWait(const fs::path& target) {
    close(written_[0]);
    close(release_[1]);
    PosixFileStorage storage(newFiles_);
    TextFiles files{storage};
    if (!files.Create(0, target.string())) return 2;
    for (int line = 1; line <= ScoreFileLines; ++line) files.WriteLine(0, Line);
    char byte = 'w';
    if (write(written_[1], &byte, 1) != 1 || read(release_[0], &byte, 1) != 1) return 3;
    return files.Close(0) ? 0 : 1;
  }

  PosixFileStorage::NewFiles newFiles_;
  int written_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
};

class PosixFilesTest : public ::testing::Test {
 protected:
  explicit PosixFilesTest(NewFiles newFiles = NewFiles::UnnamedWherePossible) : storage(newFiles) {}

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vantrell_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path In(const std::string& name) const { return folder / name; }
  static std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }
  // The names in a folder: a save leaves no temporary file behind.
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Table(std::u16string_view line) {
    std::string table;
    for (int count = 1; count <= ScoreFileLines; ++count) {
      table += std::string(line.begin(), line.end()) + "\r\n";
    }
    return table;
  }
  bool SaveTable(const fs::path& path) {
    if (!files.Create(0, path.string())) return false;
    for (int line = 1; line <= ScoreFileLines; ++line) files.WriteLine(0, u"-1234567");
    return files.Close(0);
  }
  // A file size limit makes the disk refuse the rest of the table, as a
  // full disk would.
  bool SaveTableOnAFullDisk(const fs::path& path) {
    constexpr rlim_t roomForAFewLines = 32;
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = roomForAFewLines;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
      ADD_FAILURE() << "the file size limit could not be set";
      return true;
    }
    const bool saved = SaveTable(path);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousSignal);
    return saved;
  }

  fs::path folder;
  PosixFileStorage storage;
  TextFiles files{storage};
};

TEST_F(PosixFilesTest, ASaveReplacesTheOldFileOnlyWhenClosedAndKeepsItsPermissions) {
  const fs::path target = In("VNT_scores.dat");
  Write(target, "old\r\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ASSERT_TRUE(files.Create(0, target.string()));
  files.WriteLine(0, u"new");
  EXPECT_EQ(Contents(target), "old\r\n") << "the old file must stay whole until the close";
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"})
      << "the new file has no name while it is written";

  EXPECT_TRUE(files.Close(0));
  EXPECT_EQ(Contents(target), "new\r\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PosixFilesTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  fs::create_directory(In("elsewhere"));
  const fs::path real = In("elsewhere") / "scores.dat";
  Write(real, "old\r\n");
  fs::create_symlink("elsewhere/scores.dat", In("link.dat"));

  EXPECT_TRUE(SaveTable(In("link.dat")));
  EXPECT_TRUE(fs::is_symlink(In("link.dat")));
  EXPECT_EQ(Contents(real).size(), ScoreFileLines * std::string("-1234567\r\n").size());
  EXPECT_EQ(Names(In("elsewhere")), std::vector<std::string>{"scores.dat"});
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"elsewhere", "link.dat"}));
}

TEST_F(PosixFilesTest, AWriteThatFailsLikeOnAFullDiskKeepsTheOldFileAndSaysSo) {
  const fs::path target = In("VNT_scores.dat");
  Write(target, "old\r\n");
  EXPECT_FALSE(SaveTableOnAFullDisk(target));
  EXPECT_EQ(Contents(target), "old\r\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
}

TEST_F(PosixFilesTest, AReplacementThatCannotHappenLeavesNoTraceAndSaysSo) {
  const fs::path target = In("VNT_scores.dat");
  ASSERT_TRUE(files.Create(0, target.string()));
  files.WriteLine(0, u"new");
  fs::create_directory(target);  // something else took the name meanwhile
  EXPECT_FALSE(files.Close(0));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
}

TEST_F(PosixFilesTest, OnlyRegularFilesAreReplaced) {
  fs::create_directory(In("folder"));
  ASSERT_EQ(mkfifo(In("pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", In("link-to-pipe"));
  for (const char* name : {"folder", "pipe", "link-to-pipe", "missing-folder/x.dat"}) {
    const auto created = ExitCodeWithin([&] { return files.Create(0, In(name).string()) ? 1 : 0; });
    ASSERT_TRUE(created.has_value()) << name << ": creating it blocked";
    EXPECT_EQ(*created, 0) << name;
  }
  EXPECT_TRUE(fs::is_directory(In("folder")));
  EXPECT_TRUE(fs::is_fifo(In("pipe")));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"folder", "link-to-pipe", "pipe"}));
}

TEST_F(PosixFilesTest, AReadOnlyFileIsNeitherReplacedNorLostButStillLoads) {
  const fs::path readOnly = In("read-only.dat");
  Write(readOnly, "kept\r\n");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(files.Open(0, readOnly.string()));
  EXPECT_EQ(files.ReadLine(0), u"kept");
  files.Close(0);

  // Whoever runs the tests may be allowed everything; a plain user is not.
  fs::permissions(folder, fs::perms::all);
  const auto asPlainUser = [&](const std::function<bool()>& body) {
    return ExitCodeWithin([&] {
      if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) return 2;
      return body() ? 1 : 0;
    });
  };
  EXPECT_EQ(asPlainUser([&] { return SaveTable(readOnly); }), 0);
  EXPECT_EQ(Contents(readOnly), "kept\r\n");
  EXPECT_EQ(asPlainUser([&] { return SaveTable(In("writable.dat")); }), 1)
      << "a plain user cannot save at all here";
}

TEST_F(PosixFilesTest, WhatIsNotARegularFileDoesNotOpenAndNothingWaits) {
  fs::create_directory(In("folder"));
  ASSERT_EQ(mkfifo(In("pipe without writer").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", In("link-to-zero"));
  for (const std::string& path : {In("folder").string(), In("pipe without writer").string(),
                                  std::string("/dev/zero"), In("link-to-zero").string()}) {
    const auto opened = ExitCodeWithin([&] {
      const bool open = files.Open(0, path);
      const bool empty = files.ReadLine(0).empty();
      return open ? 2 : empty ? 0 : 1;
    });
    ASSERT_TRUE(opened.has_value()) << path << ": opening it blocked";
    EXPECT_EQ(*opened, 0) << path << (*opened == 2 ? ": opened" : ": read a line");
  }
}

TEST_F(PosixFilesTest, FilesUnderTheShortestAndTheLongestNamesAreSavedAndReadBack) {
  for (const std::string& name : {std::string("x"), std::string(LongestName, 'n')}) {
    Write(In(name), "old\r\n");
    EXPECT_TRUE(SaveTable(In(name))) << name.size() << " bytes";
    ASSERT_TRUE(files.Open(0, In(name).string()));
    for (int line = 1; line <= ScoreFileLines; ++line) EXPECT_EQ(files.ReadLine(0), u"-1234567");
    EXPECT_EQ(files.ReadLine(0), u"");
    files.Close(0);
    EXPECT_EQ(Names(folder), std::vector<std::string>{name});
    fs::remove(In(name));
  }
}

// Every test below holds for both ways of keeping a new file until it
// replaces its target: unnamed, as on this disk, and named, as on a file
// system without unnamed files.
class EveryWayOfSaving : public PosixFilesTest, public ::testing::WithParamInterface<NewFiles> {
 protected:
  EveryWayOfSaving() : PosixFilesTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(PosixFiles, EveryWayOfSaving,
                         ::testing::Values(NewFiles::UnnamedWherePossible, NewFiles::Named),
                         [](const ::testing::TestParamInfo<NewFiles>& way) {
                           return way.param == NewFiles::Named ? "Named" : "Unnamed";
                         });

// A name of the form the game gives the file it is about to rename proves
// nothing: it may be a player's own file, a table the game itself saved
// under that name, or another game's save still being written.
TEST_P(EveryWayOfSaving, NoFileIsRemovedForItsNameWhateverItIs) {
  const fs::path target = In("VNT_scores.dat");
  SaveInAnotherGame running(target, GetParam());
  ASSERT_TRUE(running.Written());
  const std::vector<std::string> runningAlone = Names(folder);

  const std::string playersFiles[] = {
      ".vantrell-save-0123456789abcdef",
      ".vantrell-save-00000000000000ff",
      ".vantrell-save-0123456789abcdeg",
      ".vantrell-save-0123456789ABCDEF",
      ".vantrell-save-0123456789abcdef.bak",
      ".vantrell-save-",
      ".VNT_scores.dat.1234-0",
  };
  std::set<std::string> others(std::begin(playersFiles), std::end(playersFiles));
  for (const std::string& name : others) Write(In(name), "not ours");
  fs::create_directory(In(".vantrell-save-00000000000000f0"));
  ASSERT_EQ(mkfifo(In(".vantrell-save-00000000000000f1").c_str(), 0600), 0);
  Write(In("elsewhere.dat"), "not ours");
  fs::create_symlink("elsewhere.dat", In(".vantrell-save-00000000000000f2"));
  others.insert({".vantrell-save-00000000000000f0", ".vantrell-save-00000000000000f1",
                 ".vantrell-save-00000000000000f2", "elsewhere.dat"});
  const std::string tableUnderSuchAName = ".vantrell-save-00000000deadbeef";
  ASSERT_TRUE(SaveTable(In(tableUnderSuchAName)));
  others.insert(tableUnderSuchAName);

  EXPECT_TRUE(SaveTable(In("x.dat")));
  std::set<std::string> expected = others;
  expected.insert(runningAlone.begin(), runningAlone.end());
  expected.insert("x.dat");
  EXPECT_EQ(Names(folder), std::vector<std::string>(expected.begin(), expected.end()));
  for (const std::string& name : playersFiles) EXPECT_EQ(Contents(In(name)), "not ours") << name;
  EXPECT_EQ(Contents(In(tableUnderSuchAName)), Table(u"-1234567"));

  EXPECT_EQ(running.Finish(), 0) << "the running save still replaces the file";
  EXPECT_EQ(Contents(target), Table(SaveInAnotherGame::Line));
  expected.insert("VNT_scores.dat");
  for (const std::string& name : runningAlone) expected.erase(name);
  EXPECT_EQ(Names(folder), std::vector<std::string>(expected.begin(), expected.end()));
}

// Whatever the target is called, a save that fails on the way, on a full
// disk or killed as by kill -9, a crash or a power cut after writing its
// lines and before the rename, leaves the old table whole; a save after it
// works as ever.
TEST_P(EveryWayOfSaving, ASaveThatFailsKeepsTheOldTableWholeWhateverItsName) {
  const std::vector<std::string> targets = {"VNT_scores.dat", ".vantrell-save-00000000deadbeef"};
  for (const std::string& name : targets) {
    SCOPED_TRACE(name);
    const fs::path target = In(name);
    Write(target, Table(u"-7"));
    EXPECT_FALSE(SaveTableOnAFullDisk(target));
    EXPECT_EQ(Contents(target), Table(u"-7")) << "on a full disk";
    EXPECT_EQ(Names(folder), std::vector<std::string>{name}) << "on a full disk";

    SaveInAnotherGame killed(target, GetParam());
    ASSERT_TRUE(killed.Written());
    killed.Kill();
    EXPECT_EQ(Contents(target), Table(u"-7")) << "after a kill";
    // A new file with no name yet goes with the process that made it.
    if (GetParam() == NewFiles::UnnamedWherePossible) {
      EXPECT_EQ(Names(folder), std::vector<std::string>{name}) << "after a kill";
    }

    EXPECT_TRUE(SaveTable(target));
    EXPECT_EQ(Contents(target), Table(u"-1234567"));
    fs::remove_all(folder);
    fs::create_directory(folder);
  }
}

TEST_F(PosixFilesTest, OpeningCreatesAFileOnlyWhereNothingIs) {
  const fs::path missing = In("missing.dat");
  ASSERT_TRUE(files.Open(0, missing.string()));
  EXPECT_EQ(files.ReadLine(0), u"");
  EXPECT_TRUE(files.Close(0));
  EXPECT_TRUE(fs::is_regular_file(missing));
  EXPECT_EQ(fs::file_size(missing), 0u);

  const fs::path existing = In("existing.dat");
  Write(existing, "bel\r\n1000");
  ASSERT_TRUE(files.Open(0, existing.string()));
  EXPECT_EQ(files.ReadLine(0), u"bel");
  EXPECT_EQ(files.ReadLine(0), u"1000");
  EXPECT_EQ(files.ReadLine(0), u"");
  files.Close(0);
  EXPECT_EQ(Contents(existing), "bel\r\n1000");
}

}  // namespace
}  // namespace vantrell
