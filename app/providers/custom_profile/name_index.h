// NameSet and NameMap: insertion-ordered collections keyed by name with hashed look-ups.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw {

// Keeps the order of first insertion; erase moves nothing else.
class NameSet {
 public:
  // True when the name was new.
  bool insert(const std::string& name) {
    if (index_.count(name)) return false;
    // The new name's position is the size before the push, so the index is written first.
    index_.emplace(name, order_.size());
    order_.push_back(name);
    return true;
  }
  void erase(const std::string& name) {
    auto it = index_.find(name);
    if (it == index_.end()) return;
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(it->second));
    index_.erase(it);
    // Positions after the gap have shifted: erasing b from a, b, c moves c from 2 to 1. This makes
    // erase linear in the size of the set, unlike insert.
    for (size_t i = 0; i < order_.size(); ++i) index_[order_[i]] = i;
  }
  bool contains(const std::string& name) const { return index_.count(name) != 0; }
  const std::vector<std::string>& items() const { return order_; }
  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }
  // Order counts: a, b and b, a are unequal.
  bool operator==(const NameSet& o) const { return order_ == o.order_; }

 private:
  std::vector<std::string> order_;
  // Maps each name to its position in order_; both must change together.
  std::unordered_map<std::string, size_t> index_;
};

// A later set of an existing key replaces its value and keeps its position.
template <class V>
class NameMap {
 public:
  using Entry = std::pair<std::string, V>;
  void set(const std::string& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  // Null for an unknown key. The pointer lasts until a new key is set, since the vector may then
  // move its entries; replacing a value keeps it valid.
  const V* find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Lets a caller change a value in place; the key stays out of reach, so the index remains right.
  V* find(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const std::string& key) const { return index_.count(key) != 0; }
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const NameMap& o) const { return entries_ == o.entries_; }

 private:
  std::vector<Entry> entries_;
  // Holds positions rather than pointers, so it stays right when entries_ grows and when the map
  // is copied.
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace tw
