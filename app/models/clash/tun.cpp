#include "models/clash/tun.h"

#include "base/cidr_task.h"
#include "base/decode_salvaging.h"

namespace tw {

TW_RECORD_CODEC(Tun);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Tun);

int mtuFromJson(int64_t mtu) {
  if (mtu <= 0) return 9000;
  if (mtu < 1280) return 1280;
  if (mtu > 65535) return 65535;
  return static_cast<int>(mtu);
}

const std::vector<std::string>& privateRouteBlocks() {
  static const std::vector<std::string> blocks{
      "0.0.0.0/8",     "10.0.0.0/8",     "127.0.0.0/8", "169.254.0.0/16",
      "172.16.0.0/12", "192.168.0.0/16", "224.0.0.0/4", "255.255.255.255/32",
      "fc00::/7",      "fe80::/10",      "ff00::/8"};
  return blocks;
}

Tun Tun::safeFromJson(const Json& json) {
  if (json.is_null()) return Tun{};
  return decodeSalvaging<Tun>("tun config", json, readFields<Tun>);
}

Json Tun::coreJson() const {
  Json full = toJson(*this);
  Json out = Json::object();
  out["enable"] = full["enable"];
  out["device"] = full["device"];
  out["stack"] = full["stack"];
  out["auto-route"] = true;
  return out;
}

std::vector<std::string> Tun::excludedRoutes(bool bypassPrivateRoute) const {
  std::vector<std::string> out = routeExcludeAddress;
  if (bypassPrivateRoute)
    out.insert(out.end(), privateRouteBlocks().begin(), privateRouteBlocks().end());
  return out;
}

async::Future<std::vector<std::string>> Tun::vpnRouteAddress(bool bypassPrivateRoute) const {
  auto excluded = excludedRoutes(bypassPrivateRoute);
  if (routeAddress.empty() && excluded.empty())
    return async::makeReadyFuture(std::vector<std::string>{});
  return subtractCidrsTask(routeAddress, std::move(excluded));
}

}  // namespace tw
