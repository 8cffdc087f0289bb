// The text-file service behind FileCreate, FileOpen, FileReadLine,
// FileWriteLine and FileClose, over a storage that is the real file system in
// the game and a map of virtual files in tests.
//
// A saved file never leaves a half-written or emptied file behind. A new
// table is kept until it is whole, then as a rule written beside its target
// and put in its place in one rename. Where that would change who owns the
// file or leave its other names on the old table, or where the folder takes
// no new file, the table goes into the file itself in one write and the file
// is cut to its length, which a reader of the table's lines sees as the old
// table or the new one. A save removes no file but the one it made. Reading
// never waits: only regular files open, and one line is read in a bounded
// number of bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace vantrell {

// One open file of a storage. Destroyed before Finish, a new file is
// abandoned and its target stays as it was.
class ByteFile {
 public:
  virtual ~ByteFile() = default;
  // The next byte, or -1 at the end (always, for a new file).
  virtual int ReadByte() = 0;
  // A failed or short write is remembered for Finish.
  virtual void Write(std::string_view bytes) = 0;
  // Closes the file. A new file replaces its target now, if every write and
  // the close worked: true; otherwise the target is left exactly as it was
  // and the result is false. A file opened for reading just closes: true.
  virtual bool Finish() = 0;
};

class FileStorage {
 public:
  virtual ~FileStorage() = default;
  // Begins a new file whose contents replace those of `path` when finished;
  // `path` is not touched yet. Null when that is not possible.
  virtual std::unique_ptr<ByteFile> Create(const std::string& path) = 0;
  // Opens a regular file for reading, creating it empty when nothing is at
  // the path; null for anything else (a folder, a pipe, a device).
  virtual std::unique_ptr<ByteFile> OpenOrCreate(const std::string& path) = 0;
};

// The name a new file has just before it replaces `target`: a short hidden
// name of the game's own in the same folder, so that the rename never
// crosses file systems and the name fits beside a target of any legal name.
std::string TemporarySiblingOf(const std::string& target, std::string_view tag);

class PosixFileStorage final : public FileStorage {
 public:
  // The calls a save makes that differ between file systems and kernels,
  // and the tags of its temporary names. The game uses the system's own;
  // tests take a call away, or choose the tags, to try on any disk the way
  // a save goes where that call fails or that name is taken.
  struct NewFileCalls {
    // An unnamed file in `folder`, named only once its data is on the disk,
    // so that a save killed while writing leaves nothing behind; -1 with
    // errno set where the folder's file system has none.
    std::function<int(int folder, mode_t mode)> makeUnnamed;
    // Names a finished unnamed file in `folder`; false with errno set,
    // EEXIST where the name is taken.
    std::function<bool(int file, int folder, const std::string& name)> nameUnnamed;
    // The tag of the next temporary name, unique among running games.
    std::function<std::string()> newTag;
  };
  static NewFileCalls SystemCalls();

  explicit PosixFileStorage(NewFileCalls calls = SystemCalls());

  // A link is followed: the file it points to is what gets saved. The saved
  // file keeps its owner, group and permissions, and no other file is ever
  // removed, whatever its name.
  std::unique_ptr<ByteFile> Create(const std::string& path) override;
  std::unique_ptr<ByteFile> OpenOrCreate(const std::string& path) override;

 private:
  NewFileCalls calls_;
};

// Files as byte strings by path, with the same rules as the real disk; what
// a finished file wrote is in `files`.
class MemoryFileStorage final : public FileStorage {
 public:
  // The tag of a new file's temporary sibling while it is being written.
  static constexpr std::string_view TemporaryTag = "partial";

  std::map<std::string, std::string> files;
  // Paths that hold something other than a regular file (a folder, a named
  // pipe, a device): they neither open nor get replaced.
  std::set<std::string> notRegularFiles;
  // Every write fails, as on a full disk.
  bool diskFull = false;

  std::unique_ptr<ByteFile> Create(const std::string& path) override;
  std::unique_ptr<ByteFile> OpenOrCreate(const std::string& path) override;
};

class TextFiles {
 public:
  // One ReadLine reads at most this many bytes of text: a longer line ends
  // here and its rest is the next line, so that neither an endless line nor
  // an endless file can hold the game or exhaust its memory.
  static constexpr std::size_t MaxLineBytes = 65536;

  explicit TextFiles(FileStorage& storage) : storage_(storage) {}

  // Both close a file open under the same number first.
  bool Create(int file, const std::string& path);
  bool Open(int file, const std::string& path);
  // LF, CR or CR LF ends a line; an empty text at the end and for a file
  // that is not open.
  std::u16string ReadLine(int file);
  // Appends CR LF.
  void WriteLine(int file, std::u16string_view line);
  // False for a number that is not open, and for a new file that could not
  // be written in full or could not replace its target.
  bool Close(int file);
  void CloseAll();

 private:
  // A lone CR ends a line; the byte read to see whether LF followed is
  // kept for the next line.
  struct OpenFile {
    std::unique_ptr<ByteFile> bytes;
    int pushedBack = -1;
    int Next();
    void SkipLineFeedAfterReturn();
  };

  bool Keep(int file, std::unique_ptr<ByteFile> opened);

  FileStorage& storage_;
  std::map<int, OpenFile> open_;
};

}  // namespace vantrell
