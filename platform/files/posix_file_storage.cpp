// Files on the real disk, through the system's own calls, so that every write,
// the close and the rename can be checked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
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

class PosixNewFile final : public ByteFile {
 public:
  PosixNewFile(int descriptor, fs::path temporary, fs::path target)
      : descriptor_(descriptor), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~PosixNewFile() override {
    if (descriptor_ >= 0) Abandon();
  }

  int ReadByte() override { return -1; }

  void Write(std::string_view bytes) override {
    while (!writeFailed_ && !bytes.empty()) {
      const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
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
    if (descriptor_ < 0) return false;
    bool intact = !writeFailed_ && fsync(descriptor_) == 0;
    intact = close(descriptor_) == 0 && intact;
    descriptor_ = -1;
    if (intact && std::rename(temporary_.c_str(), target_.c_str()) == 0) return true;
    unlink(temporary_.c_str());
    return false;
  }

 private:
  void Abandon() {
    close(descriptor_);
    descriptor_ = -1;
    unlink(temporary_.c_str());
  }

  int descriptor_;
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

std::string TemporaryTag() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// A new, empty file beside the target under a name nobody else uses.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
    temporary = TemporarySiblingOf(target.string(), TemporaryTag());
    const int descriptor =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool IsRegularFile(int descriptor) {
  struct stat opened {};
  return fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode);
}

}  // namespace

std::unique_ptr<ByteFile> PosixFileStorage::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::optional<fs::path> target = FollowLinks(path);
  std::optional<mode_t> existingMode;
  if (!target || !MayReplace(*target, existingMode)) return nullptr;
  fs::path temporary;
  const int descriptor = CreateTemporaryBeside(*target, temporary);
  if (descriptor < 0) return nullptr;
  // The replacement keeps the permissions the player gave the old file.
  if (existingMode) fchmod(descriptor, *existingMode);
  return std::make_unique<PosixNewFile>(descriptor, std::move(temporary), *target);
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
