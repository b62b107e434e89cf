// Dns and FallbackFilter: the core's "dns" section as an override record, with the DNS merge.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "enum/core_enums.h"
#include "record/key_set.h"
#include "record/record.h"

namespace tw {

TW_ENUM(DnsOverrideKey, enable, listen, listenRoutingMark, useHosts, useSystemHosts, ipv6,
        ipv6Timeout, respectRules, preferH3, cacheAlgorithm, cacheMaxSize, enhancedMode,
        fakeIpRange, fakeIpRange6, fakeIpFilter, fakeIpFilterMode, fakeIpTtl, defaultNameserver,
        nameserverPolicy, nameserver, fallback, fallbackLazyQuery, proxyServerNameserver,
        proxyServerNameserverPolicy, directNameserver, directNameserverFollowPolicy,
        fallbackFilterGeoip, fallbackFilterGeoipCode, fallbackFilterGeosite, fallbackFilterIpcidr,
        fallbackFilterDomain);
TW_ENUM_WIRE(DnsOverrideKey, "enable", "listen", "listen-routing-mark", "use-hosts",
             "use-system-hosts", "ipv6", "ipv6-timeout", "respect-rules", "prefer-h3",
             "cache-algorithm", "cache-max-size", "enhanced-mode", "fake-ip-range",
             "fake-ip-range6", "fake-ip-filter", "fake-ip-filter-mode", "fake-ip-ttl",
             "default-nameserver", "nameserver-policy", "nameserver", "fallback",
             "fallback-lazy-query", "proxy-server-nameserver", "proxy-server-nameserver-policy",
             "direct-nameserver", "direct-nameserver-follow-policy", "fallback-filter.geoip",
             "fallback-filter.geoip-code", "fallback-filter.geosite", "fallback-filter.ipcidr",
             "fallback-filter.domain");

using DnsOverrideKeys = KeySet<DnsOverrideKey>;

struct FallbackFilter {
  bool geoip = true;
  std::string geoipCode;
  std::vector<std::string> geosite;
  std::vector<std::string> ipcidr;
  std::vector<std::string> domain;

  TW_RECORD_SPECIAL_MEMBERS(FallbackFilter);
  static constexpr std::string_view recordName = "FallbackFilter";
  template <class Self = FallbackFilter>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("geoip", &Self::geoip).setting(setting::Toggle{"GeoIP"}),
        field("geoip-code", &Self::geoipCode).setting(setting::Text{"GeoIP Code", 16, true}),
        field("geosite", &Self::geosite).setting(setting::List{"GeoSite", 128}),
        field("ipcidr", &Self::ipcidr)
            .setting(
                setting::List{.label = "IP-CIDR", .maxLength = 64, .check = SettingCheck::cidr}),
        field("domain", &Self::domain).setting(setting::List{"domain", 512}));
    return table;
  }
};
TW_EXTERN_RECORD_CODEC(FallbackFilter);

struct Dns;
struct DnsOverrideResult;

struct Dns {
  bool enable = false;
  std::string listen;
  int listenRoutingMark = 0;
  bool preferH3 = false;
  bool useHosts = true;
  bool useSystemHosts = true;
  bool respectRules = false;
  bool ipv6 = false;
  int ipv6Timeout = 100;
  DnsCacheAlgorithm cacheAlgorithm = DnsCacheAlgorithm::lru;
  int cacheMaxSize = 4096;
  std::vector<std::string> defaultNameserver{"223.5.5.5", "119.29.29.29", "1.1.1.1", "8.8.8.8"};
  DnsMode enhancedMode = DnsMode::redirHost;
  std::string fakeIpRange = "198.18.0.1/16";
  std::string fakeIpRange6;
  std::vector<std::string> fakeIpFilter{"captive.apple.com", "www.msftconnecttest.com",
                                        "connectivitycheck.gstatic.com"};
  FakeIpFilterMode fakeIpFilterMode = FakeIpFilterMode::blacklist;
  int fakeIpTtl = 1;
  OrderedMap<std::string> nameserverPolicy;
  std::vector<std::string> nameserver{"https://doh.pub/dns-query", "tls://223.5.5.5:853"};
  std::vector<std::string> fallback;
  bool fallbackLazyQuery = false;
  std::vector<std::string> proxyServerNameserver;
  OrderedMap<std::string> proxyServerNameserverPolicy;
  std::vector<std::string> directNameserver;
  bool directNameserverFollowPolicy = false;
  FallbackFilter fallbackFilter;

  TW_RECORD_SPECIAL_MEMBERS(Dns);

