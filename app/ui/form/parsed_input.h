// ParsedInput / InputIssue: the result of parsing a batch of lines typed or pasted by the user.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tw {

enum class InputIssueKind { invalidUrl, invalidValue, keyTooLong, missingValue, valueTooLong };

struct InputIssue {
  int line = 0;     // 1-based
  std::string raw;  // the offending text
  InputIssueKind kind = InputIssueKind::invalidValue;
  bool operator==(const InputIssue&) const = default;
};

template <typename T>
struct ParsedInput {
  std::vector<T> entries;  // in input order, no repeats
  int skipped = 0;         // lines whose entry exists already
  std::vector<InputIssue> issues;

  bool isValid() const { return issues.empty(); }
  bool operator==(const ParsedInput&) const = default;
};

using MapEntry = std::pair<std::string, std::string>;

}  // namespace tw
