#include "providers/import/import_settings.h"

#include <algorithm>
#include <set>

#include "yaml/yaml_writer.h"
#include "record/record.h"
#include "providers/import/import_entries.h"

namespace tw::import {

namespace {

std::string upperAscii(std::string s) {
  for (auto& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

template <DeclaredEnum K>
std::vector<std::string_view> pathsOf() {
  std::vector<std::string_view> out;
  for (auto k : Enum<K>::values()) out.push_back(Enum<K>::wire(k));
  return out;
}

NameRenames changedOnly(const OrderedMap<std::string>& names) {
  NameRenames out;
  for (const auto& [from, to] : names)
    if (from != to) out.emplace(from, to);
  return out;
}

}  // namespace

Json knownKeys(const Json& section, const std::vector<std::string_view>& paths,
               const std::function<std::string(const std::string&)>& normalizeField) {
  std::set<std::string, std::less<>> known(paths.begin(), paths.end());
  std::set<std::string, std::less<>> parents;
  for (auto p : paths)
    if (auto dot = p.find('.'); dot != std::string_view::npos) parents.emplace(p.substr(0, dot));
  Json out = Json::object();
  if (!section.is_object()) return out;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    if (!parents.count(key)) {
      if (known.count(key)) out[key] = it.value();
      continue;
    }
    if (!it.value().is_object()) continue;
    Json inner = Json::object();
    for (auto in = it.value().begin(); in != it.value().end(); ++in) {
      const std::string field = normalizeField ? normalizeField(in.key()) : in.key();
      if (known.count(key + "." + field)) inner[in.key()] = in.value();
    }
    out[key] = std::move(inner);
  }
  return out;
}

ProxyProviderOptions proxyProviderOptions(const std::string& key, const Json& provider) {
  Json out = Json::object();
  if (const Json* hc = entryOf(provider, "health-check"); hc && hc->is_object()) {
    const Json* enable = entryOf(*hc, "enable");
    if (enable && enable->is_boolean() && enable->get<bool>())
      out["health-check"] = stringified(*hc, {"url", "expected-status"});
  }
  for (const char* k : {"filter", "exclude-filter"})
    if (const Json* v = entryOf(provider, k)) out[k] = *v;
  if (const Json* ov = entryOf(provider, "override"); ov && ov->is_object())
    out["override"] = stringified(*ov, {"additional-prefix", "additional-suffix", "ip-version"});
  out = stringified(std::move(out), {"filter", "exclude-filter"});
  return decodeEntry(key, [&] { return fromJson<ProxyProviderOptions>(out); });
}

OrderedMap<ProxyProviderOptions> proxyProvidersOptions(const Json* section,
                                                       const OrderedMap<std::string>& providerMap) {
  OrderedMap<ProxyProviderOptions> out;
  auto map = mapOf(section);
  if (!map) return out;
  for (auto it = map->begin(); it != map->end(); ++it) {
    const std::string* label = providerMap.find(it.key());
    if (!label || !it.value().is_object()) continue;
    ProxyProviderOptions options = proxyProviderOptions(it.key(), it.value());
    if (!(options == ProxyProviderOptions{})) out.set(*label, std::move(options));
  }
  return out;
}

ProfileOverrides importOverrides(const Json& root, const OrderedMap<std::string>& proxyNames,
                                 const OrderedMap<ProxyProviderOptions>& providerOptions,
                                 const OrderedMap<std::string>& ruleProviderNames) {
  ProfileOverrides o;
  o.proxyProviders = providerOptions;
  if (const Json* dns = entryOf(root, "dns"); dns && dns->is_object()) {
    const std::string yaml = writeYaml(knownKeys(*dns, pathsOf<DnsOverrideKey>()));
    auto result = decodeEntry("DNS", [&] { return o.dns.applyOverrideYaml(yaml); });
    o.dns = result.dns;
    o.dnsOverrideKeys = result.keys;
  }
  if (const Json* ntp = entryOf(root, "ntp"); ntp && ntp->is_object()) {
    const std::string yaml = writeYaml(knownKeys(*ntp, pathsOf<NtpOverrideKey>()));
    auto result = decodeEntry("NTP", [&] { return o.ntp.applyOverrideYaml(yaml); });
    o.ntp = result.ntp;
    o.ntpOverrideKeys = result.keys;
  }
  if (const Json* sniffer = entryOf(root, "sniffer"); sniffer && sniffer->is_object()) {
    const std::string yaml =
        writeYaml(knownKeys(*sniffer, pathsOf<SnifferOverrideKey>(), upperAscii));
    auto result = decodeEntry("Sniffer", [&] { return o.sniffer.applyOverrideYaml(yaml); });
    o.sniffer = result.sniffer;
    o.snifferOverrideKeys = result.keys;
  }
  if (const Json* tun = entryOf(root, "tun"); tun && tun->is_object()) {
    const Json filtered = knownKeys(*tun, pathsOf<TunOverrideKey>());
    o.tun = decodeEntry("TUN", [&] { return fromJson<ProfileTun>(filtered); });
    TunOverrideKeys keys;
    for (auto k : Enum<TunOverrideKey>::values())
      if (filtered.contains(std::string(Enum<TunOverrideKey>::wire(k)))) keys.insert(k);
    o.tunOverrideKeys = keys;
  }
  o = renamedProxies(o, changedOnly(proxyNames));
  o = renamedRuleSets(o, changedOnly(ruleProviderNames));
  return o;
}

}  // namespace tw::import
