// Whose a saved file is: a save keeps the file's owner, group and
// permissions whoever makes it, and saves wherever the player may write the
// file. The common save puts a new file in the old one's place by a rename;
// where that would change the file's owner or group, where the folder takes
// no new file, or where the file has more names, the file itself is written.
// A file the player may not write is never saved over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/text_files.h"
#include "tests/platform/player_files.h"

namespace vantrell::testing {
namespace {

enum class Outcome { Renamed, WrittenInPlace, Refused };

// The table found in the file: longer than the new one, so that a file
// written in place must also be cut.
const std::string OldTable = Table(u"-70000000000");
constexpr const char* SecondName = "second name.dat";

// A member of the other user's group.
User Member() {
  User member = Player();
  member.groups = {AnotherUser().gid};
  return member;
}
// The player, but with the other user's group.
User PlayerOfTheOthersGroup() {
  return {Player().uid, AnotherUser().gid};
}

struct Case {
  const char* name;
  User saver;
  // Whose the file is, none where there is no file yet, and its permissions.
  std::optional<User> owner;
  mode_t mode;
  // Whose the folder is, and its permissions.
  User folderOwner;
  mode_t folderMode;
  int names;
  Outcome outcome;
  // To be another than the player, or to give a file to another.
  bool needsRoot;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::vector<Case> Cases() {
  const User player = Player();
  const User another = AnotherUser();
  using enum Outcome;
  // clang-format off
  return {
      {"ThePlayersOwnFileInTheirOwnFolder",       player,   player,                   0644, player,  0755, 1, Renamed,        false},
      {"NoFileYet",                               player,   std::nullopt,             0,    player,  0755, 1, Renamed,        false},
      {"RootOverAPlayers640File",                 Root(),   player,                   0640, player,  0755, 1, Renamed,        true},
      {"AGroupMemberOverTheGroups664File",        Member(), another,                  0664, another, 0775, 1, WrittenInPlace, true},
      {"ThePlayersOwnFileOfAGroupTheyBelongTo",   Member(), PlayerOfTheOthersGroup(), 0640, player,  0755, 1, Renamed,        true},
      {"ThePlayersOwnFileInAFolderTheyMayNotWrite", player, player,                   0644, player,  0555, 1, WrittenInPlace, false},
      {"ThePlayersOwnFileWithASecondName",        player,   player,                   0644, player,  0755, 2, WrittenInPlace, false},
      {"ThePlayersOwnReadOnlyFile",               player,   player,                   0444, player,  0755, 1, Refused,        false},
      {"AnothersFileInThePlayersFolder",          player,   another,                  0644, player,  0755, 1, Refused,        true},
  };
  // clang-format on
}

class WhoseSavedFile : public PlayerFilesTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    if (GetParam().needsRoot && !SuiteRunsAsRoot()) {
      GTEST_SKIP() << "needs root: to save as another than the player, or to give a file to "
                      "another user";
    }
    PlayerFilesTest::SetUp();
    if (GetParam().needsRoot && !CanBeGivenTo(AnotherUser())) {
      GTEST_SKIP() << "user " << AnotherUser().uid << " cannot be given a file here";
    }
  }

  // Not in a user namespace that leaves the other user out.
  bool CanBeGivenTo(const User& user) {
    const fs::path probe = In("probe");
    std::ofstream(probe).put('p');
    const bool given = lchown(probe.c_str(), user.uid, user.gid) == 0;
    fs::remove(probe);
    return given;
  }

  // A folder as the case gives it, holding the file as the case gives it.
  fs::path Place(const Case& c) {
    const fs::path place = In("place");
    fs::create_directory(place);
    const fs::path target = place / "VNT_scores.dat";
    if (c.owner) {
      Write(target, OldTable, *c.owner);
      fs::permissions(target, static_cast<fs::perms>(c.mode));
      if (c.names == 2) fs::create_hard_link(target, place / SecondName);
    }
    GiveTo(place, c.folderOwner);
    fs::permissions(place, static_cast<fs::perms>(c.folderMode));
    return target;
  }
};

std::string NameOf(const ::testing::TestParamInfo<Case>& c) {
  return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Saves, WhoseSavedFile, ::testing::ValuesIn(Cases()), NameOf);

TEST_P(WhoseSavedFile, KeepsOwnerGroupAndPermissionsAndLoadsAndSavesAgainForItsOwner) {
  const Case& c = GetParam();
  const fs::path target = Place(c);
  struct stat before {};
  if (c.owner) before = StatusOf(target);

  const bool saved = SaveTable(target, c.saver);
  if (c.outcome == Outcome::Refused) {
    EXPECT_FALSE(saved);
    EXPECT_EQ(Contents(target), OldTable) << "refused, the file stays whole";
    return;
  }
  ASSERT_TRUE(saved);
  EXPECT_EQ(Contents(target), Table(NewLine));
  const struct stat after = StatusOf(target);
  const User owner = c.owner.value_or(c.saver);
  EXPECT_EQ(after.st_uid, owner.uid);
  EXPECT_EQ(after.st_gid, owner.gid);
  EXPECT_EQ(after.st_mode & 07777, c.owner ? c.mode : 0666 & ~PlayersUmask);
  if (c.owner) {
    EXPECT_EQ(after.st_ino == before.st_ino, c.outcome == Outcome::WrittenInPlace)
        << (c.outcome == Outcome::Renamed ? "a rename puts a new file in the old one's place"
                                          : "the file itself is written");
  }
  if (c.names == 2) {
    EXPECT_EQ(Contents(target.parent_path() / SecondName), Table(NewLine));
  }
  EXPECT_EQ(Names(target.parent_path()).size(), static_cast<std::size_t>(c.names))
      << "no temporary file is left";

  EXPECT_TRUE(Loads(target, Table(NewLine), owner));
  EXPECT_TRUE(SaveTable(target, owner, HeldSave::Line)) << "its owner saves it again";
  EXPECT_TRUE(Loads(target, Table(HeldSave::Line), owner));
}

// Killed after its lines are written, or refused room on a full disk, a save
// that writes into the file itself leaves the old table whole; a later save
// works.
using WrittenInPlace = WhoseSavedFile;

std::vector<Case> InPlaceCases() {
  std::vector<Case> inPlace;
  for (const Case& c : Cases()) {
    if (c.outcome == Outcome::WrittenInPlace) inPlace.push_back(c);
  }
  return inPlace;
}

INSTANTIATE_TEST_SUITE_P(Saves, WrittenInPlace, ::testing::ValuesIn(InPlaceCases()), NameOf);

TEST_P(WrittenInPlace, ASaveThatFailsLeavesTheOldTable) {
  const Case& c = GetParam();
  const fs::path target = Place(c);
  // Shorter than the new table, so that the save must find room for it.
  const std::string shortTable = Table(u"-7");
  Write(target, shortTable, *c.owner);

  {
    HeldSave killed(target, workingFolder, PosixFileStorage::SystemCalls(), c.saver);
    ASSERT_TRUE(killed.Written());
    killed.Kill();
  }
  EXPECT_TRUE(Loads(target, shortTable, *c.owner)) << "after a kill";
  EXPECT_FALSE(SaveTableOnAFullDisk(target, c.saver));
  EXPECT_EQ(Contents(target), shortTable) << "on a full disk";
  EXPECT_TRUE(Loads(target, shortTable, *c.owner)) << "on a full disk";

  EXPECT_TRUE(SaveTable(target, c.saver));
  EXPECT_TRUE(Loads(target, Table(NewLine), *c.owner));
}

}  // namespace
}  // namespace vantrell::testing
