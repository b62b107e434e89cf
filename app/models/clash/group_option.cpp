#include "models/clash/group_option.h"

#include "models/clash/clash_defaults.h"

namespace tw {

namespace {

// Calls fn with the option's field of the group.
template <class G, class F>
void onOptionField(GroupOption o, G& g, F fn) {
  switch (o) {
    case GroupOption::emptyFallback:
      return fn(g.emptyFallback);
    case GroupOption::url:
      return fn(g.url);
    case GroupOption::interval:
      return fn(g.interval);
    case GroupOption::timeout:
      return fn(g.timeout);
    case GroupOption::maxFailedTimes:
      return fn(g.maxFailedTimes);
    case GroupOption::lazy:
      return fn(g.lazy);
    case GroupOption::expectedStatus:
      return fn(g.expectedStatus);
    case GroupOption::tolerance:
      return fn(g.tolerance);
    case GroupOption::defaultSelected:
      return fn(g.defaultSelected);
    case GroupOption::strategy:
      return fn(g.strategy);
    case GroupOption::hashKey:
      return fn(g.hashKey);
    case GroupOption::hidden:
      return fn(g.hidden);
    case GroupOption::disableUDP:
      return fn(g.disableUDP);
  }
}

}  // namespace

GroupOptionSection groupOptionSection(GroupOption o) {
  switch (o) {
    case GroupOption::url:
    case GroupOption::interval:
    case GroupOption::timeout:
    case GroupOption::maxFailedTimes:
    case GroupOption::lazy:
    case GroupOption::expectedStatus:
    case GroupOption::tolerance:
      return GroupOptionSection::healthCheck;
    default:
      return GroupOptionSection::other;
  }
}

bool groupOptionAppliesTo(GroupOption o, GroupType type,
                          std::optional<LoadBalanceStrategy> strategy) {
  switch (o) {
    case GroupOption::tolerance:
      return type == GroupType::URLTest;
    case GroupOption::defaultSelected:
      return type == GroupType::Selector;
    case GroupOption::strategy:
      return type == GroupType::LoadBalance;
    case GroupOption::hashKey:
      return type == GroupType::LoadBalance && strategy != LoadBalanceStrategy::roundRobin;
    default:
      return true;
  }
}

ProxyGroup groupOptionReset(GroupOption o, ProxyGroup g) {
  switch (o) {
    case GroupOption::emptyFallback:
      g.emptyFallback = "COMPATIBLE";
      break;
    case GroupOption::url:
      g.url = kDefaultTestUrl;
      break;
    case GroupOption::interval:
      g.interval = 300;
      break;
    case GroupOption::timeout:
      g.timeout = 5000;
      break;
    case GroupOption::maxFailedTimes:
      g.maxFailedTimes = 5;
      break;
    case GroupOption::lazy:
      g.lazy = true;
      break;
    case GroupOption::expectedStatus:
      g.expectedStatus = "";
      break;
    case GroupOption::tolerance:
      g.tolerance = 0;
      break;
    case GroupOption::defaultSelected:
      g.defaultSelected = "";
      break;
    case GroupOption::strategy:
      g.strategy = LoadBalanceStrategy::consistentHashing;
      break;
    case GroupOption::hashKey:
      g.hashKey = "";
      break;
    case GroupOption::hidden:
      g.hidden = false;
      break;
    case GroupOption::disableUDP:
      g.disableUDP = false;
      break;
  }
  return g;
}

ProxyGroup groupOptionClear(GroupOption o, ProxyGroup g) {
  onOptionField(o, g, [](auto& field) { field.reset(); });
  return g;
}

bool groupOptionIsSet(GroupOption o, const ProxyGroup& g) {
  bool set = false;
  onOptionField(o, g, [&set](const auto& field) { set = field.has_value(); });
  return set;
}

std::vector<GroupOption> groupOptionsShownIn(const ProxyGroup& g) {
  std::vector<GroupOption> out;
  for (GroupOption o : Enum<GroupOption>::values())
    if (groupOptionIsSet(o, g)) out.push_back(o);
  return out;
}

std::string emptyFallbackOf(const ProxyGroup& g) {
  return g.emptyFallback && !g.emptyFallback->empty() ? *g.emptyFallback : "COMPATIBLE";
}

}  // namespace tw
