#include "platform/files/text_files.h"

#include <cstdio>

#include "platform/text.h"

namespace vantrell {

namespace {

class StdioFile final : public ByteFile {
 public:
  explicit StdioFile(std::FILE* file) : file_(file) {}
  ~StdioFile() override { std::fclose(file_); }
  int ReadByte() override { return std::fgetc(file_); }
  void Write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), file_); }

 private:
  std::FILE* file_;
};

std::unique_ptr<ByteFile> OpenStdio(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return nullptr;
  return std::make_unique<StdioFile>(file);
}

// Reads from a copy of the bytes and writes back into the map when closed,
// as a real file shows its contents once written.
class MemoryFile final : public ByteFile {
 public:
  MemoryFile(std::string& stored, bool writing) : stored_(stored), contents_(stored) {
    if (writing) contents_.clear();
    writing_ = writing;
  }
  ~MemoryFile() override {
    if (writing_) stored_ = contents_;
  }
  int ReadByte() override {
    if (writing_ || at_ >= contents_.size()) return -1;
    return static_cast<unsigned char>(contents_[at_++]);
  }
  void Write(std::string_view bytes) override {
    if (writing_) contents_ += bytes;
  }

 private:
  std::string& stored_;
  std::string contents_;
  std::size_t at_ = 0;
  bool writing_ = false;
};

}  // namespace

std::unique_ptr<ByteFile> PosixFileStorage::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  return OpenStdio(path, "wb");
}

std::unique_ptr<ByteFile> PosixFileStorage::OpenOrCreate(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto file = OpenStdio(path, "rb")) return file;
  // Missing: create it empty, as the open dialog's new names are.
  if (std::FILE* created = std::fopen(path.c_str(), "ab")) std::fclose(created);
  return OpenStdio(path, "rb");
}

std::unique_ptr<ByteFile> MemoryFileStorage::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  return std::make_unique<MemoryFile>(files[path], true);
}

std::unique_ptr<ByteFile> MemoryFileStorage::OpenOrCreate(const std::string& path) {
  if (path.empty()) return nullptr;
  return std::make_unique<MemoryFile>(files[path], false);
}

int TextFiles::OpenFile::Next() {
  if (pushedBack == -1) return bytes->ReadByte();
  const int byte = pushedBack;
  pushedBack = -1;
  return byte;
}

bool TextFiles::Create(int file, const std::string& path) {
  open_.erase(file);
  auto opened = storage_.Create(path);
  if (!opened) return false;
  open_[file] = OpenFile{std::move(opened)};
  return true;
}

bool TextFiles::Open(int file, const std::string& path) {
  open_.erase(file);
  auto opened = storage_.OpenOrCreate(path);
  if (!opened) return false;
  open_[file] = OpenFile{std::move(opened)};
  return true;
}

std::u16string TextFiles::ReadLine(int file) {
  auto found = open_.find(file);
  if (found == open_.end()) return {};
  OpenFile& source = found->second;
  std::string bytes;
  for (int byte = source.Next(); byte != -1; byte = source.Next()) {
    if (byte == '\n') break;
    if (byte == '\r') {
      const int next = source.Next();
      if (next != '\n') source.pushedBack = next;
      break;
    }
    // Four bytes of UTF-8 make at most two code units; beyond the cap the
    // rest of the line is skipped.
    if (bytes.size() < MaxLineLength) bytes += static_cast<char>(byte);
  }
  std::u16string line = Utf8ToUtf16(bytes);
  if (line.size() > MaxLineLength) line.resize(MaxLineLength);
  return line;
}

void TextFiles::WriteLine(int file, std::u16string_view line) {
  auto found = open_.find(file);
  if (found == open_.end()) return;
  found->second.bytes->Write(Utf16ToUtf8(line));
  found->second.bytes->Write("\r\n");
}

void TextFiles::Close(int file) {
  open_.erase(file);
}

void TextFiles::CloseAll() {
  open_.clear();
}

}  // namespace vantrell
