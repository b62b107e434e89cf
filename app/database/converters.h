// Column converters: lists, sets and maps stored as compact JSON text in TEXT columns.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::db {

using StringList = std::vector<std::string>;
// A set that keeps insertion order (how it was built is how it reads back).
using StringSet = std::vector<std::string>;
using StringMap = std::map<std::string, std::string>;
using JsonMap = nlohmann::ordered_json;  // always an object

// Damaged text (not JSON, wrong shape, a non-string element) reads as empty, with a
// warning labelled "string list" / "string set" / "string map".
struct StringListConverter {
  static std::string toSql(const StringList& value);
  static StringList fromSql(const std::string& text);
};

struct StringSetConverter {
  static std::string toSql(const StringSet& value);
  static StringSet fromSql(const std::string& text);
};

struct StringMapConverter {
  static std::string toSql(const StringMap& value);
  static StringMap fromSql(const std::string& text);
};

// No fallback: text that is not a JSON object throws.
struct JsonMapConverter {
  static std::string toSql(const JsonMap& value);
  static JsonMap fromSql(const std::string& text);
};

}  // namespace tw::db
