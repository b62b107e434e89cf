// TextSet: a set of texts kept sorted and unique, so equality and hash ignore stored order.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "record/record.h"

namespace tw {

// Keeps texts in a sorted vector without duplicates, which lets lookup use binary search and
// equality compare item by item. The constructors and with() restore that order through
// normalize(), and with() and without() return changed copies. The vector is public, so code that
// writes to it directly must keep it sorted and unique, or contains() can miss texts that are
// there.
struct TextSet {
  std::vector<std::string> items;  // sorted, unique

  TextSet() = default;
  TextSet(std::initializer_list<std::string> values) : items(values) { normalize(); }
  explicit TextSet(std::vector<std::string> values) : items(std::move(values)) { normalize(); }

  bool contains(const std::string& v) const {
    return std::binary_search(items.begin(), items.end(), v);
  }
  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  TextSet with(const std::string& v) const {
    TextSet out = *this;
    out.items.push_back(v);
    out.normalize();
    return out;
  }
  TextSet without(const std::string& v) const {
    TextSet out = *this;
    // Removing items leaves the rest in order, so no normalize() is needed; an unknown text gives
    // an equal copy.
    out.items.erase(std::remove(out.items.begin(), out.items.end(), v), out.items.end());
    return out;
  }
  bool operator==(const TextSet&) const = default;

  static constexpr std::string_view recordName = "TextSet";
  template <class Self = TextSet>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("items", &Self::items));
    return table;
  }
  // An array of texts; anything else fails.
  static TextSet fromJson(const Json& j) { return TextSet(readValue<std::vector<std::string>>(j)); }
  Json toJson() const { return writeValue(items); }
  // For example, the texts b, a, b give "{a, b}", and an empty set gives "{}".
  std::string toText() const {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out + "}";
  }

 private:
  void normalize() {
    // Sorting comes first because unique drops only neighbouring duplicates. The order is by
    // bytes, so "B" comes before "a".
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
  }
};

}  // namespace tw