  static constexpr std::string_view recordName = "Dns";
  template <class Self = Dns>
  static const auto& fields() {
    using setting::Choice, setting::List, setting::Map, setting::Number, setting::Text,
        setting::Toggle;
    // A title that is no catalog key is shown as it is: those are the same in every language.
    constexpr int64_t kMax = 2147483647;
    static const auto table = std::make_tuple(
        field("enable", &Self::enable)
            .setting(Toggle{.label = "status", .description = "statusDesc"}),
        field("listen", &Self::listen)
            .setting(Text{.label = "listen",
                          .maxLength = 255,
                          .allowEmpty = true,
                          .check = SettingCheck::listenAddress}),
        field("listen-routing-mark", &Self::listenRoutingMark)
            .setting(Number{"listenRoutingMark", 0, kMax, 10, "listenRoutingMarkDesc"}),
        field("prefer-h3", &Self::preferH3).setting(Toggle{"Prefer H3"}),
        field("use-hosts", &Self::useHosts).setting(Toggle{"useHosts"}),
        field("use-system-hosts", &Self::useSystemHosts).setting(Toggle{"useSystemHosts"}),
        field("respect-rules", &Self::respectRules)
            .setting(Toggle{.label = "respectRules", .description = "respectRulesDesc"}),
        field("ipv6", &Self::ipv6).setting(Toggle{"IPv6"}),
        field("ipv6-timeout", &Self::ipv6Timeout).setting(Number{"ipv6Timeout", 0, kMax, 10}),
        field("cache-algorithm", &Self::cacheAlgorithm).setting(Choice{"cacheAlgorithm"}),
        field("cache-max-size", &Self::cacheMaxSize).setting(Number{"cacheMaxSize", 0, kMax, 10}),
        field("default-nameserver", &Self::defaultNameserver)
            .setting(List{"Default Nameserver", 2048}),
        field("enhanced-mode", &Self::enhancedMode)
            .setting(Choice{.label = "dnsMode", .options = {"normal", "fake-ip", "redir-host"}}),
        field("fake-ip-range", &Self::fakeIpRange)
            .setting(Text{.label = "fakeipRange",
                          .maxLength = 64,
                          .allowEmpty = true,
                          .check = SettingCheck::cidr}),
        field("fake-ip-range6", &Self::fakeIpRange6)
            .setting(Text{.label = "fakeipRange6",
                          .maxLength = 64,
                          .allowEmpty = true,
                          .check = SettingCheck::cidr}),
        field("fake-ip-filter", &Self::fakeIpFilter).setting(List{"fakeipFilter", 512}),
        field("fake-ip-filter-mode", &Self::fakeIpFilterMode)
            .setting(Choice{.label = "fakeipFilterMode", .description = "fakeipFilterModeDesc"}),
        field("fake-ip-ttl", &Self::fakeIpTtl).setting(Number{"fakeipTtl", 0, kMax, 10}),
        field("nameserver-policy", &Self::nameserverPolicy)
            .setting(Map{"Nameserver Policy", 512, 2048}),
        field("nameserver", &Self::nameserver).setting(List{"Nameserver", 2048}),
        field("fallback", &Self::fallback).setting(List{"Fallback", 2048}),
        field("fallback-lazy-query", &Self::fallbackLazyQuery)
            .setting(Toggle{"Fallback Lazy Query"}),
        field("proxy-server-nameserver", &Self::proxyServerNameserver)
            .setting(List{"Proxy Server Nameserver", 2048}),
        field("proxy-server-nameserver-policy", &Self::proxyServerNameserverPolicy)
            .setting(Map{"Proxy Server Nameserver Policy", 512, 2048}),
        field("direct-nameserver", &Self::directNameserver)
            .setting(List{"Direct Nameserver", 2048}),
        field("direct-nameserver-follow-policy", &Self::directNameserverFollowPolicy)
            .setting(Toggle{"Direct Nameserver Follow Policy"}),
        field("fallback-filter", &Self::fallbackFilter));
    return table;
  }

  // The fallback record whose enable, enhanced mode and nameservers a profile without its own
  // DNS gets.
  static Dns fallbackRecord();
  // Damaged values dropped under "dns config".
  static Dns safeFromJson(const Json& json);

  // The JSON the override operations work on: policies in the core's split form.
  Json overrideSectionJson() const;
  // With `keepEmpty`, every chosen key but `nameserver` keeps an empty value.
  Json overrideJson(const DnsOverrideKeys& chosen, bool keepEmpty = false) const;
  std::string overrideYaml(const DnsOverrideKeys& chosen) const;
  // The record with the text applied and the keys it names; unchanged and empty for no document.
  DnsOverrideResult applyOverrideYaml(std::string_view text) const;
};
TW_EXTERN_RECORD_CODEC(Dns);

struct DnsOverrideResult {
  Dns dns;
  DnsOverrideKeys keys;
};

inline DnsOverrideKeys dnsOverrideKeysFromJson(const Json& list) {
  return DnsOverrideKeys::fromJsonList(list);
}

// Servers text → one text, or a list when it names two or more servers.
Json splitPolicyServers(const OrderedMap<std::string>& policy);
// A policy map of the core's form back to texts joined with ", "; a non-map comes back unchanged.
Json joinPolicyServers(const Json& value);
// The profile's "dns" with the override laid over it; "fallback-filter" merges one level deep.
Json mergeDnsOverride(const Json& base, const Json& override);
// A stored patch with a "dns" object but no key list gets the keys older versions always applied.
Json withLegacyDnsOverrideKeys(const Json& patch);

}  // namespace tw
