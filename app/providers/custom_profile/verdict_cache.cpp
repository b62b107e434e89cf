/*
 * Stores verdicts in an append-only vector and finds them through a map from canonical text to
 * vector index. find() and store() both go through keyOf(), so they agree on what counts as the
 * same definition.
 */
#include "providers/custom_profile/verdict_cache.h"

#include <algorithm>

namespace tw {

namespace {
// Sorts keys at each depth but keeps array order: {"b":1,"a":[2,1]} becomes {"a":[2,1],"b":1}.
void writeCanonical(const Json& v, std::string& out) {
  if (v.is_object()) {
    std::vector<const std::string*> keys;
    for (const auto& [k, _] : v.items()) keys.push_back(&k);
    std::sort(keys.begin(), keys.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    out += '{';
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i) out += ',';
      // Dumping the key quotes and escapes it, so its characters cannot pass for structure.
      out += Json(*keys[i]).dump();
      out += ':';
      writeCanonical(v.at(*keys[i]), out);
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ',';
      writeCanonical(v[i], out);
    }
    out += ']';
  } else {
    out += v.dump();
  }
}
}  // namespace

std::string CustomProxyVerdicts::keyOf(const Json& definition) {
  std::string out;
  writeCanonical(definition, out);
  return out;
}

// The pointer leads into entries_, so a later store() of a new definition may invalidate it; copy
// the text to keep it.
const std::string* CustomProxyVerdicts::find(const Json& definition) const {
  auto it = index_.find(keyOf(definition));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void CustomProxyVerdicts::store(const Json& definition, std::string verdict) {
  auto key = keyOf(definition);
  if (auto it = index_.find(key); it != index_.end()) {
    entries_[it->second].second = std::move(verdict);
    return;
  }
  // The size before the append is the index the new entry gets, so this must precede emplace_back.
  index_.emplace(std::move(key), entries_.size());
  entries_.emplace_back(definition, std::move(verdict));
}

}  // namespace tw
