/*
 * Answers two lookups from fixed tables: which texts a choice field allows for a protocol type,
 * and which option keys a plugin reads. The choice table is scanned from the top for a row
 * matching both field and type, while plugin names are found by exact key in a map. Both tables
 * are built on first use and live until the program ends, so callers may keep the returned
 * references. A miss yields a shared empty list instead of an error.
 */
#include <map>

#include "enum/core_enums.h"
#include "models/clash/proxy_field_catalogue.h"

namespace tw {
namespace {

using F = ProxyField;
using Texts = std::vector<std::string>;

// Type "" stands for every type.
struct ChoiceRow {
  ProxyField field;
  std::string type;
  Texts choices;
};

// Built from the wire names of IpVersion, so the choices follow that enum without a second list to
// maintain.
Texts ipVersionChoices() {
  Texts out;
  for (auto w : Enum<IpVersion>::wireNames()) out.emplace_back(w);
  return out;
}

// The first matching row wins, so a row with type "" placed above a typed row of the same field
// would hide it. Giving a type a network row also matters to the networkChoices offer rule, which
// asks whether the type has such choices.
const std::vector<ChoiceRow>& choiceTable() {
  static const std::vector<ChoiceRow> rows{
      {F::cipher,
       "ss",
       {"aes-128-gcm", "aes-192-gcm", "aes-256-gcm", "chacha20-ietf-poly1305",
        "xchacha20-ietf-poly1305", "2022-blake3-aes-128-gcm", "2022-blake3-aes-256-gcm",
        "2022-blake3-chacha20-poly1305", "aes-128-ctr", "aes-192-ctr", "aes-256-ctr", "aes-128-cfb",
        "aes-192-cfb", "aes-256-cfb", "rc4-md5", "chacha20-ietf", "xchacha20", "chacha20", "none"}},
      {F::cipher,
       "ssr",
       {"aes-128-ctr", "aes-192-ctr", "aes-256-ctr", "aes-128-cfb", "aes-192-cfb", "aes-256-cfb",
        "rc4-md5", "chacha20-ietf", "xchacha20", "chacha20", "none"}},
      {F::cipher,
       "vmess",
       {"auto", "aes-128-gcm", "chacha20-poly1305", "aes-128-cfb", "none", "zero"}},
      {F::protocol,
       "ssr",
       {"origin", "auth_sha1_v4", "auth_aes128_md5", "auth_aes128_sha1", "auth_chain_a",
        "auth_chain_b"}},
      {F::protocol, "hysteria", {"udp", "wechat-video", "faketcp"}},
      {F::obfs,
       "ssr",
       {"plain", "http_simple", "http_post", "random_head", "tls1.2_ticket_auth",
        "tls1.2_ticket_fastauth"}},
      {F::obfs, "hysteria2", {"salamander", "gecko"}},
      {F::transport, "", {"TCP", "UDP"}},
      {F::network, "vmess", {"tcp", "ws", "http", "h2", "grpc", "mekya", "mkcp"}},
      {F::network, "vless", {"tcp", "ws", "http", "h2", "grpc", "xhttp"}},
      {F::network, "trojan", {"tcp", "ws", "grpc"}},
      {F::flow, "", {"xtls-rprx-vision"}},
      {F::clientFingerprint,
       "",
       {"chrome", "firefox", "safari", "ios", "android", "edge", "360", "qq", "random", "chrome120",
        "firefox120", "safari16", "none"}},
      {F::plugin,
       "",
       {"obfs", "v2ray-plugin", "gost-plugin", "shadow-tls", "restls", "jls", "kcptun"}},
      {F::pluginVersionHint, "", {"tls13", "tls12"}},
      {F::pluginCrypt,
       "",
       {"aes", "aes-128", "aes-192", "aes-128-gcm", "salsa20", "blowfish", "twofish", "cast5",
        "3des", "tea", "xtea", "xor", "none", "null"}},
      {F::mkcpHeader, "", {"none", "srtp", "utp", "wechat-video", "dtls", "wireguard"}},
      {F::obfsMode, "", {"http", "tls", "shadow-tls", "restls", "jls"}},
      {F::congestionController, "", {"cubic", "new_reno", "bbr", "bbr_meta_v1", "bbr_meta_v2"}},
      {F::udpRelayMode, "", {"native", "quic"}},
      {F::ipVersion, "", ipVersionChoices()},
  };
  return rows;
}

}  // namespace

// For cipher, "ssr" passes over the "ss" row and gets its own 11 entries, while "trojan" matches
// no row and gets the empty list. A non-empty answer does not prove that the type uses the field:
// flow has a "" row, so even "ss" gets its one value.
const std::vector<std::string>& choicesFor(ProxyField field, std::string_view type) {
  static const Texts none;
  for (const auto& row : choiceTable())
    if (row.field == field && (row.type.empty() || row.type == type)) return row.choices;
  return none;
}

const std::vector<std::string>& pluginReadKeys(std::string_view plugin) {
  // The transparent std::less<> lets find() take the string_view without building a std::string.
  static const std::map<std::string, Texts, std::less<>> table{
      {"obfs", {"mode", "host"}},
      {"v2ray-plugin", {"mode", "host", "path", "tls", "mux", "skip-cert-verify"}},
      {"gost-plugin", {"mode", "host", "path", "tls", "mux", "skip-cert-verify"}},
      {"kcptun", {"mode", "key", "crypt"}},
      {"shadow-tls", {"host", "password", "version", "skip-cert-verify"}},
      {"restls", {"host", "password", "version-hint", "restls-script", "skip-cert-verify"}},
      {"jls", {"host", "username", "password"}},
  };
  static const Texts none;
  auto it = table.find(plugin);
  return it == table.end() ? none : it->second;
}

}  // namespace tw
