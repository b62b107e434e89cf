// Row records of `rules` and `disabled_rules`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::db {

struct RawRule {
  std::int64_t id = 0;
  std::optional<std::int64_t> profileId;
  std::string ruleAction;  // the RuleAction name, e.g. "DOMAIN_SUFFIX"
  std::optional<std::string> content;
  std::optional<std::string> ruleTarget;
  std::optional<std::string> ruleProvider;
  std::optional<std::string> subRule;
  bool noResolve = false;
  bool src = false;
  std::optional<std::string> order;

  bool operator==(const RawRule&) const = default;
};

struct RawDisabledRule {
  std::int64_t profileId = 0;
  std::int64_t ruleId = 0;

  bool operator==(const RawDisabledRule&) const = default;
};

// The 37 stored rule kinds, in declaration order.
bool isRuleActionName(const std::string& name);

}  // namespace tw::db
