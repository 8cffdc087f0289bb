#include "platform/files/text_files.h"

#include <filesystem>

#include "platform/text.h"

namespace vantrell {

namespace {

constexpr int LineFeed = '\n';
constexpr int CarriageReturn = '\r';
constexpr int EndOfFile = -1;
constexpr std::string_view LineEnd = "\r\n";

}  // namespace

std::string TemporarySiblingOf(const std::string& target, std::string_view tag) {
  const std::filesystem::path path(target);
  std::string name = "." + path.filename().string() + ".";
  name += tag;
  return (path.parent_path() / name).string();
}

int TextFiles::OpenFile::Next() {
  if (pushedBack == EndOfFile) return bytes->ReadByte();
  const int byte = pushedBack;
  pushedBack = EndOfFile;
  return byte;
}

void TextFiles::OpenFile::SkipLineFeedAfterReturn() {
  const int next = Next();
  if (next != LineFeed) pushedBack = next;
}

bool TextFiles::Keep(int file, std::unique_ptr<ByteFile> opened) {
  if (!opened) return false;
  open_[file] = OpenFile{std::move(opened)};
  return true;
}

bool TextFiles::Create(int file, const std::string& path) {
  Close(file);
  return Keep(file, storage_.Create(path));
}

bool TextFiles::Open(int file, const std::string& path) {
  Close(file);
  return Keep(file, storage_.OpenOrCreate(path));
}

std::u16string TextFiles::ReadLine(int file) {
  auto found = open_.find(file);
  if (found == open_.end()) return {};
  OpenFile& source = found->second;
  std::string bytes;
  for (int byte = source.Next(); byte != EndOfFile; byte = source.Next()) {
    if (byte == LineFeed) break;
    if (byte == CarriageReturn) {
      source.SkipLineFeedAfterReturn();
      break;
    }
    // A full line whose end comes right after still ends here; any other
    // byte begins the next line.
    if (bytes.size() == MaxLineBytes) {
      source.pushedBack = byte;
      break;
    }
    bytes += static_cast<char>(byte);
  }
  return Utf8ToUtf16(bytes);
}

void TextFiles::WriteLine(int file, std::u16string_view line) {
  auto found = open_.find(file);
  if (found == open_.end()) return;
  std::string bytes = Utf16ToUtf8(line);
  bytes += LineEnd;
  found->second.bytes->Write(bytes);
}

bool TextFiles::Close(int file) {
  auto found = open_.find(file);
  if (found == open_.end()) return false;
  const bool finished = found->second.bytes->Finish();
  open_.erase(found);
  return finished;
}

void TextFiles::CloseAll() {
  while (!open_.empty()) Close(open_.begin()->first);
}

}  // namespace vantrell
