/*
 * Maps a protocol type to its primary fields, required keys and default values, and lists the
 * types on offer. The three per-type getters go through one lookup that falls back to a shared
 * empty row, so callers need no check for unknown types. The offered list and the row table are
 * separate: a type can be offered without having a row.
 */
#include <map>

#include "models/clash/proxy_field_catalogue.h"

namespace tw {
namespace {

using F = ProxyField;

// The required entries are key texts of the definition, not ProxyField values, since some of them,
// such as "server" and "port", have no field in the catalogue.
struct TypeRow {
  std::vector<ProxyField> fields;
  std::vector<std::string> required;
  std::vector<std::pair<ProxyField, Json>> defaults;
};

// A required key need not be a primary field and the reverse: "tuic" shows uuid and password but
// requires neither. Defaults should be among the choices of the field, as "auto" is for the
// "vmess" cipher and "TCP" for transport.
const std::map<std::string, TypeRow, std::less<>>& typeTable() {
  static const std::map<std::string, TypeRow, std::less<>> table{
      {"ss", {{F::cipher, F::password}, {"server", "port", "password", "cipher"}, {}}},
      {"ssr",
       {{F::cipher, F::protocol, F::obfs, F::password},
        {"server", "port", "password", "cipher", "obfs", "protocol"},
        {}}},
      {"socks5", {{F::username, F::password}, {"server", "port"}, {}}},
      {"http", {{F::username, F::password}, {"server", "port"}, {}}},
      {"vmess",
       {{F::cipher, F::alterId, F::uuid},
        {"server", "port", "uuid", "alterId", "cipher"},
        {{F::cipher, Json("auto")}, {F::alterId, Json(0)}}}},
      {"vless", {{F::uuid}, {"server", "port", "uuid"}, {}}},
      {"snell", {{F::psk}, {"server", "port", "psk"}, {}}},
      {"trojan", {{F::password}, {"server", "port", "password"}, {}}},
      {"hysteria", {{F::up, F::down, F::authStr}, {"server", "up", "down"}, {}}},
      {"hysteria2", {{F::password}, {"server"}, {}}},
      {"wireguard", {{F::privateKey, F::publicKey}, {"private-key"}, {}}},
      {"tuic", {{F::uuid, F::password}, {"server", "port"}, {}}},
      {"shadowquic", {{F::username, F::password}, {"server", "port"}, {}}},
      {"gost-relay", {{F::username, F::password}, {"server", "port"}, {}}},
      {"ssh", {{F::username, F::password}, {"server", "port", "username"}, {}}},
      {"mieru",
       {{F::transport, F::username, F::password},
        {"server", "transport", "username", "password"},
        {{F::transport, Json("TCP")}}}},
      {"anytls", {{F::password}, {"server", "port", "password"}, {}}},
      {"sudoku", {{F::key}, {"server", "port", "key"}, {}}},
      {"masque",
       {{F::privateKey, F::publicKey}, {"server", "port", "private-key", "public-key"}, {}}},
      {"trusttunnel", {{F::username, F::password}, {"server", "port"}, {}}},
      {"openvpn", {{F::username, F::password}, {"server", "port", "ca"}, {}}},
      {"zerotier", {{}, {"network"}, {}}},
  };
  return table;
}

// Returns a reference to static data in both cases, which is what lets the getters below return
// references to its members.
const TypeRow& rowOf(std::string_view type) {
  static const TypeRow none;
  const auto& table = typeTable();
  auto it = table.find(type);
  return it == table.end() ? none : it->second;
}

}  // namespace

// Six entries, "direct", "dns", "reject", "rematch", "tailscale" and "easytier", have no row in
// typeTable() and so get empty lists from the getters.
const std::vector<std::string>& proxyTypes() {
  static const std::vector<std::string> types{
      "ss",     "ssr",      "socks5",      "http",      "vmess",     "vless",      "snell",
      "trojan", "hysteria", "hysteria2",   "wireguard", "tuic",      "shadowquic", "gost-relay",
      "direct", "dns",      "reject",      "rematch",   "ssh",       "mieru",      "anytls",
      "sudoku", "masque",   "trusttunnel", "openvpn",   "tailscale", "zerotier",   "easytier"};
  return types;
}

const std::vector<ProxyField>& primaryFieldsOf(std::string_view type) { return rowOf(type).fields; }

const std::vector<std::string>& requiredKeysOf(std::string_view type) {
  return rowOf(type).required;
}

const std::vector<std::pair<ProxyField, Json>>& typeDefaultsOf(std::string_view type) {
  return rowOf(type).defaults;
}

}  // namespace tw
