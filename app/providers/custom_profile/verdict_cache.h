// CustomProxyVerdicts: the core's verdict on each proxy definition it has judged, keyed by content.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "record/json.h"

namespace tw {

// Two definitions with the same entries share one verdict whatever their key order. An empty
// verdict means the core accepted the definition. Entries are only ever added.
class CustomProxyVerdicts {
 public:
  const std::string* find(const Json& definition) const;
  void store(const Json& definition, std::string verdict);
  size_t size() const { return entries_.size(); }

  // Objects with sorted keys, so equal content gives equal text.
  static std::string keyOf(const Json& definition);

 private:
  std::unordered_map<std::string, size_t> index_;
  std::vector<std::pair<Json, std::string>> entries_;  // insertion order
};

}  // namespace tw
