/*
 * Looks a key up by comparing it with the known keys in order, and returns the first match in the
 * schema's spelling.
 */
#include "yaml/relaxed_schema.h"

namespace tw {

namespace relaxed_detail {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only A to Z are folded, so the bytes of non-ASCII letters must match exactly.
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace
}  // namespace relaxed_detail

const std::pair<std::string, const RelaxedSchema*>* RelaxedSchema::findKey(
    std::string_view key) const {
  if (kind != Kind::map) return nullptr;
  for (const auto& entry : keys)
    if (relaxed_detail::equalsIgnoringCase(entry.first, key)) return &entry;
  return nullptr;
}

}  // namespace tw
