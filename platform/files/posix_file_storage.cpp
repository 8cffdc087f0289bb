// Files on the real disk, through the system's own calls, so that every write,
// the sync, the close and the rename can be checked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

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

// Unique among running games; a name that is taken, by a file of anybody's,
// is never touched: the exclusive creation and the link both refuse it.
std::string NewTag() {
  static std::atomic<std::uint32_t> counter{0};
  std::array<char, TagDigits + 1> digits{};
  std::snprintf(digits.data(), digits.size(), "%0*x%0*x", TagHalfDigits,
                static_cast<unsigned>(getpid()), TagHalfDigits, static_cast<unsigned>(counter++));
  return digits.data();
}

std::string NewTemporaryName() {
  return TemporarySiblingOf("", NewTag());
}

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

std::optional<FileIdentity> IdentityOf(int descriptor) {
  struct stat opened {};
  if (fstat(descriptor, &opened) != 0) return std::nullopt;
  return FileIdentity{opened.st_dev, opened.st_ino};
}

// Whether `name` in `folder` is still the file the save made.
bool StillNames(int folder, const std::string& name, FileIdentity file) {
  struct stat named {};
  return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == file.device && named.st_ino == file.inode;
}

// The folder is synced after the rename, so that the new name, not just the
// new data, survives a power cut. A folder that cannot be read or synced
// still holds the new table; the save has happened either way.
void SyncFolder(int folder) {
  const int readable = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return;
  fsync(readable);
  close(readable);
}

// An unnamed file is given a name through its entry in /proc, which any
// process may link; without /proc only a privileged process can link it
// directly.
bool LinkUnnamed(int descriptor, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return linkat(descriptor, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// A new file is an unnamed file in the target's folder or, where that file
// system has none, a file under a fresh temporary name there. An unnamed one
// is named only once its data is on the disk, for the moment before the
// rename, so that a save killed on the way leaves nothing behind; a named one
// may leave its own file. Either way a save removes no file but the one it
// made: a name proves nothing, as a player may give any file any name.
class PosixNewFile final : public ByteFile {
 public:
  // `temporaryName` is empty for an unnamed file.
  PosixNewFile(int folder, int writer, FileIdentity identity, std::string temporaryName,
               std::string targetName)
      : folder_(folder),
        writer_(writer),
        identity_(identity),
        temporaryName_(std::move(temporaryName)),
        targetName_(std::move(targetName)) {}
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
    bool intact = !writeFailed_ && fsync(writer_) == 0 && GiveTemporaryName();
    intact = close(writer_) == 0 && intact;
    writer_ = -1;
    const bool replaced =
        intact && renameat(folder_, temporaryName_.c_str(), folder_, targetName_.c_str()) == 0;
    if (replaced) {
      temporaryName_.clear();
      SyncFolder(folder_);
    }
    Abandon();
    return replaced;
  }

 private:
  // Links an unnamed file under a fresh temporary name, now that its data is
  // on the disk; a named one has had its name from the start.
  bool GiveTemporaryName() {
    for (int attempt = 0; temporaryName_.empty() && attempt < TemporaryNameTries; ++attempt) {
      std::string name = NewTemporaryName();
      if (LinkUnnamed(writer_, folder_, name)) {
        temporaryName_ = std::move(name);
      } else if (errno != EEXIST) {
        return false;
      }
    }
    return !temporaryName_.empty();
  }

  // Only the name the save made, and only while it still names the save's
  // own file.
  void Abandon() {
    if (writer_ >= 0) close(writer_);
    writer_ = -1;
    if (!temporaryName_.empty() && StillNames(folder_, temporaryName_, identity_)) {
      unlinkat(folder_, temporaryName_.c_str(), 0);
    }
    temporaryName_.clear();
    if (folder_ >= 0) close(folder_);
    folder_ = -1;
  }

  int folder_;
  int writer_;
  FileIdentity identity_;
  std::string temporaryName_;
  std::string targetName_;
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

int CreateUnnamedIn(int folder) {
  return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
}

// A new, empty file in the folder under a name nobody else uses.
int CreateNamedIn(int folder, std::string& temporaryName) {
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
    temporaryName = NewTemporaryName();
    const int descriptor =
        openat(folder, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               NewFileMode);
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST) break;
  }
  temporaryName.clear();
  return -1;
}

}  // namespace

PosixFileStorage::PosixFileStorage(NewFiles newFiles) : newFiles_(newFiles) {}

std::unique_ptr<ByteFile> PosixFileStorage::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::optional<fs::path> target = FollowLinks(path);
  std::optional<mode_t> existingMode;
  if (!target || !MayReplace(*target, existingMode)) return nullptr;
  const int folder = open(FolderOf(*target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return nullptr;
  std::string temporaryName;
  int writer = newFiles_ == NewFiles::UnnamedWherePossible ? CreateUnnamedIn(folder) : -1;
  if (writer < 0) writer = CreateNamedIn(folder, temporaryName);
  const std::optional<FileIdentity> identity = writer >= 0 ? IdentityOf(writer) : std::nullopt;
  if (!identity) {
    if (writer >= 0) close(writer);
    // Made exclusively by this save an instant ago.
    if (!temporaryName.empty()) unlinkat(folder, temporaryName.c_str(), 0);
    close(folder);
    return nullptr;
  }
  // The replacement keeps the permissions the player gave the old file.
  if (existingMode) fchmod(writer, *existingMode);
  return std::make_unique<PosixNewFile>(folder, writer, *identity, std::move(temporaryName),
                                        target->filename().string());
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
