// The compiled form of a catalog: constant message tables emitted by the build, read without
// parsing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tw::l10n {

enum class PluralCategory : std::uint8_t { Zero, One, Two, Few, Many, Other };
inline constexpr std::size_t kPluralCategoryCount = 6;

struct Segment;

struct SegmentList {
  const Segment* data = nullptr;
  std::uint16_t size = 0;
};

// Forms of one plural block; `present` has bit i set when form i (PluralCategory order) is given.
struct PluralBlock {
  std::uint8_t arg = 0;
  std::uint8_t present = 0;
  std::array<SegmentList, kPluralCategoryCount> forms{};
};

struct Segment {
  enum class Kind : std::uint8_t { Literal, Argument, Plural };
  Kind kind = Kind::Literal;
  std::uint8_t arg = 0;
  std::u16string_view text{};
  const PluralBlock* plural = nullptr;
};

// One key's message in one catalog; `present` is false where the catalog leaves the key to English.
struct Message {
  bool present = false;
  std::uint8_t arity = 0;
  SegmentList segments{};
};

struct CatalogTable {
  std::string_view localeName;
  const Message* messages = nullptr;  // kMessageCount entries, in key order
};

}  // namespace tw::l10n
