// Sprites by the number the game names them by. A level tests hundreds of
// overlaps a frame, each looking up two sprites, so the game's small numbers
// index a table; any other number still works, more slowly. A stored
// sprite stays where it is until it is replaced or erased.
#pragma once

#include <map>
#include <optional>
#include <vector>

namespace vantrell {

template <typename Sprite>
class SpriteStore {
 public:
  SpriteStore() : table_(TableSize) {}

  Sprite* Find(int number) {
    if (InTable(number)) {
      std::optional<Sprite>& slot = table_[static_cast<std::size_t>(number)];
      return slot ? &*slot : nullptr;
    }
    const auto found = others_.find(number);
    return found == others_.end() ? nullptr : &found->second;
  }
  const Sprite* Find(int number) const { return const_cast<SpriteStore*>(this)->Find(number); }

  // Replaces what the number held.
  Sprite& Put(int number, Sprite sprite) {
    if (InTable(number)) return table_[static_cast<std::size_t>(number)].emplace(std::move(sprite));
    others_.erase(number);
    return others_.emplace(number, std::move(sprite)).first->second;
  }

  void Erase(int number) {
    if (InTable(number)) {
      table_[static_cast<std::size_t>(number)].reset();
    } else {
      others_.erase(number);
    }
  }

  void Clear() {
    for (std::optional<Sprite>& slot : table_) slot.reset();
    others_.clear();
  }

 private:
  static constexpr int TableSize = 1024;
  static bool InTable(int number) { return number >= 0 && number < TableSize; }

  std::vector<std::optional<Sprite>> table_;
  std::map<int, Sprite> others_;
};

}  // namespace vantrell
