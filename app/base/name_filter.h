// A proxy group's or provider's name filter as the core reads it: regular expressions between
// backticks, compiled by PCRE2 (through Qt) as the core compiles them, so inline flags anywhere,
// look-ahead and look-behind work, and emoji and CJK letters are single characters.
#pragma once

#include <QRegularExpression>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class NameFilter {
 public:
  // The parts of `text` between backticks, empty parts dropped; no parts for none.
  explicit NameFilter(const std::optional<std::string>& text);

  bool empty() const { return parts_.empty(); }
  // The engine's reason for the first part that does not compile; the empty text when all do.
  std::string problem() const;
  bool valid() const { return problem().empty(); }
  // Whether part `index` finds a match in `name` (a part that does not compile finds none).
  bool partMatches(size_t index, std::string_view name) const;
  // Whether any part matches.
  bool matches(std::string_view name) const;
  size_t size() const { return parts_.size(); }

 private:
  std::vector<QRegularExpression> parts_;
};

// The names a filter and an exclude filter leave of `names`, as the core narrows a group's
// candidates: without a filter all of them, else each filter part's matches in turn (in `names`
// order, none twice); then those an exclude part matches are dropped. None when a part does not
// compile, as the core then refuses the group.
std::optional<std::vector<std::string>> filteredNames(
    const std::vector<std::string>& names, const std::optional<std::string>& filter,
    const std::optional<std::string>& excludeFilter);

}  // namespace tw
