/*
 * Answers two questions about an outbound type, whether it is known and which keys it needs, from
 * two fixed tables. The tables are separate: a new type has to go into the type list, and into the
 * key table only if it needs keys. Names are compared exactly, so callers must pass them in lower
 * case. Both tables are built on first use and returned by reference, which stays valid while the
 * program runs.
 */
#include "proxy_types.h"

#include <algorithm>
#include <map>

namespace standin {
namespace {

using Keys = std::vector<std::string>;

// vmess's alterId and cipher are filled in when absent (0 and "auto"), so they are not needed.
const std::map<std::string, Keys, std::less<>>& neededKeys() {
  // The transparent comparator std::less<> lets find() take a string_view without first making a
  // std::string of it.
  static const std::map<std::string, Keys, std::less<>> table{
      {"ss", {"server", "port", "password", "cipher"}},
      {"ssr", {"server", "port", "password", "cipher", "obfs", "protocol"}},
      {"socks5", {"server", "port"}},
      {"http", {"server", "port"}},
      {"vmess", {"server", "port", "uuid"}},
      {"vless", {"server", "port", "uuid"}},
      {"snell", {"server", "port", "psk"}},
      {"trojan", {"server", "port", "password"}},
      {"hysteria", {"server", "up", "down"}},
      {"hysteria2", {"server"}},
      {"wireguard", {"private-key"}},
      {"tuic", {"server", "port"}},
      {"shadowquic", {"server", "port"}},
      {"gost-relay", {"server", "port"}},
      {"ssh", {"server", "port", "username"}},
      {"mieru", {"server", "transport", "username", "password"}},
      {"anytls", {"server", "port", "password"}},
      {"sudoku", {"server", "port", "key"}},
      {"masque", {"server", "port", "private-key", "public-key"}},
      {"trusttunnel", {"server", "port"}},
      {"openvpn", {"server", "port", "ca"}},
      {"zerotier", {"network"}},
  };
  return table;
}

}  // namespace

const std::vector<std::string>& knownProxyTypes() {
  static const std::vector<std::string> types{
      "ss",     "ssr",      "socks5",      "http",      "vmess",     "vless",      "snell",
      "trojan", "hysteria", "hysteria2",   "wireguard", "tuic",      "shadowquic", "gost-relay",
      "direct", "dns",      "reject",      "rematch",   "ssh",       "mieru",      "anytls",
      "sudoku", "masque",   "trusttunnel", "openvpn",   "tailscale", "zerotier",   "easytier"};
  return types;
}

// An exact, case-sensitive search: "ss" is found and "SS" is not.
bool isKnownProxyType(std::string_view type) {
  const auto& types = knownProxyTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

const std::vector<std::string>& keysTheDecoderNeeds(std::string_view type) {
  // Gives the returned reference something lasting to point at when the table has no entry.
  // "vmess" yields server, port and uuid; "direct" yields this empty list.
  static const Keys none;
  const auto& table = neededKeys();
  const auto it = table.find(type);
  return it == table.end() ? none : it->second;
}

}  // namespace standin
