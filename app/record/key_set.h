// An insertion-ordered set of enumeration values; equal when it holds the same values.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "record/enum_meta.h"

namespace tw {

template <DeclaredEnum E>
class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<E> values) {
    for (E v : values) insert(v);
  }
  explicit KeySet(const std::vector<E>& values) {
    for (E v : values) insert(v);
  }

  bool contains(E v) const { return std::find(values_.begin(), values_.end(), v) != values_.end(); }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }
  const std::vector<E>& values() const { return values_; }

  // Appends when missing; returns whether it was added.
  bool insert(E v) {
    if (contains(v)) return false;
    values_.push_back(v);
    return true;
  }

  bool operator==(const KeySet& other) const {
    if (values_.size() != other.values_.size()) return false;
    return std::all_of(values_.begin(), values_.end(), [&](E v) { return other.contains(v); });
  }

  // Written as the list of wire names in set order.
  Json toJson() const {
    Json list = Json::array();
    for (E v : values_) list.push_back(std::string(Enum<E>::wire(v)));
    return list;
  }

  // Elements that are no wire name (or no text) are skipped; each value is taken once.
  static KeySet fromJsonList(const Json& list) {
    if (!list.is_array()) throw FormatException("A key list must be a list, got " + list.dump());
    KeySet set;
    for (const auto& item : list) {
      if (!item.is_string()) continue;
      if (auto v = Enum<E>::fromWire(item.get_ref<const std::string&>())) set.insert(*v);
    }
    return set;
  }

 private:
  std::vector<E> values_;
};

}  // namespace tw
