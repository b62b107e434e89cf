/*
 * Writes the client's settings over a profile's top-level sections, in place, before the
 * configuration is turned into YAML. General keys are mostly replaced outright, while hosts, tun,
 * dns, sniffer and ntp start from what the profile has and take the client's values on top, the
 * later write winning. Small sections make a round trip through Json for this.
 * profileSectionKeys() is the other half of the contract: it names the sections that may be moved
 * into an overlay, so a key written here but not listed there is lost when the core reads the
 * profile itself.
 */
#include "common/profile/profile_sections.h"

#include <algorithm>
#include <variant>

#include "base/header_text.h"
#include "base/text_ext.h"
#include "yaml/yaml_json.h"
#include "models/clash/dns.h"
#include "models/clash/sniffer.h"
#include "models/clash/tun.h"

namespace tw {
namespace {

// The profile's section as Json (an empty object when absent or no map). Sections are small,
// so the model's Json merge helpers are used on them.
Json sectionJson(const YamlMap& config, std::string_view key) {
  // A section of the wrong type reads as empty, so the merge starts afresh and the write back
  // replaces it with a map.
  const YamlValue* v = config.find(key);
  return v && v->isMap() ? yamlToJson(*v) : Json::object();
}

void setJson(YamlMap& config, std::string key, const Json& value) {
  config.set(std::move(key), jsonToYaml(value));
}

// A top-level key that opens a controller, a UI or an inbound, and its closed value.
struct ShutSurface {
  // The kind picks the empty value that closes the key: an empty string, map or list, so the key
  // keeps the type it is meant to have.
  enum Kind { text, map, list };
  const char* key;
  Kind kind;
};

// Every key here is also in profileSectionKeys(), and a new one has to go into both. Otherwise it
// would be shut in a full configuration but missing from the overlay, and the base's value would
// stay in force.
const std::vector<ShutSurface>& shutSurfaces() {
  static const std::vector<ShutSurface> surfaces{{"external-controller-tls", ShutSurface::text},
                                                 {"external-controller-unix", ShutSurface::text},
                                                 {"external-controller-pipe", ShutSurface::text},
                                                 {"external-controller-cors", ShutSurface::map},
                                                 {"external-ui", ShutSurface::text},
                                                 {"external-ui-name", ShutSurface::text},
                                                 {"external-ui-url", ShutSurface::text},
                                                 {"external-doh-server", ShutSurface::text},
                                                 {"skip-auth-prefixes", ShutSurface::list},
                                                 {"listeners", ShutSurface::list},
                                                 {"tunnels", ShutSurface::list},
                                                 {"ss-config", ShutSurface::text},
                                                 {"vmess-config", ShutSurface::text}};
  return surfaces;
}

void appendMissing(Json& list, const std::vector<std::string>& items) {
  // Looking up a missing key with [] on a mutable Json creates a null, which becomes an array
  // here. Any other non-array value is dropped too.
  if (!list.is_array()) list = Json::array();
  // Existing entries keep their place and duplicates are not added: [a, b] with items b and c
  // becomes [a, b, c].
  for (const auto& item : items)
    if (std::find(list.begin(), list.end(), Json(item)) == list.end()) list.push_back(item);
}

void applyGeneral(YamlMap& config, const MakeRealProfileState& state) {
  const PatchClashConfig& patch = state.realPatchConfig;
  // This Json is const, so pj[key] cannot insert anything: each name looked up below has to be one
  // that toJson writes.
  const Json pj = toJson(patch);
  for (const char* key : {"mixed-port", "socks-port", "port", "redir-port", "tproxy-port", "mode"})
    setJson(config, key, pj[key]);
  // LAN access is never opened, whatever the stored setting says.
  config.set("allow-lan", false);
  for (const char* key : {"log-level", "find-process-mode"}) setJson(config, key, pj[key]);
  // Clear and custom both write the key, clear as an empty string. Follow writes nothing, which
  // leaves the profile's own interface name in a full configuration; overlayOf leaves the key out
  // for the same mode.
  switch (patch.interfaceNameMode) {
    case InterfaceNameMode::clear:
      config.set("interface-name", std::string());
      break;
    case InterfaceNameMode::custom:
      config.set("interface-name", patch.interfaceName);
      break;
    case InterfaceNameMode::follow:
      break;
  }
  for (const char* key :
       {"keep-alive-interval", "keep-alive-idle", "disable-keep-alive", "routing-mark"})
    setJson(config, key, pj[key]);
  // The only control surface is the one the settings open, and never without its secret;
  // every other controller, UI and listener a profile names is shut, as the core merges the
  // overlay by top-level key.
  const bool controller =
      patch.externalController == ExternalControllerStatus::open && !patch.secret.empty();
  config.set("external-controller",
             controller ? pj["external-controller"].get<std::string>() : std::string());
  config.set("secret", controller ? patch.secret : std::string());
  // Set even when the profile does not name the key, so the overlay has a value to put over the
  // base's.
  for (const ShutSurface& shut : shutSurfaces()) {
    switch (shut.kind) {
      case ShutSurface::text:
        config.set(shut.key, std::string());
        break;
      case ShutSurface::map:
        config.set(shut.key, YamlMap{});
        break;
      case ShutSurface::list:
        config.set(shut.key, YamlList{});
        break;
    }
  }
  for (const char* key : {"geox-url", "geo-auto-update", "geo-update-interval"})
    setJson(config, key, pj[key]);
  const Json general = patch.generalOverrideJson();
  // The keys come from the settings and not from a list in this function; one that
  // profileSectionKeys() lacks would not reach the overlay.
  for (auto it = general.begin(); it != general.end(); ++it) setJson(config, it.key(), it.value());
  // The core sends it as a header line: no control characters, and blank means the default.
  const std::string ua = headerText(patch.globalUa.value_or(std::string()));
  // The test is on the cleaned text, so a stored value that headerText reduces to nothing also
  // falls back to the default.
  config.set("global-ua", ua.empty() ? state.defaultUA : ua);
  // With no credentials in the state the profile's own list stays, and overlayOf leaves the key
  // out on the same condition.
  if (!state.authentication.empty()) {
    YamlList auth(state.authentication.begin(), state.authentication.end());
    config.set("authentication", std::move(auth));
  }
}

void applyHosts(YamlMap& config, const PatchClashConfig& patch) {
  YamlValue* existing = config.find("hosts");
  // The profile's map is moved out and put back below, so its entries survive beside the client's.
  // A "hosts" value that is not a map is dropped.
  YamlMap hosts = existing && existing->isMap() ? std::move(*existing->asMap()) : YamlMap{};
  for (const auto& [key, value] : patch.hosts) {
    // A value that splits into several parts becomes a YAML list, a single one stays a plain
    // string.
    auto split = splitByMultipleSeparators(value);
    if (auto* list = std::get_if<std::vector<std::string>>(&split))
      hosts.set(key, YamlList(list->begin(), list->end()));
    else
      hosts.set(key, std::get<std::string>(split));
  }
  config.set("hosts", std::move(hosts));
}

// The writes are layered, and their order decides who wins: the profile's section, the hijack
// default, the overrides the user picked, the values from the client's own settings, then the
// fixed interface detection. An override can therefore replace the "dns-hijack" default, but not a
// key that coreJson() also yields.
void applyTun(YamlMap& config, const MakeRealProfileState& state) {
  Json tun = sectionJson(config, "tun");
  tun["dns-hijack"] = Json::array({"any:53"});
  const Json over = state.overrides.tun.overrideJson(state.overrides.tunOverrideKeys);
  for (auto it = over.begin(); it != over.end(); ++it) tun[it.key()] = it.value();
  const Json device = state.realPatchConfig.tun.coreJson();
  for (auto it = device.begin(); it != device.end(); ++it) tun[it.key()] = it.value();
  tun["auto-detect-interface"] = true;
  // Added after all the merges, so the blocks join the final list, whoever supplied it. Moved
  // further up, an override of this key would replace them.
  if (state.bypassPrivateRoute) appendMissing(tun["route-exclude-address"], privateRouteBlocks());
  setJson(config, "tun", tun);
}

void applyDns(YamlMap& config, const MakeRealProfileState& state) {
  Json dns = sectionJson(config, "dns");
  auto enable = dns.find("enable");
  // Only a real boolean true counts as enabled: a missing key, false, or the text "true" all bring
  // in the fallback.
  if (enable == dns.end() || !(enable->is_boolean() && enable->get<bool>())) {
    // Just these three keys are taken from the fallback record, so other values in the profile's
    // section are not overwritten by its defaults.
    DnsOverrideKeys builtIn;
    builtIn.insert(DnsOverrideKey::enable);
    builtIn.insert(DnsOverrideKey::enhancedMode);
    builtIn.insert(DnsOverrideKey::nameserver);
    dns = mergeDnsOverride(dns, Dns::fallbackRecord().overrideJson(builtIn));
  }
  // Merged after the fallback, so the user's overrides have the last word even on a section that
  // was just filled in.
  dns = mergeDnsOverride(dns, state.overrides.dns.overrideJson(state.overrides.dnsOverrideKeys,
                                                               state.keepEmptyDnsOverrides));
  // Comes last because an override of the name servers would otherwise replace the list without
  // this entry. If the list already has it, nothing is added.
  if (state.appendSystemDns) appendMissing(dns["nameserver"], {"system://"});
  setJson(config, "dns", dns);
}

void applySniffer(YamlMap& config, const ProfileOverrides& overrides) {
  // With nothing overridden the section is not touched at all, and overlayOf tests the same set to
  // keep it out of the overlay. The two conditions have to change together.
  if (overrides.snifferOverrideKeys.empty()) return;
  const Json over = overrides.sniffer.overrideJson(overrides.snifferOverrideKeys);
  setJson(config, "sniffer", mergeSnifferOverride(sectionJson(config, "sniffer"), over));
}

void applyNtp(YamlMap& config, const ProfileOverrides& overrides) {
  if (overrides.ntpOverrideKeys.empty()) return;
  Json ntp = sectionJson(config, "ntp");
  const Json over = overrides.ntp.overrideJson(overrides.ntpOverrideKeys);
  // Replaces key by key at the top level of the section; keys of the profile that are not
  // overridden stay as they were.
  for (auto it = over.begin(); it != over.end(); ++it) ntp[it.key()] = it.value();
  setJson(config, "ntp", ntp);
}

}  // namespace

// These are the sections overlayOf looks for, in the order it adds them. "proxy-providers",
// "rule-providers" and "rules" are absent on purpose, as makeRealProfile puts them in under
// conditions of their own. The local static is built once, even when several workers make the
// first call together.
const std::vector<std::string>& profileSectionKeys() {
  static const std::vector<std::string> keys{"mixed-port",
                                             "socks-port",
                                             "port",
                                             "redir-port",
                                             "tproxy-port",
                                             "mode",
                                             "allow-lan",
                                             "log-level",
                                             "find-process-mode",
                                             "interface-name",
                                             "keep-alive-interval",
                                             "keep-alive-idle",
                                             "disable-keep-alive",
                                             "routing-mark",
                                             "external-controller",
                                             "secret",
                                             "external-controller-tls",
                                             "external-controller-unix",
                                             "external-controller-pipe",
                                             "external-controller-cors",
                                             "external-ui",
                                             "external-ui-name",
                                             "external-ui-url",
                                             "external-doh-server",
                                             "skip-auth-prefixes",
                                             "listeners",
                                             "tunnels",
                                             "ss-config",
                                             "vmess-config",
                                             "geox-url",
                                             "geo-auto-update",
                                             "geo-update-interval",
                                             "unified-delay",
                                             "tcp-concurrent",
                                             "ipv6",
                                             "geodata-loader",
                                             "global-ua",
                                             "authentication",
                                             "hosts",
                                             "tun",
                                             "dns",
                                             "sniffer",
                                             "ntp"};
  return keys;
}

// Has to run before overlayOf, which takes whatever it finds under the listed keys: a section not
// yet processed would go out with the profile's own values.
void applyProfileSections(YamlMap& config, const MakeRealProfileState& state) {
  applyGeneral(config, state);
  applyHosts(config, state.realPatchConfig);
  applyTun(config, state);
  applyDns(config, state);
  applySniffer(config, state.overrides);
  applyNtp(config, state.overrides);
}

}  // namespace tw
