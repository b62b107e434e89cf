// The parsed form of the message format file and of one language's catalog file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::l10n::tool {

enum class Category : std::uint8_t { Zero, One, Two, Few, Many, Other };
inline constexpr std::array<const char*, 6> kCategoryNames{"zero", "one",  "two",
                                                           "few",  "many", "other"};
std::optional<Category> categoryFromName(const std::string& name);

enum class ArgType { Integer, Number, Text, Value };

struct Param {
  std::string name;
  ArgType type = ArgType::Value;
};

// One key of the shared key set, as the format file declares it.
struct KeyDecl {
  std::string key;
  bool asked = true;
  std::vector<Param> params;
  int line = 0;
};

// A language the format knows, with the plural categories its texts may use.
struct LanguageDecl {
  std::string locale;
  std::vector<Category> categories;
};

struct Format {
  std::vector<LanguageDecl> languages;
  std::vector<KeyDecl> keys;
  std::map<std::string, std::size_t> index;  // key -> position in keys
};

// A text after parsing: literal runs, argument references and plural blocks.
struct Segment;
using Segments = std::vector<Segment>;

struct PluralBlock {
  int arg = 0;
  std::array<std::optional<Segments>, 6> forms;
};

struct Segment {
  enum class Kind { Literal, Argument, Plural } kind = Kind::Literal;
  std::string text;  // UTF-8, for Literal
  int arg = 0;       // for Argument
  std::shared_ptr<PluralBlock> plural;
};

struct Entry {
  std::string key;
  int arity = 0;
  Segments segments;
  int line = 0;
};

struct Catalog {
  std::string locale;
  std::vector<Entry> entries;  // in file order
};

}  // namespace tw::l10n::tool
