// The text-file service on the real disk, in a folder of the player's own:
// saving replaces a file only when the new one is whole, and loading never
// waits on something that is not a regular file. Every save and load runs as
// a player runs it, as an ordinary user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "platform/files/text_files.h"
#include "tests/platform/player_files.h"

namespace vantrell::testing {
namespace {

using NewFileCalls = PosixFileStorage::NewFileCalls;

// The longest name of a file that a folder allows on the usual file systems.
constexpr std::size_t LongestName = 255;

using PosixFilesTest = PlayerFilesTest;

TEST_F(PosixFilesTest, ASaveReplacesTheOldFileOnlyWhenClosedAndKeepsItsPermissions) {
  const fs::path target = In("VNT_scores.dat");
  Write(target, "old\r\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  HeldSave save(target, workingFolder);
  ASSERT_TRUE(save.Written());
  EXPECT_EQ(Contents(target), "old\r\n") << "the old file must stay whole until the close";
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"})
      << "the new file has no name while it is written";

  EXPECT_EQ(save.Finish(), 0);
  EXPECT_EQ(Contents(target), Table(HeldSave::Line));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PosixFilesTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  fs::create_directory(In("elsewhere"));
  GiveTo(In("elsewhere"), Player());
  const fs::path real = In("elsewhere") / "scores.dat";
  Write(real, "old\r\n");
  fs::create_symlink("elsewhere/scores.dat", In("link.dat"));

  EXPECT_TRUE(SaveTable(In("link.dat")));
  EXPECT_TRUE(fs::is_symlink(In("link.dat")));
  EXPECT_EQ(Contents(real), Table(NewLine));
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
  const auto closed = As(Player(), [&] {
    TextFiles files{storage};
    if (!files.Create(0, target.string())) return 2;
    files.WriteLine(0, u"new");
    fs::create_directory(target);  // something else took the name meanwhile
    return files.Close(0) ? 1 : 0;
  });
  EXPECT_EQ(closed, 0) << "the save must say it failed";
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
}

TEST_F(PosixFilesTest, OnlyRegularFilesAreReplaced) {
  fs::create_directory(In("folder"));
  ASSERT_EQ(mkfifo(In("pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", In("link-to-pipe"));
  for (const char* name : {"folder", "pipe", "link-to-pipe", "missing-folder/x.dat"}) {
    const auto created = As(Player(), [&] {
      TextFiles files{storage};
      return files.Create(0, In(name).string()) ? 1 : 0;
    });
    ASSERT_TRUE(created.has_value()) << name << ": creating it blocked";
    EXPECT_EQ(*created, 0) << name;
  }
  EXPECT_TRUE(fs::is_directory(In("folder")));
  EXPECT_TRUE(fs::is_fifo(In("pipe")));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"folder", "link-to-pipe", "pipe"}));
}

TEST_F(PosixFilesTest, AReadOnlyFileIsNeitherReplacedNorLostButStillLoads) {
  const fs::path readOnly = In("read-only.dat");
  Write(readOnly, Table(u"-7"));
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(Loads(readOnly, Table(u"-7")));
  EXPECT_FALSE(SaveTable(readOnly));
  EXPECT_EQ(Contents(readOnly), Table(u"-7"));
  EXPECT_TRUE(SaveTable(In("writable.dat"))) << "a save beside it works";
}

TEST_F(PosixFilesTest, WhatIsNotARegularFileDoesNotOpenAndNothingWaits) {
  fs::create_directory(In("folder"));
  ASSERT_EQ(mkfifo(In("pipe without writer").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", In("link-to-zero"));
  for (const std::string& path : {In("folder").string(), In("pipe without writer").string(),
                                  std::string("/dev/zero"), In("link-to-zero").string()}) {
    const auto opened = As(Player(), [&] {
      TextFiles files{storage};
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
    EXPECT_TRUE(Loads(In(name), Table(NewLine))) << name.size() << " bytes";
    EXPECT_EQ(Contents(In(name)), Table(NewLine)) << "nothing after the table";
    EXPECT_EQ(Names(folder), std::vector<std::string>{name});
    fs::remove(In(name));
  }
}

// The ways a save keeps its new file until it replaces the target: unnamed,
// as on this disk; named from the start, as on a file system without unnamed
// files (NFS, vfat, exfat); and named once written, where the kernel names no
// unnamed file for this process (no /proc, and linking by descriptor kept
// for the privileged).
enum class Way { Unnamed, NoUnnamedFiles, UnnamedCannotBeNamed };

NewFileCalls CallsFor(Way way) {
  NewFileCalls calls = PosixFileStorage::SystemCalls();
  if (way == Way::NoUnnamedFiles) {
    calls.makeUnnamed = [](int, mode_t) {
      errno = EOPNOTSUPP;
      return -1;
    };
  }
  if (way == Way::UnnamedCannotBeNamed) {
    calls.nameUnnamed = [](int, int, const std::string&) {
      errno = ENOENT;
      return false;
    };
  }
  return calls;
}

// Every test below holds for every way of saving, with the folder on the
// tests' disk or on a second one, and the player's working folder on the
// other.
class EveryWayOfSaving : public PlayerFilesTest,
                         public ::testing::WithParamInterface<std::tuple<Way, Disk>> {
 protected:
  EveryWayOfSaving()
      : PlayerFilesTest(std::get<Disk>(GetParam()), CallsFor(std::get<Way>(GetParam()))) {}

  Way TheWay() const { return std::get<Way>(GetParam()); }
  NewFileCalls Calls() const { return CallsFor(TheWay()); }
  // Whether the new file has no name while its lines are written.
  bool UnnamedWhileWritten() const { return TheWay() != Way::NoUnnamedFiles; }
};

std::string NameOf(const ::testing::TestParamInfo<std::tuple<Way, Disk>>& param) {
  constexpr const char* ways[] = {"Unnamed", "NoUnnamedFiles", "UnnamedCannotBeNamed"};
  constexpr const char* disks[] = {"OnTheTestsDisk", "OnASecondDisk"};
  return std::string(ways[static_cast<int>(std::get<Way>(param.param))]) +
         disks[static_cast<int>(std::get<Disk>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(PosixFiles, EveryWayOfSaving,
                         ::testing::Combine(::testing::Values(Way::Unnamed, Way::NoUnnamedFiles,
                                                              Way::UnnamedCannotBeNamed),
                                            ::testing::Values(Disk::Tests, Disk::Second)),
                         NameOf);

// A name of the form the game gives the file it is about to rename proves
// nothing: it may be a player's own file, a table the game itself saved
// under that name, or another game's save still being written.
TEST_P(EveryWayOfSaving, NoFileIsRemovedForItsNameWhateverItIs) {
  const fs::path target = In("VNT_scores.dat");
  HeldSave running(target, workingFolder, Calls());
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
  EXPECT_EQ(Contents(In(tableUnderSuchAName)), Table(NewLine));

  EXPECT_EQ(running.Finish(), 0) << "the running save still replaces the file";
  EXPECT_EQ(Contents(target), Table(HeldSave::Line));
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

    HeldSave killed(target, workingFolder, Calls());
    ASSERT_TRUE(killed.Written());
    killed.Kill();
    EXPECT_EQ(Contents(target), Table(u"-7")) << "after a kill";
    // A new file with no name yet goes with the process that made it.
    if (UnnamedWhileWritten()) {
      EXPECT_EQ(Names(folder), std::vector<std::string>{name}) << "after a kill";
    }

    EXPECT_TRUE(SaveTable(target));
    EXPECT_EQ(Contents(target), Table(NewLine));
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
  }
}

// A player's first save makes a file of theirs, under their umask, that they
// load and save over again; a save over their own file in their own folder
// replaces it by a rename.
TEST_P(EveryWayOfSaving, APlayersFirstSaveMakesAFileTheyLoadAndSaveOverByARename) {
  const fs::path target = In("VNT_scores.dat");
  ASSERT_TRUE(SaveTable(target));
  const struct stat made = StatusOf(target);
  EXPECT_EQ(made.st_uid, Player().uid);
  EXPECT_EQ(made.st_gid, Player().gid);
  EXPECT_EQ(made.st_mode & 07777, 0666 & ~PlayersUmask);
  EXPECT_TRUE(Loads(target, Table(NewLine)));

  ASSERT_TRUE(SaveTable(target, Player(), HeldSave::Line));
  const struct stat replaced = StatusOf(target);
  EXPECT_NE(replaced.st_ino, made.st_ino) << "a rename puts a new file in the old one's place";
  EXPECT_EQ(replaced.st_mode, made.st_mode);
  EXPECT_TRUE(Loads(target, Table(HeldSave::Line)));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
}

// Tags the test knows beforehand, so that it can take their names.
std::function<std::string()> CountingTags() {
  auto count = std::make_shared<unsigned>(0);
  return [count] {
    std::array<char, 17> tag{};
    std::snprintf(tag.data(), tag.size(), "%016x", ++*count);
    return std::string(tag.data());
  };
}

TEST_P(EveryWayOfSaving, ATakenTemporaryNameIsNeitherWrittenNorFailsTheSave) {
  NewFileCalls calls = Calls();
  calls.newTag = CountingTags();
  PosixFileStorage counted(calls);
  // The first names the save tries are the player's own files.
  std::set<std::string> taken;
  const std::function<std::string()> tagsTheSaveTries = CountingTags();
  for (int tag = 0; tag < 3; ++tag) {
    const std::string name = TemporarySiblingOf("", tagsTheSaveTries());
    Write(In(name), "a player's own");
    taken.insert(name);
  }
  const fs::path target = In("VNT_scores.dat");
  Write(target, Table(u"-7"));
  const ino_t old = StatusOf(target).st_ino;

  EXPECT_EQ(As(Player(), [&] { return WriteTable(counted, target, NewLine) ? 0 : 1; }), 0);
  EXPECT_EQ(Contents(target), Table(NewLine));
  EXPECT_NE(StatusOf(target).st_ino, old) << "the save is still a rename, under a name further on";
  for (const std::string& name : taken) EXPECT_EQ(Contents(In(name)), "a player's own") << name;
  std::set<std::string> names = taken;
  names.insert("VNT_scores.dat");
  EXPECT_EQ(Names(folder), std::vector<std::string>(names.begin(), names.end()));
}

// The open files of a process that have no name.
std::vector<struct stat> UnnamedFilesOf(pid_t process) {
  std::vector<struct stat> unnamed;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd")) {
    struct stat file {};
    if (stat(entry.path().c_str(), &file) == 0 && S_ISREG(file.st_mode) && file.st_nlink == 0) {
      unnamed.push_back(file);
    }
  }
  return unnamed;
}

// The new file is made in its target's folder, so that it is written on the
// target's disk and can be named and renamed there, wherever the game was
// started from.
TEST_P(EveryWayOfSaving, WhileItIsWrittenTheNewFileIsOnItsTargetsDisk) {
  const fs::path target = In("VNT_scores.dat");
  HeldSave save(target, workingFolder, Calls());
  ASSERT_TRUE(save.Written());
  if (UnnamedWhileWritten()) {
    EXPECT_EQ(Names(folder), std::vector<std::string>{}) << "the new file has no name yet";
    const std::vector<struct stat> unnamed = UnnamedFilesOf(save.Pid());
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].st_dev, StatusOf(folder).st_dev);
  } else {
    EXPECT_EQ(Names(folder).size(), 1u) << "the new file is in the target's folder by its name";
  }
  EXPECT_EQ(save.Finish(), 0);
  EXPECT_EQ(Contents(target), Table(HeldSave::Line));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"VNT_scores.dat"});
}

TEST_F(PosixFilesTest, OpeningCreatesAFileOnlyWhereNothingIs) {
  TextFiles files{storage};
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
}  // namespace vantrell::testing
