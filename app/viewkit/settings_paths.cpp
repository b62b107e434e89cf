/*
 * Reads and writes JSON values by dotted path, one recursion per segment: "a.b" handles "a", then
 * "b" inside it.
 */
#include "viewkit/settings_paths.h"

namespace tw::viewkit {

Json valueAtPath(const Json& record, std::string_view path) {
  const auto dot = path.find('.');
  const std::string head(path.substr(0, dot));
  if (!record.is_object() || !record.contains(head)) return nullptr;
  if (dot == std::string_view::npos) return record[head];
  return valueAtPath(record[head], path.substr(dot + 1));
}

void setAtPath(Json& record, std::string_view path, const Json& value) {
  const auto dot = path.find('.');
  const std::string head(path.substr(0, dot));
  if (dot == std::string_view::npos) {
    record[head] = value;
    return;
  }
  Json& parent = record[head];
  // A parent that is missing, null or of another type becomes an empty object, losing what it
  // held.
  if (!parent.is_object()) parent = Json::object();
  setAtPath(parent, path.substr(dot + 1), value);
}

}  // namespace tw::viewkit
