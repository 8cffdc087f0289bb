// The text-file service behind FileCreate, FileOpen, FileReadLine,
// FileWriteLine and FileClose, over a storage that is the real file system in
// the game and a map of virtual files in tests.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vantrell {

class ByteFile {
 public:
  virtual ~ByteFile() = default;
  // The next byte, or -1 at the end.
  virtual int ReadByte() = 0;
  virtual void Write(std::string_view bytes) = 0;
};

class FileStorage {
 public:
  virtual ~FileStorage() = default;
  // Creates the file or empties it; null when that is not possible.
  virtual std::unique_ptr<ByteFile> Create(const std::string& path) = 0;
  // Opens the file for reading, creating it empty when it is missing.
  virtual std::unique_ptr<ByteFile> OpenOrCreate(const std::string& path) = 0;
};

class PosixFileStorage final : public FileStorage {
 public:
  std::unique_ptr<ByteFile> Create(const std::string& path) override;
  std::unique_ptr<ByteFile> OpenOrCreate(const std::string& path) override;
};

// Files as byte strings by path; what a closed file wrote is in `files`.
class MemoryFileStorage final : public FileStorage {
 public:
  std::map<std::string, std::string> files;
  std::unique_ptr<ByteFile> Create(const std::string& path) override;
  std::unique_ptr<ByteFile> OpenOrCreate(const std::string& path) override;
};

class TextFiles {
 public:
  // A line longer than this keeps its first code units only, so that a file
  // with an endless line cannot exhaust memory.
  static constexpr std::size_t MaxLineLength = 65536;

  explicit TextFiles(FileStorage& storage) : storage_(storage) {}

  bool Create(int file, const std::string& path);
  bool Open(int file, const std::string& path);
  // LF, CR or CR LF ends a line; an empty text at the end and for a file
  // that is not open.
  std::u16string ReadLine(int file);
  // Appends CR LF.
  void WriteLine(int file, std::u16string_view line);
  void Close(int file);
  void CloseAll();

 private:
  // A lone CR ends a line; the byte read to see whether LF followed is
  // kept for the next line.
  struct OpenFile {
    std::unique_ptr<ByteFile> bytes;
    int pushedBack = -1;
    int Next();
  };

  FileStorage& storage_;
  std::map<int, OpenFile> open_;
};

}  // namespace vantrell
