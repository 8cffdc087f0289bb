/*
 * Writes and reads the packed sprite format. A Writer appends little-endian numbers to a growing
 * byte vector, and a Reader walks a byte span, where any short read becomes a failure that sticks.
 * EncodeSprites emits the magic, the count and each sprite through WriteSprite. DecodeSprites
 * checks the magic, bounds the count by the bytes left and reads each sprite through ReadSprite,
 * and it accepts the result only if the reader ends exactly at the blob's end.
 */
#include "art/sprite_blob.h"

#include <array>
#include <cstddef>

namespace vantrell {
namespace {

constexpr std::array<std::uint8_t, 4> Magic = {'V', 'S', 'P', 'R'};
constexpr std::size_t EntryBytes = 7;

class Writer {
 public:
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void U8(std::uint8_t value) { out_.push_back(value); }
  // Low byte first: 0x1234 is written as 0x34 then 0x12.
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value & 0xFF));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  // Low half first, so 0x12345678 becomes the bytes 78 56 34 12.
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Every read checks the remaining length first; a short read leaves the
// reader failed and returns zero from then on.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // position_ never passes bytes_.size(), so the subtraction cannot wrap.
  bool Has(std::size_t count) const { return !failed_ && bytes_.size() - position_ >= count; }
  bool Failed() const { return failed_; }
  bool AtEnd() const { return !failed_ && position_ == bytes_.size(); }

  std::uint8_t U8() {
    if (!Has(1)) {
      failed_ = true;
      return 0;
    }
    return bytes_[position_++];
  }
  std::uint16_t U16() {
    // The low byte is read in its own statement so that it is taken from the stream before the
    // high byte.
    const std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | U8() << 8);
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    return low | static_cast<std::uint32_t>(U16()) << 16;
  }
  // Keeps reading every expected byte even after a mismatch, so the result is false on any
  // differing or missing byte.
  bool Expect(std::span<const std::uint8_t> expected) {
    for (std::uint8_t byte : expected) {
      if (U8() != byte) failed_ = true;
    }
    return !failed_;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

void WriteSprite(Writer& writer, const PackedSprite& sprite) {
  writer.U16(static_cast<std::uint16_t>(sprite.width));
  writer.U16(static_cast<std::uint16_t>(sprite.height));
  writer.U32(static_cast<std::uint32_t>(sprite.pixels.size()));
  for (const PixelEntry& pixel : sprite.pixels) {
    writer.U16(pixel.x);
    writer.U16(pixel.y);
    writer.U8(pixel.red);
    writer.U8(pixel.green);
    writer.U8(pixel.blue);
  }
}

std::optional<PackedSprite> ReadSprite(Reader& reader) {
  PackedSprite sprite;
  sprite.width = reader.U16();
  sprite.height = reader.U16();
  const std::uint64_t count = reader.U32();
  // An image cannot hold more opaque pixels than it has pixels; this also
  // keeps a damaged count from asking for a huge allocation.
  const auto area =
      static_cast<std::uint64_t>(sprite.width) * static_cast<std::uint64_t>(sprite.height);
  // Example: a 4 x 3 sprite allows at most 12 entries, which need 84 bytes. Fewer bytes left, or a
  // failed header read, gives no sprite. Because count is at most the area, count times 7 fits in
  // 64 bits.
  if (reader.Failed() || count > area || !reader.Has(count * EntryBytes)) return std::nullopt;
  sprite.pixels.resize(count);
  for (PixelEntry& pixel : sprite.pixels) {
    pixel.x = reader.U16();
    pixel.y = reader.U16();
    pixel.red = reader.U8();
    pixel.green = reader.U8();
    pixel.blue = reader.U8();
  }
  return sprite;
}

}  // namespace

std::vector<std::uint8_t> EncodeSprites(std::span<const PackedSprite> sprites) {
  Writer writer;
  writer.Bytes(Magic);
  writer.U32(static_cast<std::uint32_t>(sprites.size()));
  for (const PackedSprite& sprite : sprites) WriteSprite(writer, sprite);
  return writer.Take();
}

std::optional<std::vector<PackedSprite>> DecodeSprites(std::span<const std::uint8_t> blob) {
  Reader reader(blob);
  if (!reader.Expect(Magic)) return std::nullopt;
  const std::uint32_t count = reader.U32();
  // Each sprite takes at least its eight header bytes.
  constexpr std::size_t SpriteHeaderBytes = 8;
  // Checking count times eight against the bytes left stops the reserve below from reserving for a
  // count the blob cannot hold: 12 bytes after the count allow at most one sprite.
  if (reader.Failed() || !reader.Has(static_cast<std::uint64_t>(count) * SpriteHeaderBytes)) {
    return std::nullopt;
  }
  std::vector<PackedSprite> sprites;
  sprites.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    std::optional<PackedSprite> sprite = ReadSprite(reader);
    if (!sprite) return std::nullopt;
    sprites.push_back(std::move(*sprite));
  }
  // Trailing bytes after the last sprite also reject the whole blob.
  if (!reader.AtEnd()) return std::nullopt;
  return sprites;
}

}  // namespace vantrell
