/*
 * Turns lists, sets and maps into compact JSON text and back. Writing is a plain dump. Reading a
 * string list, set or map goes through decodeOrRestore, so a parse or shape error thrown by the
 * decode step is logged and replaced by an empty value. The JSON map has no such wrapper, and its
 * errors reach the caller.
 */
#include "database/converters.h"

#include <algorithm>
#include <stdexcept>

#include "database/db_log.h"

namespace tw::db {

namespace {

// The columns' plain lists and maps, keys sorted; named apart from tw::Json (key order as stored),
// which the other sources of this file's unity batch must still see.
using ListJson = nlohmann::json;

// Strict reader shared by the list and the set. It throws instead of repairing, which is what lets
// decodeOrRestore log the damage and fall back.
StringList readStrings(const std::string& text) {
  ListJson j = ListJson::parse(text);
  if (!j.is_array())
    throw std::invalid_argument("expected a JSON array, got " + std::string(j.type_name()));
  StringList out;
  out.reserve(j.size());
  for (const auto& e : j) {
    // One wrong element rejects the whole text: ["a", 1] ends up as an empty list, not as "a".
    if (!e.is_string())
      throw std::invalid_argument("expected a string element, got " + std::string(e.type_name()));
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace

std::string StringListConverter::toSql(const StringList& value) { return ListJson(value).dump(); }

StringList StringListConverter::fromSql(const std::string& text) {
  return decodeOrRestore(
      "string list", [&] { return readStrings(text); }, [] { return StringList{}; });
}

std::string StringSetConverter::toSql(const StringSet& value) { return ListJson(value).dump(); }

StringSet StringSetConverter::fromSql(const std::string& text) {
  return decodeOrRestore(
      "string set",
      [&] {
        StringSet out;
        // Duplicates are dropped here and not in toSql. The first one keeps its place: ["b", "a",
        // "b"] reads as b, a.
        for (auto& s : readStrings(text))
          if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
        return out;
      },
      [] { return StringSet{}; });
}

std::string StringMapConverter::toSql(const StringMap& value) { return ListJson(value).dump(); }

StringMap StringMapConverter::fromSql(const std::string& text) {
  return decodeOrRestore(
      "string map",
      [&] {
        ListJson j = ListJson::parse(text);
        if (!j.is_object())
          throw std::invalid_argument("expected a JSON object, got " + std::string(j.type_name()));
        StringMap out;
        for (auto it = j.begin(); it != j.end(); ++it) {
          if (!it->is_string())
            throw std::invalid_argument("expected a string value for " + it.key());
          out.emplace(it.key(), it->get<std::string>());
        }
        return out;
      },
      [] { return StringMap{}; });
}

std::string JsonMapConverter::toSql(const JsonMap& value) { return value.dump(); }

JsonMap JsonMapConverter::fromSql(const std::string& text) {
  JsonMap j = JsonMap::parse(text);
  if (!j.is_object())
    throw std::invalid_argument("expected a JSON object, got " + std::string(j.type_name()));
  return j;
}

}  // namespace tw::db
