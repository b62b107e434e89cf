// SearchQuery / whereMatches: case-insensitive all-terms search over the text fields of records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tw {

using SearchFields = std::vector<std::optional<std::string>>;

class SearchQuery {
 public:
  // Lower-cased and split at runs of white space; empty pieces dropped.
  explicit SearchQuery(std::string_view text = {});

  const std::vector<std::string>& terms() const { return terms_; }
  bool hasTerms() const { return !terms_.empty(); }

  // True without terms; else every term is a substring of the present fields joined by "\n",
  // lower-cased.
  bool matches(const SearchFields& fields) const;
  bool matchesJoined(const std::string& joinedLower) const;

  // The present fields joined by "\n" and lower-cased.
  static std::string joinFields(const SearchFields& fields);

 private:
  std::vector<std::string> terms_;
};

// Joined texts kept per record object (by address), so a re-filter does not re-lower-case.
// A cache belongs to one list of records: clear it when the records are replaced.
class SearchCache {
 public:
  const std::string* find(const void* record) const {
    const auto it = texts_.find(record);
    return it == texts_.end() ? nullptr : &it->second;
  }
  const std::string& put(const void* record, std::string text) {
    return texts_[record] = std::move(text);
  }
  void clear() { texts_.clear(); }

 private:
  std::unordered_map<const void*, std::string> texts_;
};

// The items unchanged without terms, else those the query matches, in order. Texts and
// numbers are never cached (they are values, not record objects).
template <typename T, typename FieldsOf>
std::vector<T> whereMatches(const std::vector<T>& items, const SearchQuery& query,
                            FieldsOf&& fieldsOf, SearchCache* cache = nullptr) {
  if (!query.hasTerms()) return items;
  constexpr bool cacheable = !std::is_arithmetic_v<T> && !std::is_same_v<T, std::string>;
  std::vector<T> result;
  for (const T& item : items) {
    bool matched;
    if (cacheable && cache) {
      const std::string* text = cache->find(&item);
      if (!text) text = &cache->put(&item, SearchQuery::joinFields(fieldsOf(item)));
      matched = query.matchesJoined(*text);
    } else {
      matched = query.matches(fieldsOf(item));
    }
    if (matched) result.push_back(item);
  }
  return result;
}

}  // namespace tw
