// Files on the real disk, through the system's own calls, so that every write,
// the close and the rename can be checked.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/files/text_files.h"

namespace vantrell {

namespace {

namespace fs = std::filesystem;

// As the system itself gives up on a chain of links.
constexpr int MaxLinkHops = 40;
constexpr int TemporaryNameTries = 100;
// Less the user's umask, as for any new file.
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 07777;
constexpr std::size_t ReadChunkBytes = 4096;
// A temporary's tag: the process number and a count, as hexadecimal digits.
constexpr int TagHalfDigits = 8;
constexpr std::size_t TagDigits = 2 * TagHalfDigits;

// Never waits: a pipe with no writer or a device opens at once and is then
// turned away by its type; a terminal is never taken as the controlling one.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

class PosixReadFile final : public ByteFile {
 public:
  explicit PosixReadFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixReadFile() override { Finish(); }

  int ReadByte() override {
    if (at_ == filled_ && !Refill()) return -1;
    return static_cast<unsigned char>(chunk_[at_++]);
  }
  void Write(std::string_view) override {}
  bool Finish() override {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    return true;
  }

 private:
  // A read error ends the file as its end would.
  bool Refill() {
    if (descriptor_ < 0) return false;
    ssize_t read_bytes = 0;
    do {
      read_bytes = read(descriptor_, chunk_.data(), chunk_.size());
    } while (read_bytes < 0 && errno == EINTR);
    at_ = 0;
    filled_ = read_bytes > 0 ? static_cast<std::size_t>(read_bytes) : 0;
    return filled_ > 0;
  }

  int descriptor_;
  std::array<char, ReadChunkBytes> chunk_{};
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
};

// Unique among running games; one left behind by a game that ended is
// skipped by the exclusive creation.
std::string NewTag() {
  static std::atomic<std::uint32_t> counter{0};
  std::array<char, TagDigits + 1> digits{};
  std::snprintf(digits.data(), digits.size(), "%0*x%0*x", TagHalfDigits,
                static_cast<unsigned>(getpid()), TagHalfDigits, static_cast<unsigned>(counter++));
  return digits.data();
}

bool IsLowerHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Only names exactly of the form this game gives its temporaries.
bool IsTemporaryName(std::string_view name) {
  const std::optional<std::string_view> tag = TemporaryTagOf(name);
  return tag && tag->size() == TagDigits && std::ranges::all_of(*tag, IsLowerHexDigit);
}

// Whether `name` in `folder` is still the very file open as `descriptor`.
bool NamesFile(int folder, const char* name, int descriptor) {
  struct stat opened {};
  struct stat named {};
  return fstat(descriptor, &opened) == 0 &&
         fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// A running save holds the lock on its temporary until the file has its
// final name or is gone: that is how other saves, in this game or another,
// tell it from one that a killed save left.
// Where the file system has no locks, nobody can take one for stale.
bool LockUnlessHeld(int descriptor) {
  return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// The new file has two descriptors of one open file: the writer, whose close
// is checked before the rename, and the keeper, which holds the file's lock
// until the file has its final name or is gone, so that no other save ever
// finds it unlocked under a temporary name.
class PosixNewFile final : public ByteFile {
 public:
  PosixNewFile(int writer, int keeper, fs::path temporary, fs::path target)
      : writer_(writer),
        keeper_(keeper),
        temporary_(std::move(temporary)),
        target_(std::move(target)) {}
  ~PosixNewFile() override { Abandon(); }

  int ReadByte() override { return -1; }

  void Write(std::string_view bytes) override {
    while (!writeFailed_ && !bytes.empty()) {
      const ssize_t written = write(writer_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        writeFailed_ = true;
        break;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // The data reaches the disk before the rename, so that the target is
  // always either the old file or the whole new one.
  bool Finish() override {
    if (writer_ < 0) return false;
    bool intact = !writeFailed_ && fsync(writer_) == 0;
    intact = close(writer_) == 0 && intact;
    writer_ = -1;
    const bool replaced = intact && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (replaced) temporary_.clear();
    Abandon();
    return replaced;
  }

 private:
  // The name goes before the lock does.
  void Abandon() {
    if (writer_ >= 0) close(writer_);
    writer_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    if (keeper_ >= 0) close(keeper_);
    keeper_ = -1;
  }

  int writer_;
  int keeper_;
  fs::path temporary_;
  fs::path target_;
  bool writeFailed_ = false;
};

// The file a path finally names, through any links; none for a loop.
std::optional<fs::path> FollowLinks(fs::path path) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path pointsTo = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = pointsTo.is_absolute() ? pointsTo : path.parent_path() / pointsTo;
  }
  return std::nullopt;
}

// Only a regular file that this process may write is replaced: a folder, a
// device or a pipe is never swapped for a file, and a read-only file stays
// read-only to the game as it is to every other program.
bool MayReplace(const fs::path& target, std::optional<mode_t>& existingMode) {
  struct stat existing {};
  if (stat(target.c_str(), &existing) != 0) return errno == ENOENT;
  if (!S_ISREG(existing.st_mode)) return false;
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  existingMode = existing.st_mode & PermissionBits;
  return true;
}

bool IsRegularFile(int descriptor) {
  struct stat opened {};
  return fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode);
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// A new, empty file beside the target under a name nobody else uses, locked
// before it is written.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
    temporary = TemporarySiblingOf(target.string(), NewTag());
    const int descriptor =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) break;
    if (LockUnlessHeld(descriptor) && NamesFile(AT_FDCWD, temporary.c_str(), descriptor)) {
      return descriptor;
    }
    // Another save took it for stale in the instant before the lock, and
    // removes it.
    close(descriptor);
  }
  temporary.clear();
  return -1;
}

// A temporary of ours that no running save holds: its save was killed
// before the rename. It is removed only while still the file that was
// locked, never a file that took its name meanwhile.
void RemoveIfStale(int folder, const char* name) {
  const int descriptor =
      openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return;
  if (IsRegularFile(descriptor) && flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
      NamesFile(folder, name, descriptor)) {
    unlinkat(folder, name, 0);
  }
  close(descriptor);
}

void RemoveStaleTemporaries(const fs::path& folder) {
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = readdir(entries)) {
    if (IsTemporaryName(entry->d_name)) RemoveIfStale(dirfd(entries), entry->d_name);
  }
  closedir(entries);
}

}  // namespace

