#include "models/clash/dns.h"

#include "base/decode_salvaging.h"
#include "base/text_ext.h"
#include "yaml/yaml_writer.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(Dns);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Dns);
TW_RECORD_CODEC(FallbackFilter);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(FallbackFilter);

namespace {

std::string dnsTextForm(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

Dns Dns::fallbackRecord() {
  Dns d;
  d.enable = true;
  d.enhancedMode = DnsMode::fakeIp;
  d.nameserver = {"https://dns.alidns.com/dns-query", "https://doh.pub/dns-query"};
  return d;
}

Dns Dns::safeFromJson(const Json& json) {
  return decodeSalvaging<Dns>("dns config", json, readFields<Dns>);
}

Json Dns::overrideSectionJson() const {
  Json j = toJson(*this);
  j["nameserver-policy"] = splitPolicyServers(nameserverPolicy);
  j["proxy-server-nameserver-policy"] = splitPolicyServers(proxyServerNameserverPolicy);
  return j;
}

Json Dns::overrideJson(const DnsOverrideKeys& chosen, bool keepEmpty) const {
  DnsOverrideKeys keep;
  if (keepEmpty)
    for (auto k : chosen)
      if (k != DnsOverrideKey::nameserver) keep.insert(k);
  return tw::overrideJson(overrideSectionJson(), chosen, keep);
}

std::string Dns::overrideYaml(const DnsOverrideKeys& chosen) const {
  return writeYaml(overrideJson(chosen, false));
}

DnsOverrideResult Dns::applyOverrideYaml(std::string_view text) const {
  Json section = overrideSectionJson();
  auto keys = tw::applyOverrideYaml<DnsOverrideKey>(text, section, "DNS");
  if (!keys) return {*this, {}};
  for (const char* key : {"nameserver-policy", "proxy-server-nameserver-policy"}) {
    auto it = section.find(key);
    if (it != section.end()) *it = joinPolicyServers(*it);
  }
  return {readFields<Dns>(section), *keys};
}

Json splitPolicyServers(const OrderedMap<std::string>& policy) {
  Json out = Json::object();
  for (const auto& [key, servers] : policy) {
    auto split = splitByMultipleSeparators(servers);
    if (auto* pieces = std::get_if<std::vector<std::string>>(&split)) {
      out[key] = std::move(*pieces);
    } else {
      out[key] = servers;
    }
  }
  return out;
}

Json joinPolicyServers(const Json& value) {
  if (!value.is_object()) return value;
  Json out = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.value().is_array()) {
      std::string joined;
      bool first = true;
      for (const auto& item : it.value()) {
        if (!first) joined += ", ";
        first = false;
        joined += dnsTextForm(item);
      }
      out[it.key()] = joined;
    } else {
      out[it.key()] = it.value().is_null() ? std::string("null") : dnsTextForm(it.value());
    }
  }
  return out;
}

Json mergeDnsOverride(const Json& base, const Json& override) {
  Json out = base.is_object() ? base : Json::object();
  if (!override.is_object()) return out;
  for (auto it = override.begin(); it != override.end(); ++it) {
    Json value = it.value();
    if (it.key() == "fallback-filter" && value.is_object()) {
      auto existing = out.find("fallback-filter");
      if (existing != out.end() && existing->is_object()) {
        Json merged = *existing;
        for (auto f = value.begin(); f != value.end(); ++f) merged[f.key()] = f.value();
        value = std::move(merged);
      }
    }
    out[it.key()] = std::move(value);
  }
  return out;
}

Json withLegacyDnsOverrideKeys(const Json& patch) {
  if (!patch.is_object() || patch.contains("dns-override-keys") || !patch.contains("dns"))
    return patch;
  Json out = patch;
  Json keys = Json::array();
  for (const char* k : {"enable",
                        "listen",
                        "use-hosts",
                        "use-system-hosts",
                        "ipv6",
                        "respect-rules",
                        "prefer-h3",
                        "enhanced-mode",
                        "fake-ip-range",
                        "fake-ip-filter",
                        "default-nameserver",
                        "nameserver-policy",
                        "nameserver",
                        "fallback",
                        "proxy-server-nameserver",
                        "fallback-filter.geoip",
                        "fallback-filter.geoip-code",
                        "fallback-filter.geosite",
                        "fallback-filter.ipcidr",
                        "fallback-filter.domain"})
    keys.push_back(k);
  out["dns-override-keys"] = keys;
  return out;
}

}  // namespace tw
