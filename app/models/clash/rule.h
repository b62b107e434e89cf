// Rule: one line of the core's "rules" list as the client stores it, with its parser and printer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"

namespace tw {

TW_ENUM(RuleAction, DOMAIN, DOMAIN_SUFFIX, DOMAIN_KEYWORD, DOMAIN_REGEX, DOMAIN_WILDCARD, GEOSITE,
        IP_CIDR, IP_CIDR6, IP_SUFFIX, IP_ASN, GEOIP, SRC_GEOIP, SRC_IP_ASN, SRC_IP_CIDR,
        SRC_IP_SUFFIX, DST_PORT, SRC_PORT, IN_PORT, IN_TYPE, IN_USER, IN_NAME, REMATCH_NAME,
        PROCESS_PATH, PROCESS_PATH_REGEX, PROCESS_PATH_WILDCARD, PROCESS_NAME, PROCESS_NAME_REGEX,
        PROCESS_NAME_WILDCARD, UID, NETWORK, DSCP, RULE_SET, AND, OR, NOT, SUB_RULE, MATCH);
// The core keywords.
TW_ENUM_WIRE(RuleAction, "DOMAIN", "DOMAIN-SUFFIX", "DOMAIN-KEYWORD", "DOMAIN-REGEX",
             "DOMAIN-WILDCARD", "GEOSITE", "IP-CIDR", "IP-CIDR6", "IP-SUFFIX", "IP-ASN", "GEOIP",
             "SRC-GEOIP", "SRC-IP-ASN", "SRC-IP-CIDR", "SRC-IP-SUFFIX", "DST-PORT", "SRC-PORT",
             "IN-PORT", "IN-TYPE", "IN-USER", "IN-NAME", "REMATCH-NAME", "PROCESS-PATH",
             "PROCESS-PATH-REGEX", "PROCESS-PATH-WILDCARD", "PROCESS-NAME", "PROCESS-NAME-REGEX",
             "PROCESS-NAME-WILDCARD", "UID", "NETWORK", "DSCP", "RULE-SET", "AND", "OR", "NOT",
             "SUB-RULE", "MATCH");

inline std::string_view ruleActionKeyword(RuleAction a) { return Enum<RuleAction>::wire(a); }
// The line may carry "src" and "no-resolve".
bool ruleActionHasParams(RuleAction a);
// The payload may hold commas; the target is the last field.
bool ruleActionHasCommaPayload(RuleAction a);
// The payload holds nested rules (AND, OR, NOT, SUB-RULE).
bool ruleActionNestsRules(RuleAction a);
// The message key of the action's description ("ruleActionDomainDesc") and its English text.
std::string_view ruleActionDescKey(RuleAction a);
std::string_view ruleActionDescEnglish(RuleAction a);
// Every action but MATCH, RULE-SET and SUB-RULE: the ones a rule can be added with by hand.
std::vector<RuleAction> addedRuleActions();

TW_ENUM(RuleTarget, DIRECT, REJECT, REJECT_DROP, PASS, PASS_RULE, COMPATIBLE);
TW_ENUM_WIRE(RuleTarget, "DIRECT", "REJECT", "REJECT-DROP", "PASS", "PASS-RULE", "COMPATIBLE");
const std::vector<std::string>& baseTargetNames();
// baseTargetNames followed by "GLOBAL".
const std::vector<std::string>& ruleTargetNames();
bool isBaseTarget(std::string_view name);
bool isRuleTargetName(std::string_view name);

TW_ENUM(RulePayloadError, network, numberRange, dscpRange);
std::string_view rulePayloadErrorKey(RulePayloadError e);  // "invalidNetworkContent", ...
std::string_view rulePayloadErrorEnglish(
    RulePayloadError e);  // "Only tcp or udp is supported", ...

struct Rule {
  int64_t id = -1;
  std::optional<int64_t> profileId;
  RuleAction ruleAction = RuleAction::DOMAIN;
  std::optional<std::string> content;
  std::optional<std::string> ruleTarget = std::string("DIRECT");
  std::optional<std::string> ruleProvider;
  std::optional<std::string> subRule;
  bool noResolve = false;
  bool src = false;
  std::optional<std::string> order;

  bool operator==(const Rule&) const = default;

  static constexpr std::string_view recordName = "Rule";
  template <class Self = Rule>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("profileId", &Self::profileId),
                        field("ruleAction", &Self::ruleAction).writeWith([](const RuleAction& a) {
                          return Json(std::string(Enum<RuleAction>::name(a)));
                        }),
                        field("content", &Self::content), field("ruleTarget", &Self::ruleTarget),
                        field("ruleProvider", &Self::ruleProvider),
                        field("subRule", &Self::subRule), field("noResolve", &Self::noResolve),
                        field("src", &Self::src), field("order", &Self::order));
    return table;
  }
  // Written only, without "profileId"; the action by its identifier name ("DOMAIN_SUFFIX").
  Json toJson() const;

  // The template of a new rule: id -1, DOMAIN, target "DIRECT".
  static Rule init() { return Rule{}; }
  // Never fails: an empty keyword gives the template, an unknown one a DOMAIN rule.
  static Rule parse(std::string_view line, std::optional<int64_t> id = std::nullopt);

  // The rule line the core reads.
  std::string rawValue() const;
  std::optional<RulePayloadError> payloadError() const;
  // Itself when ordered; otherwise a copy ordered before `before`.
  Rule autoOrder(const std::optional<std::string>& before) const;
  // The action's identifier name and the rule line.
  std::vector<std::string> searchFields() const;
};

}  // namespace tw
