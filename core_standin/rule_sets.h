// Rule-set files: reading the yaml, text and compiled forms, telling their behaviour, compiling.
#pragma once

#include <string>
#include <vector>

namespace standin {

struct RuleSet {
  std::string behavior;  // "domain", "ipcidr" or "classical"
  std::string format;    // "yaml", "text" or "mrs"
  std::vector<std::string> entries;
};

// Reads and classifies a rule-set file. Throws MethodError with "rule_set_empty",
// "rule_set_mixed" or "rule_set_invalid".
RuleSet readRuleSet(const std::string& path);

// The compiled form (domain and ipcidr sets only); written whole, then renamed into place.
void writeCompiledRuleSet(const std::string& path, const RuleSet& set);

// The text of a compiled file, one entry per line; MethodError "rule_set_invalid" otherwise.
std::string dumpCompiledRuleSet(const std::string& path);

// Writes bytes to `path` through a temporary file and a rename; false on failure.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace standin
