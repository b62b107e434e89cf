// The rule-list text: one rule line per YAML list item, for quick editing of a rule list.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "models/clash/rule.h"

namespace tw {

// A line whose keyword is no rule action; `line` counts from 1.
class RuleLineException : public std::runtime_error {
 public:
  explicit RuleLineException(int line)
      : std::runtime_error("Invalid rule at line " + std::to_string(line)), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct DecodedRule {
  int line;
  Rule rule;
  bool operator==(const DecodedRule&) const = default;
};

// "- " and each rule's line, quoted where YAML would misread it.
std::string encodeRuleList(const std::vector<Rule>& rules);
// The rules in text order; a line that is unchanged keeps the identifier of its rule in
// `existing`. Throws RuleLineException at the first line with an unknown keyword.
std::vector<DecodedRule> decodeRuleList(std::string_view text, const std::vector<Rule>& existing);

}  // namespace tw
