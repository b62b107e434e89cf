#include "models/clash/custom_issue.h"

namespace tw {

namespace {

std::string joinIssueParts(const std::vector<std::string>& v, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? std::string(sep) : "") + v[i];
  return out;
}

struct Describe {
  std::string_view kind;
  std::string_view key;
  std::vector<std::pair<std::string_view, std::string>> fields;  // for the text form
  std::vector<std::string> args;
};

Describe describe(const CustomIssue& issue) {
  return std::visit(
      [](const auto& i) -> Describe {
        using T = std::decay_t<decltype(i)>;
        if constexpr (std::is_same_v<T, EmptyNameIssue>)
          return {"emptyName", "customIssueEmptyName", {}, {}};
        if constexpr (std::is_same_v<T, ReservedNameIssue>)
          return {"reservedName", "customIssueReservedName", {{"name", i.name}}, {i.name}};
        if constexpr (std::is_same_v<T, DuplicateNameIssue>)
          return {"duplicateName", "customIssueDuplicateName", {{"name", i.name}}, {i.name}};
        if constexpr (std::is_same_v<T, CoreRejectedIssue>)
          return {"coreRejected", "customIssueCoreRejected", {{"message", i.message}}, {i.message}};
        if constexpr (std::is_same_v<T, MissingProxiesIssue>)
          return {"missingProxies",
                  "customIssueMissingProxies",
                  {{"names", "[" + joinIssueParts(i.names, ", ") + "]"}},
                  {joinIssueParts(i.names, ", ")}};
        if constexpr (std::is_same_v<T, MissingProvidersIssue>)
          return {"missingProviders",
                  "customIssueMissingProviders",
                  {{"names", "[" + joinIssueParts(i.names, ", ") + "]"}},
                  {joinIssueParts(i.names, ", ")}};
        if constexpr (std::is_same_v<T, NoProxySourceIssue>)
          return {"noProxySource", "customIssueNoProxySource", {}, {}};
        if constexpr (std::is_same_v<T, GroupLoopIssue>)
          return {"groupLoop",
                  "customIssueGroupLoop",
                  {{"names", "[" + joinIssueParts(i.names, ", ") + "]"}},
                  {joinIssueParts(i.names, " › ")}};
        if constexpr (std::is_same_v<T, InvalidEmptyFallbackIssue>)
          return {"invalidEmptyFallback",
                  "customIssueInvalidEmptyFallback",
                  {{"name", i.name}},
                  {i.name}};
        if constexpr (std::is_same_v<T, InvalidFilterIssue>)
          return {"invalidFilter",
                  "customIssueInvalidFilter",
                  {{"name", i.name}, {"message", i.message}},
                  {i.name, i.message}};
        if constexpr (std::is_same_v<T, InvalidPayloadIssue>)
          return {"invalidPayload",
                  rulePayloadErrorKey(i.error),
                  {{"error", Enum<RulePayloadError>::text(i.error)}},
                  {}};
        if constexpr (std::is_same_v<T, MissingRuleSetIssue>)
          return {"missingRuleSet", "invalidRuleSet", {{"name", i.name}}, {i.name}};
        if constexpr (std::is_same_v<T, MissingSubRuleIssue>)
          return {"missingSubRule", "invalidSubRule", {{"name", i.name}}, {i.name}};
        if constexpr (std::is_same_v<T, MissingTargetIssue>)
          return {"missingTarget", "invalidPolicy", {{"name", i.name}}, {i.name}};
        if constexpr (std::is_same_v<T, MissingDialerIssue>)
          return {"missingDialer", "customIssueMissingDialer", {{"name", i.name}}, {i.name}};
        if constexpr (std::is_same_v<T, DialerLoopIssue>)
          return {"dialerLoop",
                  "customIssueDialerLoop",
                  {{"proxy", i.proxy}, {"target", i.target}},
                  {i.proxy, i.target}};
      },
      issue);
}

}  // namespace

std::string_view customIssueKind(const CustomIssue& issue) { return describe(issue).kind; }

std::string customIssueText(const CustomIssue& issue) {
  Describe d = describe(issue);
  std::string out = "CustomIssue." + std::string(d.kind) + "(";
  for (size_t i = 0; i < d.fields.size(); ++i)
    out += (i ? ", " : "") + std::string(d.fields[i].first) + ": " + d.fields[i].second;
  return out + ")";
}

std::string_view customIssueMessageKey(const CustomIssue& issue) { return describe(issue).key; }

std::vector<std::string> customIssueMessageArgs(const CustomIssue& issue) {
  return describe(issue).args;
}

}  // namespace tw
