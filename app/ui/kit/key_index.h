// KeyIndex: where each key of one list stands in it, for lists of many keys that change every
// second: one flat table, no allocation per key. It holds views, so the keys must outlive it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace tw::ui {

class KeyIndex {
 public:
  explicit KeyIndex(std::size_t expected) { reset(expected); }

  // Empties the index for about `expected` keys; a table big enough already is kept, so an index
  // filled again every second does not allocate (and fault in) a fresh one each time.
  void reset(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    if (capacity <= slots_.size() && slots_.size() <= capacity * 4) {
      std::fill(slots_.begin(), slots_.end(), Slot{});
    } else {
      slots_.assign(capacity, Slot{});
    }
    mask_ = slots_.size() - 1;
    size_ = 0;
  }

  // False (and the first place kept) when the key is there already. Places are 0 or more.
  bool insert(std::string_view key, int value) {
    return insert(key, std::hash<std::string_view>{}(key), value);
  }
  // The same with the key's std::hash<std::string_view> known already.
  bool insert(std::string_view key, std::size_t hash, int value) {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.value < 0) {
        s = {key, hash, value};
        if (++size_ * 2 > slots_.size()) grow();
        return true;
      }
      if (s.hash == hash && s.key == key) return false;
    }
  }
  // -1 when the key is not there.
  int find(std::string_view key) const {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.value < 0) return -1;
      if (s.hash == hash && s.key == key) return s.value;
    }
  }
  bool contains(std::string_view key) const { return find(key) >= 0; }

 private:
  struct Slot {
    std::string_view key;
    std::size_t hash = 0;
    int value = -1;  // -1: empty
  };
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.value < 0) continue;
      std::size_t i = s.hash & mask_;
      while (slots_[i].value >= 0) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace tw::ui
