#include "models/clash/proxy_field.h"

namespace tw {
namespace {

struct FieldInfo {
  KeyPath path;
  ProxyFieldKind kind;
};

using K = ProxyFieldKind;

// One row per ProxyField, in declaration order.
const std::vector<FieldInfo>& catalogue() {
  static const std::vector<FieldInfo> rows{
      {{"username"}, K::text},
      {{"password"}, K::secret},
      {{"uuid"}, K::text},
      {{"psk"}, K::secret},
      {{"key"}, K::secret},
      {{"private-key"}, K::secret},
      {{"public-key"}, K::text},
      {{"private-key-passphrase"}, K::secret},
      {{"pre-shared-key"}, K::secret},
      {{"auth-str"}, K::secret},
      {{"cipher"}, K::choice},
      {{"alterId"}, K::number},
      {{"protocol"}, K::choice},
      {{"obfs"}, K::choice},
      {{"transport"}, K::choice},
      {{"up"}, K::text},
      {{"down"}, K::text},
      {{"network"}, K::choice},
      {{"flow"}, K::choice},
      {{"ws-opts", "path"}, K::text},
      {{"ws-opts", "headers", "Host"}, K::text},
      {{"ws-opts", "headers"}, K::map},
      {{"ws-opts", "max-early-data"}, K::number},
      {{"ws-opts", "early-data-header-name"}, K::text},
      {{"ws-opts", "v2ray-http-upgrade"}, K::toggle},
      {{"ws-opts", "v2ray-http-upgrade-fast-open"}, K::toggle},
      {{"http-opts", "method"}, K::text},
      {{"http-opts", "path"}, K::list},
      {{"http-opts", "headers", "Host"}, K::list},
      {{"http-opts", "headers"}, K::map},
      {{"h2-opts", "host"}, K::list},
      {{"h2-opts", "path"}, K::text},
      {{"grpc-opts", "grpc-service-name"}, K::text},
      {{"xhttp-opts", "path"}, K::text},
      {{"xhttp-opts", "host"}, K::text},
      {{"mkcp-opts", "seed"}, K::secret},
      {{"mkcp-opts", "header"}, K::choice},
      {{"mekya-opts", "url"}, K::text},
      {{"headers"}, K::map},
      {{"tls"}, K::toggle},
      {{"sni"}, K::text},
      {{"servername"}, K::text},
      {{"alpn"}, K::list},
      {{"skip-cert-verify"}, K::toggle},
      {{"client-fingerprint"}, K::choice},
      {{"reality-opts", "public-key"}, K::text},
      {{"reality-opts", "short-id"}, K::text},
      {{"plugin"}, K::choice},
      {{"plugin-opts", "mode"}, K::text},
      {{"plugin-opts", "host"}, K::text},
      {{"plugin-opts", "path"}, K::text},
      {{"plugin-opts", "username"}, K::text},
      {{"plugin-opts", "password"}, K::secret},
      {{"plugin-opts", "version"}, K::number},
      {{"plugin-opts", "version-hint"}, K::choice},
      {{"plugin-opts", "restls-script"}, K::text},
      {{"plugin-opts", "key"}, K::secret},
      {{"plugin-opts", "crypt"}, K::choice},
      {{"plugin-opts", "tls"}, K::toggle},
      {{"plugin-opts", "mux"}, K::toggle},
      {{"plugin-opts", "skip-cert-verify"}, K::toggle},
      {{"udp-over-tcp"}, K::toggle},
      {{"protocol-param"}, K::text},
      {{"obfs-param"}, K::text},
      {{"obfs-password"}, K::secret},
      {{"obfs"}, K::secret},
      {{"obfs-opts", "mode"}, K::choice},
      {{"obfs-opts", "host"}, K::text},
      {{"version"}, K::number},
      {{"ports"}, K::text},
      {{"hop-interval"}, K::text},
      {{"congestion-controller"}, K::choice},
      {{"udp-relay-mode"}, K::choice},
      {{"reduce-rtt"}, K::toggle},
      {{"ip"}, K::text},
      {{"ipv6"}, K::text},
      {{"allowed-ips"}, K::list},
      {{"dns"}, K::list},
      {{"remote-dns-resolve"}, K::toggle},
      {{"mtu"}, K::number},
      {{"tfo"}, K::toggle},
      {{"mptcp"}, K::toggle},
      {{"interface-name"}, K::text},
      {{"routing-mark"}, K::number},
      {{"ip-version"}, K::choice},
  };
  return rows;
}

}  // namespace

const KeyPath& proxyFieldPath(ProxyField f) { return catalogue().at(static_cast<size_t>(f)).path; }

ProxyFieldKind proxyFieldKind(ProxyField f) { return catalogue().at(static_cast<size_t>(f)).kind; }

}  // namespace tw