std::unique_ptr<ByteFile> PosixFileStorage::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::optional<fs::path> target = FollowLinks(path);
  std::optional<mode_t> existingMode;
  if (!target || !MayReplace(*target, existingMode)) return nullptr;
  RemoveStaleTemporaries(FolderOf(*target));
  fs::path temporary;
  const int writer = CreateTemporaryBeside(*target, temporary);
  if (writer < 0) return nullptr;
  // The replacement keeps the permissions the player gave the old file.
  if (existingMode) fchmod(writer, *existingMode);
  const int keeper = fcntl(writer, F_DUPFD_CLOEXEC, 0);
  auto created = std::make_unique<PosixNewFile>(writer, keeper, std::move(temporary), *target);
  // Without its keeper the file could not hold its lock: it is abandoned.
  return keeper >= 0 ? std::move(created) : nullptr;
}

std::unique_ptr<ByteFile> PosixFileStorage::OpenOrCreate(const std::string& path) {
  if (path.empty()) return nullptr;
  int descriptor = open(path.c_str(), ReadFlags);
  if (descriptor < 0 && errno == ENOENT) {
    // Created only where nothing is, so an existing file is never emptied,
    // even one that appears meanwhile.
    descriptor = open(path.c_str(), ReadFlags | O_CREAT | O_EXCL, NewFileMode);
    if (descriptor < 0 && errno == EEXIST) descriptor = open(path.c_str(), ReadFlags);
  }
  if (descriptor < 0) return nullptr;
  if (!IsRegularFile(descriptor)) {
    close(descriptor);
    return nullptr;
  }
  return std::make_unique<PosixReadFile>(descriptor);
}

}  // namespace vantrell
