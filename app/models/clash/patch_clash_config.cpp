#include "models/clash/patch_clash_config.h"

#include "base/decode_salvaging.h"
#include "base/random_secret.h"
#include "models/app/update_params.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(PatchClashConfig);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(PatchClashConfig);

Json withLegacyTunOverride(const Json& patch) {
  if (!patch.is_object() || patch.contains("tun-override-keys")) return patch;
  auto tunIt = patch.find("tun");
  if (tunIt == patch.end() || !tunIt->is_object()) return patch;
  Tun tun = decodeSalvaging<Tun>("tun config", *tunIt, readFields<Tun>);
  ProfileTun over;
  over.mtu = tun.mtu;
  over.congestionController = tun.congestionController;
  over.routeAddress = tun.routeAddress;
  over.routeExcludeAddress = tun.routeExcludeAddress;
  auto strict = tunIt->find("strict-route");
  over.strictRoute = strict != tunIt->end() && strict->is_boolean() && strict->get<bool>();
  Json keys = Json::array();
  if (over.mtu != 9000) keys.push_back("mtu");
  if (over.congestionController != "cubic") keys.push_back("congestion-controller");
  if (over.strictRoute) keys.push_back("strict-route");
  if (!over.routeAddress.empty()) keys.push_back("route-address");
  if (!over.routeExcludeAddress.empty()) keys.push_back("route-exclude-address");
  Json out = patch;
  out["tun-override"] = toJson(over);
  out["tun-override-keys"] = keys;
  return out;
}

Json withLegacyGeneralOverrideKeys(const Json& patch) {
  if (!patch.is_object() || patch.contains("general-override-keys")) return patch;
  Json keys = {"unified-delay", "tcp-concurrent", "ipv6", "geodata-loader"};
  auto test = patch.find("test-url");
  if (test != patch.end() && !test->is_null() &&
      !(test->is_string() && test->get<std::string>() == kDefaultTestUrl))
    keys.push_back("test-url");
  Json out = patch;
  out["general-override-keys"] = keys;
  return out;
}

PatchClashConfig PatchClashConfig::fromJson(const Json& json) {
  return readFields<PatchClashConfig>(
      withLegacyGeneralOverrideKeys(withLegacyTunOverride(withLegacyDnsOverrideKeys(json))));
}

PatchClashConfig PatchClashConfig::ensureControllerSecret() const {
  if (externalController == ExternalControllerStatus::close) {
    if (secret.empty()) return *this;
    PatchClashConfig copy = *this;
    copy.secret.clear();
    return copy;
  }
  if (!secret.empty()) return *this;
  PatchClashConfig copy = *this;
  copy.secret = generateRandomSecret(32);
  return copy;
}

Json PatchClashConfig::generalOverrideJson() const {
  GeneralOverrideKeys chosen;
  for (auto k : generalOverrideKeys)
    if (k != GeneralOverrideKey::testUrl) chosen.insert(k);
  return overrideJson(toJson(*this), chosen);
}

UpdateParams PatchClashConfig::toUpdateParams(std::vector<std::string> authentication,
                                              bool skipCertVerify) const {
  UpdateParams u;
  u.tun = tun;
  u.mixedPort = mixedPort;
  u.allowLan = false;
  u.findProcessMode = findProcessMode;
  u.mode = mode;
  u.logLevel = logLevel;
  u.ipv6 = picked(GeneralOverrideKey::ipv6, ipv6);
  u.tcpConcurrent = picked(GeneralOverrideKey::tcpConcurrent, tcpConcurrent);
  u.externalController = externalController;
  u.secret = secret;
  u.unifiedDelay = picked(GeneralOverrideKey::unifiedDelay, unifiedDelay);
  u.authentication = std::move(authentication);
  u.geoAutoUpdate = geoAutoUpdate;
  u.geoUpdateInterval = geoUpdateInterval;
  Json raw = geoXUrl.toJson();
  for (auto it = raw.begin(); it != raw.end(); ++it)
    u.geoXUrl.set(it.key(), it.value().get<std::string>());
  u.skipCertVerify = skipCertVerify;
  return u;
}

PatchClashConfig PatchClashConfig::setupOnly() const {
  const PatchClashConfig d;
  PatchClashConfig c = *this;
  c.mixedPort = d.mixedPort;
  c.mode = d.mode;
  c.allowLan = d.allowLan;
  c.logLevel = d.logLevel;
  c.ipv6 = d.ipv6;
  c.findProcessMode = d.findProcessMode;
  c.unifiedDelay = d.unifiedDelay;
  c.tcpConcurrent = d.tcpConcurrent;
  c.tun = d.tun;
  c.externalController = d.externalController;
  c.secret = d.secret;
  c.geoXUrl = d.geoXUrl;
  c.geoAutoUpdate = d.geoAutoUpdate;
  c.geoUpdateInterval = d.geoUpdateInterval;
  return c;
}

}  // namespace tw
