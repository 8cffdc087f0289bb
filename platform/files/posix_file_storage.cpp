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

bool IsRegularFile(int descriptor) {
  struct stat opened {};
  return fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode);
}

// Unique among running games; a name that is taken, by a file of anybody's,
// is never touched: the exclusive creation and the link both refuse it.
std::string NewTag() {
  static std::atomic<std::uint32_t> counter{0};
  std::array<char, TagDigits + 1> digits{};
  std::snprintf(digits.data(), digits.size(), "%0*x%0*x", TagHalfDigits,
                static_cast<unsigned>(getpid()), TagHalfDigits, static_cast<unsigned>(counter++));
  return digits.data();
}

int MakeUnnamedFile(int folder, mode_t mode) {
  return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// An unnamed file is given a name through its entry in /proc, which any
// process may link; without /proc only a privileged process can link it
// directly.
bool NameUnnamedFile(int file, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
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

bool WriteAt(int file, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(file, bytes.data(), bytes.size(), at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  return true;
}

// Writes the whole table from the start of a file and puts it on the disk.
bool WriteAndSync(int file, std::string_view table) {
  return WriteAt(file, table, 0) && fsync(file) == 0;
}

bool CloseChecked(int& file) {
  const bool closed = close(file) == 0;
  file = -1;
  return closed;
}

// Who the file a save replaces belongs to, and what they allow.
struct Ownership {
  uid_t owner;
  gid_t group;
  mode_t mode;
};

// The new file is the old one to everybody but its inode: a save by root, or
// by another member of the file's group, leaves the file to whom it belonged,
// who may go on saving it. False where this saver may not give them: root
// may, an owner may give a group they belong to. The owner goes first, as a
// change of owner may clear set-id bits that the mode then puts back.
bool TakeOver(int file, const Ownership& old) {
  return fchown(file, old.owner, old.group) == 0 && fchmod(file, old.mode) == 0;
}

// A new table is kept whole until it is stored: it is a few hundred bytes,
// and neither way of storing it may show a part of it.
class NewTable : public ByteFile {
 public:
  int ReadByte() final { return -1; }
  void Write(std::string_view bytes) final { table_ += bytes; }
  bool Finish() final {
    if (finished_) return false;
    finished_ = true;
    const bool stored = Store(table_);
    Release();
    return stored;
  }

 protected:
  // Puts the table in the target's place: true only once it is on the disk.
  virtual bool Store(std::string_view table) = 0;
  // Lets go of what the save holds, stored or not.
  virtual void Release() = 0;

 private:
  std::string table_;
  bool finished_ = false;
};

// A new file beside the target that replaces it in one rename once the table
// is on the disk. Unnamed where the folder's file system allows, it is named
// only for the moment before the rename, so that a save killed on the way
// leaves nothing behind; a named one may leave its own file. Either way a
// save removes no file but the one it made: a name proves nothing, as a
// player may give any file any name.
class Replacement final : public NewTable {
 public:
  // Null where the folder takes no new file, or where the new file cannot be
  // given the old one's owner and group.
  static std::unique_ptr<Replacement> Begin(const fs::path& target, std::optional<Ownership> old,
                                            const PosixFileStorage::NewFileCalls& calls) {
    const int folder = open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return nullptr;
    auto replacement = std::unique_ptr<Replacement>(
        new Replacement(folder, target.filename().string(), old, calls));
    const int unnamed = calls.makeUnnamed(folder, NewFileMode);
    const bool made = unnamed >= 0 ? replacement->Keep(unnamed, "") : replacement->MakeNamed();
    return made ? std::move(replacement) : nullptr;
  }
  ~Replacement() override { Release(); }

 private:
  Replacement(int folder, std::string targetName, std::optional<Ownership> old,
              PosixFileStorage::NewFileCalls calls)
      : folder_(folder), targetName_(std::move(targetName)), old_(old), calls_(std::move(calls)) {}

  static fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
  }

  std::string NewTemporaryName() const { return TemporarySiblingOf("", calls_.newTag()); }

  // `name` is empty for an unnamed file.
  bool Keep(int writer, std::string name) {
    writer_ = writer;
    temporaryName_ = std::move(name);
    const std::optional<FileIdentity> identity = IdentityOf(writer_);
    if (!identity) {
      // Made exclusively by this save an instant ago.
      if (!temporaryName_.empty()) unlinkat(folder_, temporaryName_.c_str(), 0);
      temporaryName_.clear();
      return false;
    }
    identity_ = *identity;
    return !old_ || TakeOver(writer_, *old_);
  }

  // A new, empty file under the first temporary name nobody uses.
  bool MakeNamed() {
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
      std::string name = NewTemporaryName();
      const int writer = openat(folder_, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
      if (writer >= 0) return Keep(writer, std::move(name));
      if (errno != EEXIST) return false;
    }
    return false;
  }

  enum class Naming { Named, AllNamesTaken, Refused };

  // Links the unnamed file under the first free temporary name, now that its
  // data is on the disk; a named one has had its name from the start.
  Naming GiveTemporaryName() {
    if (!temporaryName_.empty()) return Naming::Named;
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
      std::string name = NewTemporaryName();
      if (calls_.nameUnnamed(writer_, folder_, name)) {
        temporaryName_ = std::move(name);
        return Naming::Named;
      }
      if (errno != EEXIST) return Naming::Refused;
    }
    return Naming::AllNamesTaken;
  }

  // Where this process may not name an unnamed file (no /proc, and linking
  // by descriptor is kept for the privileged), the table is written again
  // into a named one, which replaces the target all the same. Names that are
  // all taken are no such case: a named file would find them taken too.
  bool WriteUnderATemporaryName(std::string_view table) {
    const Naming naming = GiveTemporaryName();
    if (naming != Naming::Refused) return naming == Naming::Named;
    close(writer_);
    writer_ = -1;
    return MakeNamed() && WriteAndSync(writer_, table);
  }

  // The data reaches the disk before the rename, so that the target is
  // always either the old file or the whole new one.
  bool Store(std::string_view table) override {
    if (!WriteAndSync(writer_, table) || !WriteUnderATemporaryName(table) ||
        !CloseChecked(writer_) ||
        renameat(folder_, temporaryName_.c_str(), folder_, targetName_.c_str()) != 0) {
      return false;
    }
    temporaryName_.clear();
    SyncFolder(folder_);
    return true;
  }

  // Only the name the save made, and only while it still names the save's
  // own file.
  void Release() override {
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
  int writer_ = -1;
  FileIdentity identity_;
  std::string temporaryName_;
  std::string targetName_;
  std::optional<Ownership> old_;
  PosixFileStorage::NewFileCalls calls_;
};

// The target itself, written over where no new file can take its place: the
// folder takes no new file, the saver may not give one the old file's owner
// and group, or the file has more names, which must all show the new table.
// The whole table goes over the old bytes in one write, and the file is then
// cut to its length; as no line past the table's last is read, the file
// loads as the old table or the new one at every moment.
class Rewrite final : public NewTable {
 public:
  static std::unique_ptr<Rewrite> Open(const fs::path& target) {
    // Never a link put in the file's place meanwhile, never a wait on a pipe.
    const int file =
        open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return nullptr;
    if (!IsRegularFile(file)) {
      close(file);
      return nullptr;
    }
    return std::unique_ptr<Rewrite>(new Rewrite(file));
  }
  ~Rewrite() override { Release(); }

 private:
  explicit Rewrite(int file) : file_(file) {}

  // Room for a longer table is taken first, so that a full disk refuses the
  // save before an old byte is touched; the old table, whose lines all end,
  // reads the same with zeros after it.
  bool MakeRoom(std::size_t size) {
    struct stat now {};
    if (fstat(file_, &now) != 0) return false;
    const off_t oldSize = now.st_size;
    const auto newSize = static_cast<off_t>(size);
    if (newSize <= oldSize || posix_fallocate(file_, oldSize, newSize - oldSize) == 0) return true;
    ftruncate(file_, oldSize);
    return false;
  }

  bool Store(std::string_view table) override {
    return MakeRoom(table.size()) && WriteAt(file_, table, 0) &&
           ftruncate(file_, static_cast<off_t>(table.size())) == 0 && fsync(file_) == 0 &&
           CloseChecked(file_);
  }

  void Release() override {
    if (file_ >= 0) close(file_);
    file_ = -1;
  }

  int file_;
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

// Only a regular file that this process may write is saved over, or a path
// where nothing is: a folder, a device or a pipe is never swapped for a file,
// and a read-only file stays read-only to the game as it is to every other
// program.
bool MaySave(const fs::path& target, std::optional<struct stat>& existing) {
  struct stat found {};
  if (stat(target.c_str(), &found) != 0) return errno == ENOENT;
  if (!S_ISREG(found.st_mode)) return false;
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  existing = found;
  return true;
}

}  // namespace

PosixFileStorage::NewFileCalls PosixFileStorage::SystemCalls() {
  return {MakeUnnamedFile, NameUnnamedFile, NewTag};
}

PosixFileStorage::PosixFileStorage(NewFileCalls calls) : calls_(std::move(calls)) {}

std::unique_ptr<ByteFile> PosixFileStorage::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::optional<fs::path> target = FollowLinks(path);
  std::optional<struct stat> existing;
  if (!target || !MaySave(*target, existing)) return nullptr;
  if (!existing) return Replacement::Begin(*target, std::nullopt, calls_);
  // Every name of a file that has several shows the new table only when the
  // file itself is written.
  if (existing->st_nlink == 1) {
    const Ownership old{existing->st_uid, existing->st_gid, existing->st_mode & PermissionBits};
    if (auto replacement = Replacement::Begin(*target, old, calls_)) return replacement;
  }
  return Rewrite::Open(*target);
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
