/*
 * Turns pasted lines into key and value pairs, one pair per line. splitEntry finds the border
 * between key and value, then parseMapInput checks for missing parts, key length and value length
 * in that order and reports the first failure. Keys are compared in lower case if asked, but
 * entries keep the spelling that was typed. The first line with a key wins.
 */
#include "ui/form/input_parsing.h"

#include <QString>

namespace tw {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string lower(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

struct Split {
  std::string key;
  std::string value;
  bool ok = false;
};

Split splitEntry(const std::string& line) {
  Split split;
  size_t space = std::string::npos;
  for (size_t i = 0; i < line.size(); ++i) {
    if (isSpace(line[i])) {
      space = i;
      break;
    }
  }
  // White space is tried first as the border, and "=" only in a line without any. "a = b" gives
  // key "a" and rest "= b", so the sign is taken off the rest; "a: b" gives key "a:", whose colon
  // is removed further down.
  if (space != std::string::npos) {
    split.key = line.substr(0, space);
    std::string rest = detail::trimmedText(std::string_view(line).substr(space + 1));
    if (rest.rfind('=', 0) == 0) {
      rest = detail::trimmedText(std::string_view(rest).substr(1));
    } else if (rest.rfind(": ", 0) == 0) {
      rest = detail::trimmedText(std::string_view(rest).substr(2));
    }
    split.value = rest;
  } else {
    const auto equals = line.find('=');
    // With neither white space nor "=", ok stays false and the caller reports missingValue.
    if (equals == std::string::npos) return split;
    split.key = line.substr(0, equals);
    split.value = detail::trimmedText(std::string_view(line).substr(equals + 1));
  }
  if (!split.key.empty() && (split.key.back() == ':' || split.key.back() == '='))
    split.key.pop_back();
  split.key = detail::unquote(detail::trimmedText(split.key));
  split.value = detail::unquote(split.value);
  split.ok = true;
  return split;
}

}  // namespace

ParsedInput<MapEntry> parseMapInput(std::string_view text, const std::set<std::string>& takenKeys,
                                    bool ignoreKeyCase, int keyLimit, int valueLimit) {
  ParsedInput<MapEntry> result;
  std::set<std::string> taken;
  // Taken keys are folded the same way as typed ones; otherwise a taken "Host" would not match
  // "host" when case is ignored.
  for (const auto& key : takenKeys) taken.insert(ignoreKeyCase ? lower(key) : key);
  std::set<std::string> seen;
  const auto lines = detail::inputLines(text);
  for (size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    const std::string line = detail::cleanInputLine(lines[index]);
    if (line.empty()) continue;
    const Split split = splitEntry(line);
    if (!split.ok || split.key.empty() || split.value.empty()) {
      result.issues.push_back({lineNumber, line, InputIssueKind::missingValue});
      continue;
    }
    if (detail::utf16Length(split.key) > keyLimit) {
      result.issues.push_back({lineNumber, split.key, InputIssueKind::keyTooLong});
      continue;
    }
    if (detail::utf16Length(split.value) > valueLimit) {
      result.issues.push_back({lineNumber, split.value, InputIssueKind::valueTooLong});
      continue;
    }
    const std::string compareKey = ignoreKeyCase ? lower(split.key) : split.key;
    // A later line with the same key is dropped without an issue and without counting as skipped,
    // even if its value differs.
    if (!seen.insert(compareKey).second) continue;
    if (taken.count(compareKey)) {
      ++result.skipped;
      continue;
    }
    result.entries.emplace_back(split.key, split.value);
  }
  return result;
}

}  // namespace tw
