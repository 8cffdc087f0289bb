// Virtual files for tests, with the observable rules of the real disk: a new
// file is written beside its target, under a temporary name of its own, and
// replaces the target only when finished with every write intact.
#include "platform/files/text_files.h"

namespace vantrell {

namespace {

// The first free temporary name beside `target`: no other file, and no
// other save in progress, is ever overwritten.
std::string FreeTemporarySiblingOf(const MemoryFileStorage& storage, const std::string& target) {
  std::string tag(MemoryFileStorage::TemporaryTag);
  for (int taken = 1; storage.files.contains(TemporarySiblingOf(target, tag)); ++taken) {
    tag = std::string(MemoryFileStorage::TemporaryTag) + "-" + std::to_string(taken);
  }
  return TemporarySiblingOf(target, tag);
}

// Reads from a copy taken at opening, as a file read from disk would.
class MemoryReadFile final : public ByteFile {
 public:
  explicit MemoryReadFile(std::string contents) : contents_(std::move(contents)) {}
  int ReadByte() override {
    if (at_ >= contents_.size()) return -1;
    return static_cast<unsigned char>(contents_[at_++]);
  }
  void Write(std::string_view) override {}
  bool Finish() override { return true; }

 private:
  std::string contents_;
  std::size_t at_ = 0;
};

class MemoryNewFile final : public ByteFile {
 public:
  MemoryNewFile(MemoryFileStorage& storage, std::string target)
      : storage_(storage),
        target_(std::move(target)),
        temporary_(FreeTemporarySiblingOf(storage, target_)) {
    storage_.files[temporary_].clear();
  }
  ~MemoryNewFile() override {
    if (!finished_) storage_.files.erase(temporary_);
  }
  int ReadByte() override { return -1; }
  void Write(std::string_view bytes) override {
    if (storage_.diskFull) writeFailed_ = true;
    if (!writeFailed_) storage_.files[temporary_] += bytes;
  }
  bool Finish() override {
    finished_ = true;
    auto written = storage_.files.extract(temporary_);
    if (writeFailed_ || written.empty() || storage_.notRegularFiles.contains(target_)) {
      return false;
    }
    storage_.files[target_] = std::move(written.mapped());
    return true;
  }

 private:
  MemoryFileStorage& storage_;
  std::string target_;
  std::string temporary_;
  bool writeFailed_ = false;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<ByteFile> MemoryFileStorage::Create(const std::string& path) {
  if (path.empty() || notRegularFiles.contains(path)) return nullptr;
  return std::make_unique<MemoryNewFile>(*this, path);
}

std::unique_ptr<ByteFile> MemoryFileStorage::OpenOrCreate(const std::string& path) {
  if (path.empty() || notRegularFiles.contains(path)) return nullptr;
  return std::make_unique<MemoryReadFile>(files[path]);
}

}  // namespace vantrell
