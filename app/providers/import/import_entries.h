// Small readers shared by the custom-profile import steps: maps, names, text forms and the
// decoding of one entry into an import failure.
#pragma once

#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/compact_error.h"
#include "record/json.h"
#include "providers/import/custom_import_exception.h"

namespace tw::import {

// A copy of the value when it is a map, else none.
inline std::optional<Json> mapOf(const Json* value) {
  if (!value || !value->is_object()) return std::nullopt;
  return *value;
}
inline const Json* entryOf(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  auto it = map.find(std::string(key));
  return it == map.end() ? nullptr : &*it;
}

// The ordinary text of a scalar: integers in decimal, booleans "true"/"false"; none for null.
std::optional<std::string> textForm(const Json& value);
// The text form of an entry, "" when absent or null.
std::string textOf(const Json& map, std::string_view key);
// The map's "name" as text, else "".
inline std::string nameOf(const Json& map) { return textOf(map, "name"); }
// A copy in which each listed key whose value is present and not text holds its text form.
Json stringified(Json map, std::initializer_list<std::string_view> keys);

// Runs fn; any failure becomes an `entry` failure with the given name and its short text.
template <class F>
auto decodeEntry(const std::string& name, F fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const CustomImportException&) {
    throw;
  } catch (...) {
    throw CustomImportException(CustomImportIssue::entry, name,
                                compactError(std::current_exception()));
  }
}

}  // namespace tw::import
