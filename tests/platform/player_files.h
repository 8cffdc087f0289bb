// Saves and loads through the real file service as a player makes them: in a
// child process of an ordinary user, never root, so that the permissions of
// folders and files count as they do for a player. When the suite runs as
// root, the child first becomes nobody; a test whose point needs root, to be
// the saver or to give a file to another user, says so.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/text_files.h"

namespace vantrell::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Passing cases take milliseconds; a blocked call is ended after this.
inline constexpr auto Patience = 10s;
inline constexpr int ScoreFileLines = 44;
// A desktop session's usual umask, under which a new file is 0644.
inline constexpr mode_t PlayersUmask = 022;
inline constexpr std::u16string_view NewLine = u"-1234567";
// A child that could not become its user exits with this, which no body
// returns.
inline constexpr int CouldNotBecomeTheUser = 126;

struct User {
  uid_t uid;
  gid_t gid;
  // The further groups the user belongs to.
  std::vector<gid_t> groups = {};
};

inline bool SuiteRunsAsRoot() {
  return geteuid() == 0;
}

// An ordinary user: nobody where the suite runs as root, else whoever runs it.
inline User Player() {
  constexpr uid_t nobody = 65534;
  if (SuiteRunsAsRoot()) return {nobody, nobody};
  return {geteuid(), getegid()};
}
inline User Root() {
  return {0, 0};
}
// Another user, with a group of their own that a player may belong to.
inline User AnotherUser() {
  constexpr uid_t another = 1000;
  return {another, another};
}

// Makes this child process `user`. Without root, only the suite's own user
// can be had, with the groups it has.
inline bool Become(const User& user) {
  if (!SuiteRunsAsRoot()) return user.uid == geteuid() && user.gid == getegid();
  return setgroups(user.groups.size(), user.groups.data()) == 0 && setgid(user.gid) == 0 &&
         setuid(user.uid) == 0;
}

inline void GiveTo(const fs::path& path, const User& user) {
  if (SuiteRunsAsRoot()) {
    ASSERT_EQ(lchown(path.c_str(), user.uid, user.gid), 0) << path;
  }
}

// The child's exit code, or nothing when it did not end within the patience
// (it is then killed) or did not exit.
inline std::optional<int> ExitCodeOf(pid_t child) {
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

// Starts `body` in a child process that is `user`, with the player's umask,
// working in `workingFolder`; the child exits with what `body` returns.
inline pid_t StartAs(const User& user, const fs::path& workingFolder,
                     const std::function<int()>& body) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (!Become(user) || chdir(workingFolder.c_str()) != 0) _exit(CouldNotBecomeTheUser);
  umask(PlayersUmask);
  _exit(body());
}

// Runs `body` as `user` and gives its exit code: a call that blocks fails
// the test in seconds instead of hanging it.
inline std::optional<int> RunAs(const User& user, const fs::path& workingFolder,
                                const std::function<int()>& body) {
  return ExitCodeOf(StartAs(user, workingFolder, body));
}

// What a save makes, and what a player's game writes: 44 equal lines.
inline std::string Table(std::u16string_view line) {
  std::string table;
  for (int count = 1; count <= ScoreFileLines; ++count) {
    table += std::string(line.begin(), line.end()) + "\r\n";
  }
  return table;
}

// Writes the 44 lines of a table through the service: true when saved.
// `beforeClose`, where given, runs between the last line and the close, and
// the save goes on only when it returns true.
inline bool WriteTable(FileStorage& storage, const fs::path& target, std::u16string_view line,
                       const std::function<bool()>& beforeClose = {}) {
  TextFiles files{storage};
  if (!files.Create(0, target.string())) return false;
  for (int count = 1; count <= ScoreFileLines; ++count) files.WriteLine(0, line);
  if (beforeClose && !beforeClose()) return false;
  return files.Close(0);
}

inline struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

// A save in another running game, as the player, held after its 44 lines
// are written and before it closes, until the test lets it finish or kills
// it.
class HeldSave {
 public:
  static constexpr std::u16string_view Line = u"-7654321";

  HeldSave(const fs::path& target, const fs::path& workingFolder,
           PosixFileStorage::NewFileCalls calls = PosixFileStorage::SystemCalls(),
           const User& user = Player()) {
    if (pipe(written_) != 0 || pipe(release_) != 0) return;
    child_ = StartAs(user, workingFolder, [&] { return SaveAndWait(target, calls); });
    close(written_[1]);
    close(release_[0]);
  }
  ~HeldSave() {
    Kill();
    close(written_[0]);
    close(release_[1]);
  }
  HeldSave(const HeldSave&) = delete;
  HeldSave& operator=(const HeldSave&) = delete;

  pid_t Pid() const { return child_; }

  // Whether the save has its lines written, within the patience.
  bool Written() const {
    pollfd signal{written_[0], POLLIN, 0};
    char byte = 0;
    const int patienceMs = std::chrono::milliseconds(Patience).count();
    return poll(&signal, 1, patienceMs) == 1 && read(written_[0], &byte, 1) == 1;
  }
  // As by kill -9, a crash or a power cut.
  void Kill() {
    if (child_ <= 0) return;  // never started, or already ended
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }
  // Lets the save close its file: 0 when it saved the table.
  std::optional<int> Finish() {
    const char go = 'g';
    if (child_ <= 0 || write(release_[1], &go, 1) != 1) return std::nullopt;
    const std::optional<int> code = ExitCodeOf(child_);
    child_ = -1;
    return code;
  }

