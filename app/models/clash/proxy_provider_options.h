// ProxyProviderOptions: how a profile built in the client tests, filters and overrides a provider.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "enum/core_enums.h"
#include "models/record/record.h"

namespace tw {

struct ProviderHealthCheck {
  std::optional<std::string> url;
  std::optional<int64_t> interval;
  std::optional<int64_t> timeout;
  std::optional<bool> lazy;
  std::optional<std::string> expectedStatus;

  bool operator==(const ProviderHealthCheck&) const = default;
  static constexpr std::string_view recordName = "ProviderHealthCheck";
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("url", &ProviderHealthCheck::url), field("interval", &ProviderHealthCheck::interval),
        field("timeout", &ProviderHealthCheck::timeout), field("lazy", &ProviderHealthCheck::lazy),
        field("expected-status", &ProviderHealthCheck::expectedStatus));
    return table;
  }
};

struct ProviderOverride {
  std::optional<std::string> additionalPrefix;
  std::optional<std::string> additionalSuffix;
  std::optional<bool> udp;
  std::optional<bool> skipCertVerify;
  std::optional<IpVersion> ipVersion;

  bool operator==(const ProviderOverride&) const = default;
  static constexpr std::string_view recordName = "ProviderOverride";
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("additional-prefix", &ProviderOverride::additionalPrefix),
                        field("additional-suffix", &ProviderOverride::additionalSuffix),
                        field("udp", &ProviderOverride::udp),
                        field("skip-cert-verify", &ProviderOverride::skipCertVerify),
                        field("ip-version", &ProviderOverride::ipVersion));
    return table;
  }
};

struct ProxyProviderOptions {
  ProviderHealthCheck healthCheck;
  std::optional<std::string> filter;
  std::optional<std::string> excludeFilter;
  ProviderOverride proxyOverride;
  // The editor's display order of filter entries; never sent to the core.
  std::optional<std::vector<std::string>> memberLayout;

  bool operator==(const ProxyProviderOptions&) const = default;
  static constexpr std::string_view recordName = "ProxyProviderOptions";
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("health-check", &ProxyProviderOptions::healthCheck),
        field("filter", &ProxyProviderOptions::filter),
        field("exclude-filter", &ProxyProviderOptions::excludeFilter),
        field("override", &ProxyProviderOptions::proxyOverride).named("proxyOverride"),
        field("memberLayout", &ProxyProviderOptions::memberLayout));
    return table;
  }

  // The keys the core's provider map carries besides "type" and "path", in the order
  // "health-check", "filter", "exclude-filter", "override". Never fails.
  Json definition() const;
};

}  // namespace tw
