// RelaxedSchema: what the relaxed reader needs to know of an editing context's schema: which
// nodes are mappings, lists or values, the keys a mapping knows and what a list holds. Nodes
// are built once by whoever owns the context (the editor's schema tree is converted once) and
// outlive every read; they hold plain pointers to each other.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

struct RelaxedSchema {
  enum class Kind { scalar, map, list };

  Kind kind = Kind::scalar;
  // A mapping's known keys as the schema spells them: its fields and those of every variant.
  std::vector<std::pair<std::string, const RelaxedSchema*>> keys;
  // For a list, its items; for a mapping, the values under keys it does not name. May be null.
  const RelaxedSchema* item = nullptr;

  // The known key equal to `key` without regard to ASCII letter case; null when unknown.
  const std::pair<std::string, const RelaxedSchema*>* findKey(std::string_view key) const;
  bool isScalarList() const {
    return kind == Kind::list && item != nullptr && item->kind == Kind::scalar;
  }
};

// An editing context: the schema its text is read against and, for one section of a whole
// configuration, the key that section sits under ("dns"), whose header line a user may paste.
struct RelaxedContext {
  const RelaxedSchema* schema = nullptr;
  std::string wrapperKey;
};

}  // namespace tw