 private:
  int SaveAndWait(const fs::path& target, const PosixFileStorage::NewFileCalls& calls) {
    close(written_[0]);
    close(release_[1]);
    PosixFileStorage storage(calls);
    const auto sayWrittenAndWait = [&] {
      char byte = 'w';
      return write(written_[1], &byte, 1) == 1 && read(release_[0], &byte, 1) == 1;
    };
    return WriteTable(storage, target, Line, sayWrittenAndWait) ? 0 : 1;
  }

  int written_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
};

// A second file system where the machine has one, without mounting: the
// tmpfs that most Linux machines keep at /dev/shm.
inline std::optional<fs::path> SecondFileSystem(const fs::path& first) {
  const fs::path shared = "/dev/shm";
  struct stat firstStatus {};
  struct stat sharedStatus {};
  if (stat(first.c_str(), &firstStatus) != 0 || stat(shared.c_str(), &sharedStatus) != 0 ||
      !S_ISDIR(sharedStatus.st_mode) || firstStatus.st_dev == sharedStatus.st_dev ||
      access(shared.c_str(), W_OK) != 0) {
    return std::nullopt;
  }
  return shared;
}

// Which disk a test's folder is on: the tests' own, or the second one.
enum class Disk { Tests, Second };

// A folder of the player's own for the files of a test, and a working folder
// of theirs on the other disk where the machine has two, as for a game
// started from one disk that saves to another.
class PlayerFilesTest : public ::testing::Test {
 protected:
  explicit PlayerFilesTest(Disk disk = Disk::Tests,
                           PosixFileStorage::NewFileCalls calls = PosixFileStorage::SystemCalls())
      : disk_(disk), storage(std::move(calls)) {}

  void SetUp() override {
    const fs::path tests = ::testing::TempDir();
    const std::optional<fs::path> second = SecondFileSystem(tests);
    if (disk_ == Disk::Second && !second) {
      GTEST_SKIP() << "no second file system here: /dev/shm is missing, not writable, or on the "
                      "tests' own disk";
    }
    const fs::path thisDisk = disk_ == Disk::Second ? *second : tests;
    const fs::path otherDisk = disk_ == Disk::Second ? tests : second.value_or(tests);
    folder = MakeFolder(thisDisk);
    workingFolder = MakeFolder(otherDisk);
  }
  void TearDown() override {
    for (const fs::path& made : {folder, workingFolder}) {
      if (made.empty()) continue;
      // A test may have taken the right to write from its folders.
      fs::permissions(made, fs::perms::owner_all, fs::perm_options::add);
      for (const auto& entry : fs::recursive_directory_iterator(made)) {
        if (entry.is_directory() && !entry.is_symlink()) {
          fs::permissions(entry, fs::perms::owner_all, fs::perm_options::add);
        }
      }
      fs::remove_all(made);
    }
  }

  // Others may look in, as in a home folder, so that a test may save as
  // another user there too.
  static fs::path MakeFolder(const fs::path& disk) {
    std::string pattern = (disk / "vantrell_files_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    GiveTo(pattern, Player());
    fs::permissions(pattern, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    return pattern;
  }

  fs::path In(const std::string& name) const { return folder / name; }
  static std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // A file of `owner`'s, the player's unless a test says otherwise.
  static void Write(const fs::path& path, const std::string& contents,
                    const User& owner = Player()) {
    std::ofstream(path, std::ios::binary) << contents;
    GiveTo(path, owner);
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

  std::optional<int> As(const User& user, const std::function<int()>& body) {
    return RunAs(user, workingFolder, body);
  }
  bool SaveTable(const fs::path& path, const User& saver = Player(),
                 std::u16string_view line = NewLine) {
    return As(saver, [&] { return WriteTable(storage, path, line) ? 0 : 1; }) == 0;
  }
  // A file size limit makes the disk refuse the rest of the table, as a
  // full disk would.
  bool SaveTableOnAFullDisk(const fs::path& path, const User& saver = Player()) {
    constexpr rlim_t roomForAFewLines = 32;
    return As(saver, [&] {
             signal(SIGXFSZ, SIG_IGN);
             rlimit small{};
             getrlimit(RLIMIT_FSIZE, &small);
             small.rlim_cur = roomForAFewLines;
             if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
             return WriteTable(storage, path, NewLine) ? 0 : 1;
           }) == 0;
  }
  // Whether `user` loads the file as `table`, line by line.
  bool Loads(const fs::path& path, const std::string& table, const User& user = Player()) {
    return As(user, [&] {
             TextFiles files{storage};
             if (!files.Open(0, path.string())) return 1;
             std::string read;
             for (int line = 1; line <= ScoreFileLines; ++line) {
               const std::u16string text = files.ReadLine(0);
               read += std::string(text.begin(), text.end()) + "\r\n";
             }
             return read == table ? 0 : 1;
           }) == 0;
  }

  Disk disk_;
  fs::path folder;
  fs::path workingFolder;
  PosixFileStorage storage;
};

}  // namespace vantrell::testing
