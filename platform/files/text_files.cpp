/*
 * Keeps numbered text files open over ByteFile storage and reads and writes them one line at a
 * time. Each number maps to an OpenFile that holds one byte of push-back. ReadLine uses that byte
 * to end a line at LF, CR or CRLF and to split lines longer than MaxLineBytes. WriteLine writes
 * the line as UTF-8 followed by CRLF. Create and Open first close any file already open under the
 * same number, and Close reports whether the storage finished the file.
 */
#include "platform/files/text_files.h"

#include <filesystem>

#include "platform/text.h"

namespace vantrell {

namespace {

constexpr int LineFeed = '\n';
constexpr int CarriageReturn = '\r';
// The value ReadByte returns at the end; it also marks the push-back slot as empty.
constexpr int EndOfFile = -1;
constexpr std::string_view LineEnd = "\r\n";
// Short enough that a tag of its own fits in any folder's longest name.
constexpr std::string_view TemporaryPrefix = ".vantrell-save-";

}  // namespace

// A bare target name has an empty parent, so "save.txt" gives just the prefix and the tag, with no
// folder in front.
std::string TemporarySiblingOf(const std::string& target, std::string_view tag) {
  std::string name(TemporaryPrefix);
  name += tag;
  return (std::filesystem::path(target).parent_path() / name).string();
}

int TextFiles::OpenFile::Next() {
  if (pushedBack == EndOfFile) return bytes->ReadByte();
  const int byte = pushedBack;
  pushedBack = EndOfFile;
  return byte;
}

void TextFiles::OpenFile::SkipLineFeedAfterReturn() {
  const int next = Next();
  // After a lone CR, the next byte is kept for the next line; an end of file pushed back here just
  // leaves the slot empty.
  if (next != LineFeed) pushedBack = next;
}

// A null ByteFile adds no entry, so the number stays closed.
bool TextFiles::Keep(int file, std::unique_ptr<ByteFile> opened) {
  if (!opened) return false;
  open_[file] = OpenFile{std::move(opened)};
  return true;
}

bool TextFiles::Create(int file, const std::string& path) {
  // Any file already open under this number is finished first, and its result is discarded.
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
      // The byte is not lost: the next ReadLine starts with it.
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
  // The entry is erased whether or not Finish succeeds; only its result is passed on.
  const bool finished = found->second.bytes->Finish();
  open_.erase(found);
  return finished;
}

void TextFiles::CloseAll() {
  while (!open_.empty()) Close(open_.begin()->first);
}

}  // namespace vantrell
