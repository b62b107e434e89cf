// Sniffer and SnifferConfig: the core's "sniffer" section as an override record, with its merge.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record/key_set.h"
#include "record/record.h"

namespace tw {

TW_ENUM(SnifferOverrideKey, enable, overrideDest, forceDnsMapping, parsePureIp, forceDomain,
        skipDomain, skipSrcAddress, skipDstAddress, sniffHttp, sniffTls, sniffQuic);
TW_ENUM_WIRE(SnifferOverrideKey, "enable", "override-destination", "force-dns-mapping",
             "parse-pure-ip", "force-domain", "skip-domain", "skip-src-address", "skip-dst-address",
             "sniff.HTTP", "sniff.TLS", "sniff.QUIC");

using SnifferOverrideKeys = KeySet<SnifferOverrideKey>;

// Every element in its text form: the number 443 reads as "443".
std::vector<std::string> snifferPortsFromJson(const Json& value);

struct SnifferConfig {
  std::vector<std::string> ports;
  std::optional<bool> overrideDest;

  bool operator==(const SnifferConfig&) const = default;
  static constexpr std::string_view recordName = "SnifferConfig";
  template <class Self = SnifferConfig>
  static const auto& fields() {
    // A protocol's own page: its ports, and a destination choice that may stay the default.
    static const auto table = std::make_tuple(
        field("ports", &Self::ports)
            .readWith(snifferPortsFromJson)
            .setting(setting::List{.label = "ports",
                                   .maxLength = 11,
                                   .check = SettingCheck::portRange,
                                   .emptyText = "defaultText"}),
        field("override-destination", &Self::overrideDest)
            .omitNone()
            .named("overrideDest")
            .setting(setting::Choice{.label = "overrideDestination",
                                     .options = {nullptr, true, false},
                                     .optionLabels = {"defaultText", "enabled", "disabled"}}));
    return table;
  }
};
TW_EXTERN_RECORD_CODEC(SnifferConfig);

struct SnifferOverrideResult;

struct Sniffer {
  bool enable = false;
  bool overrideDest = true;
  bool forceDnsMapping = true;
  bool parsePureIp = true;
  std::vector<std::string> forceDomain;
  std::vector<std::string> skipDomain;
  std::vector<std::string> skipSrcAddress;
  std::vector<std::string> skipDstAddress;
  OrderedMap<SnifferConfig> sniff;

  TW_RECORD_SPECIAL_MEMBERS(Sniffer);
  static constexpr std::string_view recordName = "Sniffer";
  template <class Self = Sniffer>
  static const auto& fields() {
    using setting::List, setting::Toggle;
    // The protocols under "sniff" have no plain row: each opens a page of its own entry.
    static const auto table = std::make_tuple(
        field("enable", &Self::enable)
            .setting(Toggle{.label = "status", .description = "snifferStatusDesc"}),
        field("override-destination", &Self::overrideDest)
            .named("overrideDest")
            .setting(
                Toggle{.label = "overrideDestination", .description = "overrideDestinationDesc"}),
        field("force-dns-mapping", &Self::forceDnsMapping)
            .setting(Toggle{.label = "forceDnsMapping", .description = "forceDnsMappingDesc"}),
        field("parse-pure-ip", &Self::parsePureIp)
            .setting(Toggle{.label = "parsePureIp", .description = "parsePureIpDesc"}),
        field("force-domain", &Self::forceDomain)
            .setting(
                List{.label = "forceDomain", .maxLength = 512, .description = "forceDomainDesc"}),
        field("skip-domain", &Self::skipDomain)
            .setting(
                List{.label = "skipDomain", .maxLength = 512, .description = "skipDomainDesc"}),
        field("skip-src-address", &Self::skipSrcAddress)
            .setting(
                List{.label = "skipSrcAddress", .maxLength = 64, .check = SettingCheck::ipMatcher}),
        field("skip-dst-address", &Self::skipDstAddress)
            .setting(
                List{.label = "skipDstAddress", .maxLength = 64, .check = SettingCheck::ipMatcher}),
        field("sniff", &Self::sniff));
    return table;
  }

  // Damaged values dropped under "sniffer config".
  static Sniffer safeFromJson(const Json& json);

  // The record's JSON with "sniff" holding exactly HTTP, TLS and QUIC (empty entries for missing).
  Json overrideSectionJson() const;
  Json overrideJson(const SnifferOverrideKeys& chosen) const;
  std::string overrideYaml(const SnifferOverrideKeys& chosen) const;
  // Protocol names under "sniff" match in any case.
  SnifferOverrideResult applyOverrideYaml(std::string_view text) const;

  // The entry of a protocol key (sniffHttp, sniffTls, sniffQuic), or the empty entry.
  SnifferConfig sniffOf(SnifferOverrideKey key) const;
  Sniffer withSniff(SnifferOverrideKey key, SnifferConfig entry) const;
};
TW_EXTERN_RECORD_CODEC(Sniffer);

struct SnifferOverrideResult {
  SnifferOverrideKeys keys;
  Sniffer sniffer;
};

inline SnifferOverrideKeys snifferOverrideKeysFromJson(const Json& list) {
  return SnifferOverrideKeys::fromJsonList(list);
}

// The profile's "sniffer" with the override laid over it; a chosen protocol replaces the
// profile's entry of any case, the other protocols stay.
Json mergeSnifferOverride(const Json& base, const Json& override);
// The per-protocol entries of a sniffer section, from "sniff" or the older "sniffing" form.
Json rawSniff(const Json& section);

}  // namespace tw
