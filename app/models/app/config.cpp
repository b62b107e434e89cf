/*
 * Reads the settings document and brings older layouts up to date on the way. Control runs from
 * realFromJson through fromJson, which hands strictFromJson to the salvaging decoder. The strict
 * reader rewrites the raw JSON first, then decodes the fields, and lastly adjusts the DNS keys on
 * the finished record.
 */
#include "models/app/config.h"

#include "base/decode_salvaging.h"

namespace tw {

TW_RECORD_CODEC(Config);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Config);
namespace detail {

// An existing bypassPrivateRoute marks the newer layout and wins, so a converted document passes
// through untouched. With routeMode "bypassPrivate" the flag becomes true and an existing tun map
// gets an empty route-address; another mode gives false and leaves tun alone.
Json withLegacyRouteMode(const Json& doc) {
  if (!doc.is_object()) return doc;
  auto net = doc.find("networkProps");
  if (net == doc.end() || !net->is_object() || !net->contains("routeMode") ||
      net->contains("bypassPrivateRoute"))
    return doc;
  Json out = doc;
  const bool bypassPrivate = net->at("routeMode") == "bypassPrivate";
  out["networkProps"]["bypassPrivateRoute"] = bypassPrivate;
  if (bypassPrivate) {
    auto patch = out.find("patchClashConfig");
    if (patch != out.end() && patch->is_object()) {
      auto tun = patch->find("tun");
      if (tun != patch->end() && tun->is_object()) (*tun)["route-address"] = Json::array();
    }
  }
  return out;
}

// Moves a non-empty testUrl into patchClashConfig, creating that map when it is absent or null. A
// test-url already there is kept, and a patch of another type is left for the field reader to
// judge.
Json withLegacyTestUrl(const Json& doc) {
  if (!doc.is_object()) return doc;
  auto app = doc.find("appSettingProps");
  if (app == doc.end() || !app->is_object()) return doc;
  auto testUrl = app->find("testUrl");
  if (testUrl == app->end() || !testUrl->is_string() ||
      testUrl->get_ref<const std::string&>().empty())
    return doc;
  Json patch = Json::object();
  if (auto p = doc.find("patchClashConfig"); p != doc.end() && !p->is_null()) patch = *p;
  if (!patch.is_object() || patch.contains("test-url")) return doc;
  patch["test-url"] = *testUrl;
  Json out = doc;
  out["patchClashConfig"] = std::move(patch);
  return out;
}

// Here true keeps the intersection of the decoded keys with the allowed set, while another value
// clears them. Without the old key they stay as decoded.
Config withLegacyOverrideDns(Config config, const Json& raw) {
  if (!raw.is_object() || !raw.contains("overrideDns")) return config;
  DnsOverrideKeys kept;
  if (raw.at("overrideDns") == true) {
    static const DnsOverrideKeys allowed{DnsOverrideKey::listen,
                                         DnsOverrideKey::ipv6,
                                         DnsOverrideKey::enhancedMode,
                                         DnsOverrideKey::fakeIpFilter,
                                         DnsOverrideKey::fakeIpFilterMode,
                                         DnsOverrideKey::defaultNameserver,
                                         DnsOverrideKey::nameserver,
                                         DnsOverrideKey::fallback,
                                         DnsOverrideKey::proxyServerNameserver,
                                         DnsOverrideKey::directNameserver};
    for (auto key : config.patchClashConfig.dnsOverrideKeys)
      if (allowed.contains(key)) kept.insert(key);
  }
  config.patchClashConfig.dnsOverrideKeys = std::move(kept);
  return config;
}

}  // namespace detail

Config Config::realFromJson(const Json* json) {
  if (json && !json->is_null()) return fromJson(*json);
  Config config;
  config.hotKeyActions = defaultHotKeyActions();
  return config;
}

Config Config::fromJson(const Json& json) {
  return decodeSalvaging<Config>("config", json,
                                 [](const Json& j) { return Config::strictFromJson(j); });
}

Json Config::toJson() const { return writeFields(*this); }

Config Config::strictFromJson(const Json& json) {
  const Json doc = detail::withLegacyTestUrl(detail::withLegacyRouteMode(json));
  // The DNS step needs the decoded key set, so it follows readFields; it takes the untouched json
  // to look for overrideDns.
  return detail::withLegacyOverrideDns(readFields<Config>(doc), json);
}

}  // namespace tw
