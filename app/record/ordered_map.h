// A map from text keys that keeps insertion order; equal when the entries match, whatever the
// order.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

// Keeps the entries in a vector and searches it from the front, so each lookup costs time in
// proportion to the size. Keys stay unique because entries are added only through set().
template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;
  using mapped_type = V;

  OrderedMap() = default;
  // A repeated key keeps its first place and takes the last value: {a: 1, b: 2, a: 3} becomes {a:
  // 3, b: 2}.
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

  // The pointer refers into the vector, so a later set() or erase() can invalidate it.
  const V* find(std::string_view key) const {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // An existing key keeps its position; a new one is appended.
  void set(std::string key, V value) {
    for (auto& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::move(key), std::move(value));
  }
  bool erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  // With equal sizes and unique keys, finding every entry of one map in the other is enough; no
  // second pass is needed.
  bool operator==(const OrderedMap& other) const {
    if (entries_.size() != other.entries_.size()) return false;
    for (const auto& e : entries_) {
      const V* v = other.find(e.first);
      if (!v || !(*v == e.second)) return false;
    }
    return true;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tw
