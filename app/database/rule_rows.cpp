/*
 * Decides whether a stored action name is one of the known rule kinds. `RulesDao::readRule` asks
 * it for each row and throws when the answer is no, so a kind left out of the table makes any read
 * that meets it fail.
 */
#include "database/rule_rows.h"

#include <array>
#include <string_view>

namespace tw::db {

// Compares whole names, and case counts: "DOMAIN_SUFFIX" is found, while "domain_suffix",
// "DOMAIN-SUFFIX" and an empty name are not.
bool isRuleActionName(const std::string& name) {
  // The size is part of the type and has to follow the list. One name too many does not compile,
  // but a size set too high fills the rest with empty views, and an empty action name would then
  // be accepted. `toRule` looks the same names up in the RuleAction enum, so both must change
  // together: a name known here alone passes the read and throws later at the conversion.
  static constexpr std::array<std::string_view, 37> kNames{"DOMAIN",
                                                           "DOMAIN_SUFFIX",
                                                           "DOMAIN_KEYWORD",
                                                           "DOMAIN_REGEX",
                                                           "DOMAIN_WILDCARD",
                                                           "GEOSITE",
                                                           "IP_CIDR",
                                                           "IP_CIDR6",
                                                           "IP_SUFFIX",
                                                           "IP_ASN",
                                                           "GEOIP",
                                                           "SRC_GEOIP",
                                                           "SRC_IP_ASN",
                                                           "SRC_IP_CIDR",
                                                           "SRC_IP_SUFFIX",
                                                           "DST_PORT",
                                                           "SRC_PORT",
                                                           "IN_PORT",
                                                           "IN_TYPE",
                                                           "IN_USER",
                                                           "IN_NAME",
                                                           "REMATCH_NAME",
                                                           "PROCESS_PATH",
                                                           "PROCESS_PATH_REGEX",
                                                           "PROCESS_PATH_WILDCARD",
                                                           "PROCESS_NAME",
                                                           "PROCESS_NAME_REGEX",
                                                           "PROCESS_NAME_WILDCARD",
                                                           "UID",
                                                           "NETWORK",
                                                           "DSCP",
                                                           "RULE_SET",
                                                           "AND",
                                                           "OR",
                                                           "NOT",
                                                           "SUB_RULE",
                                                           "MATCH"};
  // Equality, not a prefix test, keeps "IP_CIDR" apart from "IP_CIDR6".
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

}  // namespace tw::db
