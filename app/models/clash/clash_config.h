// ClashConfig: the outbound part of a profile's core configuration, as read from the core's answer.
#pragma once

#include <string>
#include <vector>

#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"

namespace tw {

struct ClashConfig {
  std::vector<ProxyGroup> proxyGroups;
  std::vector<Rule> rules;
  std::vector<Proxy> proxies;
  std::vector<std::string> proxyProviders;
  std::vector<std::string> ruleProviders;
  std::vector<std::string> subRules;

  bool operator==(const ClashConfig&) const = default;
  static constexpr std::string_view recordName = "ClashConfig";
  template <class Self = ClashConfig>
  static const auto& fields() {
    using C = Self;
    static const auto table = std::make_tuple(
        field("proxy-groups", &C::proxyGroups), field("rules", &C::rules),
        field("proxies", &C::proxies), field("proxy-providers", &C::proxyProviders),
        field("rule-providers", &C::ruleProviders), field("sub-rules", &C::subRules));
    return table;
  }

  // Reads the core's own form: rule lines through Rule::parse, provider maps down to their names.
  static ClashConfig fromJson(const Json& json);
};

}  // namespace tw
