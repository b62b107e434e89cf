/*
 * Turns pasted lines into a list of distinct values. Each line is cleaned, then kept whole if it
 * starts with a rule keyword or split at commas otherwise. Every piece is trimmed, unquoted and
 * checked for length and acceptance before duplicates are looked for. Failures become issues with
 * their line number, while values that exist already are only counted.
 */
#include "ui/form/input_parsing.h"

namespace tw {
namespace {

// Splits at "," and at the full-width comma U+FF0C.
std::vector<std::string> splitAtCommas(const std::string& line) {
  // The comma's three UTF-8 bytes; they are matched as a unit and skipped together, so no stray
  // byte lands in a piece.
  static const std::string kWide = "\xEF\xBC\x8C";
  std::vector<std::string> pieces;
  std::string current;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == ',') {
      pieces.push_back(std::move(current));
      current.clear();
      ++i;
    } else if (line.compare(i, kWide.size(), kWide) == 0) {
      pieces.push_back(std::move(current));
      current.clear();
      i += kWide.size();
    } else {
      current.push_back(line[i++]);
    }
  }
  // The last piece is pushed even when empty, so "a," gives "a" and ""; the caller drops empty
  // pieces.
  pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace

ParsedInput<std::string> parseListInput(std::string_view text,
                                        const std::set<std::string>& existing,
                                        const AcceptTest& accept, std::optional<int> maxLength) {
  ParsedInput<std::string> result;
  std::set<std::string> taken;
  const auto lines = detail::inputLines(text);
  for (size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    const std::string line = detail::cleanInputLine(lines[index]);
    const std::string unquoted = detail::unquote(line);
    std::vector<std::string> values;
    const auto comma = unquoted.find(',');
    if (comma != std::string::npos && comma > 0 &&
        detail::isRuleKeyword(detail::trimmedText(unquoted.substr(0, comma)))) {
      values.push_back(unquoted);  // a whole rule line: its commas are part of it
    } else {
      // Splits the line with its quotes still on, because each piece is unquoted separately below.
      values = splitAtCommas(line);
    }
    for (const auto& piece : values) {
      const std::string value = detail::unquote(detail::trimmedText(piece));
      if (value.empty()) continue;
      if (maxLength && detail::utf16Length(value) > *maxLength) {
        result.issues.push_back({lineNumber, value, InputIssueKind::valueTooLong});
        continue;
      }
      if (accept && !accept(value)) {
        result.issues.push_back({lineNumber, value, InputIssueKind::invalidValue});
        continue;
      }
      // Repeats are dropped before the lookup in existing, so a value that exists already and is
      // typed twice adds one to skipped, not two.
      if (!taken.insert(value).second) continue;
      if (existing.count(value)) {
        ++result.skipped;
        continue;
      }
      result.entries.push_back(value);
    }
  }
  return result;
}

}  // namespace tw
