// ProxyGroup: a proxy group of a profile built in the client, its core map and its YAML quick edit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"

namespace tw {

TW_ENUM(GroupType, Selector, URLTest, Fallback, LoadBalance, Relay);
TW_ENUM_WIRE(GroupType, "select", "url-test", "fallback", "load-balance", "relay");
// The names the core's run-time answer uses: "Selector", "URLTest", ...
const std::vector<std::string>& groupTypeValueList();
// The core's type texts in any case ("select", "selector", "urltest", ...); others throw.
GroupType parseGroupType(std::string_view text);
bool groupTypeIsComputedSelected(GroupType t);
// Every type but Relay: the ones the group editor offers.
std::vector<GroupType> selectableGroupTypes();

TW_ENUM(LoadBalanceStrategy, consistentHashing, roundRobin, stickySessions);
TW_ENUM_WIRE(LoadBalanceStrategy, "consistent-hashing", "round-robin", "sticky-sessions");

// A proxy as the core reports it.
struct Proxy {
  std::string name;
  std::string type;
  std::optional<std::string> now;
  std::optional<std::string> providerName;

  bool operator==(const Proxy&) const = default;
  static constexpr std::string_view recordName = "Proxy";
  template <class Self = Proxy>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("name", &Self::name).required(), field("type", &Self::type).required(),
        field("now", &Self::now), field("provider-name", &Self::providerName));
    return table;
  }
};

struct ProxyGroup {
  std::optional<int64_t> profileId;
  int64_t id = 0;
  std::string name;
  GroupType type = GroupType::Selector;
  std::optional<std::vector<std::string>> proxies;
  std::optional<std::vector<std::string>> use;
  std::optional<OrderedMap<int64_t>> usePosition;
  std::optional<int64_t> interval;
  std::optional<bool> lazy;
  std::optional<bool> disableUDP;
  std::optional<std::string> url;
  std::optional<int64_t> timeout;
  std::optional<int64_t> maxFailedTimes;
  std::optional<std::string> filter;
  std::optional<std::string> excludeFilter;
  std::optional<std::string> excludeType;
  std::optional<std::string> expectedStatus;
  std::optional<int64_t> tolerance;
  std::optional<LoadBalanceStrategy> strategy;
  std::optional<std::string> hashKey;
  std::optional<std::string> defaultSelected;
  std::optional<std::string> emptyFallback;
  std::optional<bool> includeAllProxies;
  std::optional<bool> includeAllProviders;
  std::optional<bool> hidden;
  std::optional<std::string> icon;
  std::optional<std::string> order;
  std::optional<std::vector<std::string>> memberLayout;

  TW_RECORD_SPECIAL_MEMBERS(ProxyGroup);

  static constexpr std::string_view recordName = "ProxyGroup";
  template <class Self = ProxyGroup>
  static const auto& fields() {
    using G = Self;
    static const auto table = std::make_tuple(
        field("profileId", &G::profileId), field("id", &G::id), field("name", &G::name).required(),
        field("type", &G::type).required(), field("proxies", &G::proxies), field("use", &G::use),
        field("use-position", &G::usePosition), field("interval", &G::interval),
        field("lazy", &G::lazy), field("disable-udp", &G::disableUDP).named("disableUDP"),
        field("url", &G::url), field("timeout", &G::timeout),
        field("max-failed-times", &G::maxFailedTimes), field("filter", &G::filter),
        field("exclude-filter", &G::excludeFilter), field("exclude-type", &G::excludeType),
        field("expected-status", &G::expectedStatus), field("tolerance", &G::tolerance),
        field("strategy", &G::strategy), field("hash-key", &G::hashKey),
        field("default-selected", &G::defaultSelected), field("empty-fallback", &G::emptyFallback),
        field("include-all-proxies", &G::includeAllProxies),
        field("include-all-providers", &G::includeAllProviders), field("hidden", &G::hidden),
        field("icon", &G::icon), field("order", &G::order),
        field("memberLayout", &G::memberLayout));
    return table;
  }
  // A fresh identifier when "id" is missing; "include-all" true sets both include-all flags.
  static ProxyGroup fromJson(const Json& json);

  // The core's proxy-group map: only the keys that are set and apply to the type.
  Json definition() const;
  std::string definitionYaml() const;
  // A group built from edited text; id, profileId and order stay. Throws FormatException
  // "Not a proxy group mapping" for text that is no group map.
  ProxyGroup withDefinitionYaml(std::string_view text) const;
  // The positions of providers in `use` that fall inside the member list (negatives as 0).
  std::optional<OrderedMap<int64_t>> effectiveUsePosition() const;
};
TW_EXTERN_RECORD_CODEC(ProxyGroup);

// A provider-to-position map from any decoded value; none when it is no map.
std::optional<OrderedMap<int64_t>> usePositionOf(const Json& value,
                                                 const OrderedMap<std::string>& renames = {});

}  // namespace tw
