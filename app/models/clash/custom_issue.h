// CustomIssue: one finding of the custom-profile checks, a closed family of sixteen kinds.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/clash/rule.h"

namespace tw {

struct EmptyNameIssue {
  bool operator==(const EmptyNameIssue&) const = default;
};
struct ReservedNameIssue {
  std::string name;
  bool operator==(const ReservedNameIssue&) const = default;
};
struct DuplicateNameIssue {
  std::string name;
  bool operator==(const DuplicateNameIssue&) const = default;
};
struct CoreRejectedIssue {
  std::string message;
  bool operator==(const CoreRejectedIssue&) const = default;
};
struct MissingProxiesIssue {
  std::vector<std::string> names;
  bool operator==(const MissingProxiesIssue&) const = default;
};
struct MissingProvidersIssue {
  std::vector<std::string> names;
  bool operator==(const MissingProvidersIssue&) const = default;
};
struct NoProxySourceIssue {
  bool operator==(const NoProxySourceIssue&) const = default;
};
struct GroupLoopIssue {
  std::vector<std::string> names;
  bool operator==(const GroupLoopIssue&) const = default;
};
struct InvalidEmptyFallbackIssue {
  std::string name;
  bool operator==(const InvalidEmptyFallbackIssue&) const = default;
};
// `name` is the label of the filter field ("filter" or "excludeFilter").
struct InvalidFilterIssue {
  std::string name;
  std::string message;
  bool operator==(const InvalidFilterIssue&) const = default;
};
struct InvalidPayloadIssue {
  RulePayloadError error;
  bool operator==(const InvalidPayloadIssue&) const = default;
};
struct MissingRuleSetIssue {
  std::string name;
  bool operator==(const MissingRuleSetIssue&) const = default;
};
struct MissingSubRuleIssue {
  std::string name;
  bool operator==(const MissingSubRuleIssue&) const = default;
};
struct MissingTargetIssue {
  std::string name;
  bool operator==(const MissingTargetIssue&) const = default;
};
struct MissingDialerIssue {
  std::string name;
  bool operator==(const MissingDialerIssue&) const = default;
};
struct DialerLoopIssue {
  std::string proxy;
  std::string target;
  bool operator==(const DialerLoopIssue&) const = default;
};

using CustomIssue =
    std::variant<EmptyNameIssue, ReservedNameIssue, DuplicateNameIssue, CoreRejectedIssue,
                 MissingProxiesIssue, MissingProvidersIssue, NoProxySourceIssue, GroupLoopIssue,
                 InvalidEmptyFallbackIssue, InvalidFilterIssue, InvalidPayloadIssue,
                 MissingRuleSetIssue, MissingSubRuleIssue, MissingTargetIssue, MissingDialerIssue,
                 DialerLoopIssue>;

// "emptyName", "duplicateName", ...
std::string_view customIssueKind(const CustomIssue& issue);
// "CustomIssue.emptyName()", "CustomIssue.duplicateName(name: HK)".
std::string customIssueText(const CustomIssue& issue);
// The message key that renders the issue ("customIssueEmptyName", "invalidPolicy", ...); for an
// invalid payload, the payload error's own key.
std::string_view customIssueMessageKey(const CustomIssue& issue);
// The message arguments in order; lists joined with ", " (" › " for a group loop).
std::vector<std::string> customIssueMessageArgs(const CustomIssue& issue);

}  // namespace tw
