// ProxyProviderOptions: how a profile built in the client tests, filters and overrides a provider.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "enum/core_enums.h"
#include "record/record.h"

namespace tw {

// Unset fields have a meaning here: definition() compares the whole struct with a
// default-constructed one to decide whether the section is written. A new field must therefore
// start out unset, or the section would appear in profiles that never touched it.
struct ProviderHealthCheck {
  std::optional<std::string> url;
  std::optional<int64_t> interval;
  std::optional<int64_t> timeout;
  std::optional<bool> lazy;
  // Kept as text; a blank value counts as unset when definition() runs.
  std::optional<std::string> expectedStatus;

  bool operator==(const ProviderHealthCheck&) const = default;
  static constexpr std::string_view recordName = "ProviderHealthCheck";
  template <class Self = ProviderHealthCheck>
  static const auto& fields() {
    // Built once on first use. These names serve the record codec, while definition() spells out
    // the core's keys itself, so a new field has to be added in both places.
    static const auto table =
        std::make_tuple(field("url", &Self::url), field("interval", &Self::interval),
                        field("timeout", &Self::timeout), field("lazy", &Self::lazy),
                        field("expected-status", &Self::expectedStatus));
    return table;
  }
};
TW_EXTERN_RECORD_CODEC(ProviderHealthCheck);

struct ProviderOverride {
  std::optional<std::string> additionalPrefix;
  std::optional<std::string> additionalSuffix;
  // Three states: unset writes no key, while an explicit false is written to the core as false.
  std::optional<bool> udp;
  std::optional<bool> skipCertVerify;
  std::optional<IpVersion> ipVersion;

  bool operator==(const ProviderOverride&) const = default;
  static constexpr std::string_view recordName = "ProviderOverride";
  template <class Self = ProviderOverride>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("additional-prefix", &Self::additionalPrefix),
        field("additional-suffix", &Self::additionalSuffix), field("udp", &Self::udp),
        field("skip-cert-verify", &Self::skipCertVerify), field("ip-version", &Self::ipVersion));
    return table;
  }
};
TW_EXTERN_RECORD_CODEC(ProviderOverride);

// The two sections are held by value and so are present at all times; "nothing configured" is told
// by comparing a section with its default, not by a missing optional.
struct ProxyProviderOptions {
  ProviderHealthCheck healthCheck;
  std::optional<std::string> filter;
  std::optional<std::string> excludeFilter;
  ProviderOverride proxyOverride;
  // The editor's display order of filter entries; never sent to the core.
  std::optional<std::vector<std::string>> memberLayout;

  TW_RECORD_SPECIAL_MEMBERS(ProxyProviderOptions);
  static constexpr std::string_view recordName = "ProxyProviderOptions";
  template <class Self = ProxyProviderOptions>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("health-check", &Self::healthCheck), field("filter", &Self::filter),
                        field("exclude-filter", &Self::excludeFilter),
                        field("override", &Self::proxyOverride).named("proxyOverride"),
                        field("memberLayout", &Self::memberLayout));
    return table;
  }

  // The keys the core's provider map carries besides "type" and "path", in the order
  // "health-check", "filter", "exclude-filter", "override". Never fails.
  Json definition() const;
};
TW_EXTERN_RECORD_CODEC(ProxyProviderOptions);

}  // namespace tw
