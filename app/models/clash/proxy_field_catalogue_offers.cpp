/*
 * Holds one rule per proxy field that says when the form offers it as an optional field. Small
 * builder functions make the rules, a static table stores them in the declaration order of
 * ProxyField, and the lookup turns the enum value straight into a row index. The code here only
 * describes conditions and does not evaluate them against a definition. Any change to the enum
 * therefore needs the matching row change at the same position.
 */
#include "models/clash/proxy_field_catalogue.h"

namespace tw {
namespace {

using O = OfferKind;

// Used for fields that appear only as primary fields. Each field with this rule, such as psk for
// "snell" or alterId for "vmess", is in the primary list of at least one type, so there is no
// separate optional offer for it.
OfferRule never() { return {O::never, {}, {}}; }
// The list names the types where the field is optional, not all types that use it. For example, up
// and down are primary for "hysteria" and so only "hysteria2" is listed here; likewise protocol is
// primary for "ssr" and listed for "hysteria". Adding a type whose primary list already holds the
// field would make it both primary and optional.
OfferRule types(std::vector<std::string> t) { return {O::forTypes, std::move(t), {}}; }
// The text must equal a network value from the choice table, such as "ws" or "grpc". The types
// stay empty because the condition depends on the network in use, not on the protocol.
OfferRule net(std::string n) { return {O::onNetwork, {}, std::move(n)}; }
// Carries neither types nor a network: the condition comes from the last key of the field's path
// and from pluginReadKeys(). A plugin gains or loses one of these fields through its key list
// there, without a change to this table.
OfferRule plugin() { return {O::onPluginKey, {}, {}}; }
// The inverse of types(): a protocol type is covered unless it is listed. A type newly added to
// proxyTypes() thus falls under these rules by default and has to be added to the exclusion list
// if the field does not apply to it.
OfferRule allBut(std::vector<std::string> t) { return {O::allTypesBut, std::move(t), {}}; }

// The 12 types excluded from tfo and mptcp. They include the three of noInterface(), so a type
// that gets these two fields also gets interfaceName, routingMark and ipVersion. The reverse does
// not hold: "hysteria" gets only the latter three.
std::vector<std::string> noTfo() {
  return {"dns",       "reject",     "rematch", "hysteria",  "hysteria2", "tuic",
          "wireguard", "shadowquic", "masque",  "tailscale", "zerotier",  "easytier"};
}
// Kept apart from the longer list because the fields it governs still apply to types such as
// "wireguard" and "tuic".
std::vector<std::string> noInterface() { return {"dns", "reject", "rematch"}; }

// One rule per ProxyField, in declaration order.
const std::vector<OfferRule>& offerTable() {
  // Position alone ties a row to its field; the trailing names are comments that nothing checks.
  // Leaving out the psk row, for instance, would hand psk the rule of key and shift every later
  // field by one as well. Rows written out in braces instead of through a builder combine a kind
  // with values no builder covers, such as onObfsValue with its type list.
  static const std::vector<OfferRule> rows{
      never(),                                                    // username
      never(),                                                    // password
      never(),                                                    // uuid
      never(),                                                    // psk
      never(),                                                    // key
      types({"ssh"}),                                             // privateKey
      never(),                                                    // publicKey
      types({"ssh"}),                                             // privateKeyPassphrase
      types({"wireguard"}),                                       // preSharedKey
      never(),                                                    // authStr
      never(),                                                    // cipher
      never(),                                                    // alterId
      types({"hysteria"}),                                        // protocol
      types({"hysteria2"}),                                       // obfs
      never(),                                                    // transport
      types({"hysteria2"}),                                       // up
      types({"hysteria2"}),                                       // down
      {O::networkChoices, {}, {}},                                // network
      types({"vless"}),                                           // flow
      net("ws"),                                                  // wsPath
      net("ws"),                                                  // wsHost
      net("ws"),                                                  // wsHeaders
      net("ws"),                                                  // wsMaxEarlyData
      net("ws"),                                                  // wsEarlyDataHeaderName
      net("ws"),                                                  // wsHttpUpgrade
      {O::onWsHttpUpgrade, {}, "ws"},                             // wsHttpUpgradeFastOpen
      net("http"),                                                // httpMethod
      net("http"),                                                // httpPath
      net("http"),                                                // httpHost
      net("http"),                                                // httpHeaders
      net("h2"),                                                  // h2Host
      net("h2"),                                                  // h2Path
      net("grpc"),                                                // grpcServiceName
      net("xhttp"),                                               // xhttpPath
      net("xhttp"),                                               // xhttpHost
      net("mkcp"),                                                // mkcpSeed
      net("mkcp"),                                                // mkcpHeader
      net("mekya"),                                               // mekyaUrl
      types({"http"}),                                            // headers
      types({"socks5", "http", "vmess", "vless", "gost-relay"}),  // tls
      types({"http", "trojan", "hysteria", "hysteria2", "tuic", "shadowquic", "gost-relay",
             "anytls", "masque", "trusttunnel"}),  // sni
      types({"vmess", "vless"}),                   // servername
      types({"vmess", "vless", "trojan", "hysteria", "hysteria2", "tuic", "shadowquic", "anytls",
             "trusttunnel"}),  // alpn
      types({"socks5", "http", "vmess", "vless", "trojan", "hysteria", "hysteria2", "tuic",
             "gost-relay", "anytls", "masque", "trusttunnel"}),  // skipCertVerify
      types({"ss", "vmess", "vless", "snell", "trojan", "gost-relay", "anytls",
             "trusttunnel"}),                                  // clientFingerprint
      types({"vmess", "vless", "trojan"}),                     // realityPublicKey
      types({"vmess", "vless", "trojan"}),                     // realityShortId
      types({"ss"}),                                           // plugin
      plugin(),                                                // pluginMode
      plugin(),                                                // pluginHost
      plugin(),                                                // pluginPath
      plugin(),                                                // pluginUsername
      plugin(),                                                // pluginPassword
      plugin(),                                                // pluginVersion
      plugin(),                                                // pluginVersionHint
      plugin(),                                                // pluginRestlsScript
      plugin(),                                                // pluginKey
      plugin(),                                                // pluginCrypt
      plugin(),                                                // pluginTls
      plugin(),                                                // pluginMux
      plugin(),                                                // pluginSkipCertVerify
      types({"ss"}),                                           // udpOverTcp
      types({"ssr"}),                                          // protocolParam
      types({"ssr"}),                                          // obfsParam
      {O::onObfsValue, {"hysteria2"}, {}},                     // obfsPassword
      types({"hysteria"}),                                     // obfsSecret
      types({"snell"}),                                        // obfsMode
      types({"snell"}),                                        // obfsHost
      types({"snell"}),                                        // version
      types({"hysteria", "hysteria2"}),                        // ports
      types({"hysteria", "hysteria2"}),                        // hopInterval
      types({"tuic", "shadowquic", "masque", "trusttunnel"}),  // congestionController
      types({"tuic"}),                                         // udpRelayMode
      types({"tuic"}),                                         // reduceRtt
      types({"wireguard", "masque"}),                          // ip
      types({"wireguard", "masque"}),                          // ipv6
      types({"wireguard"}),                                    // allowedIps
      types({"wireguard", "masque"}),                          // dns
      types({"wireguard", "masque"}),                          // remoteDnsResolve
      types({"wireguard", "masque"}),                          // mtu
      allBut(noTfo()),                                         // tfo
      allBut(noTfo()),                                         // mptcp
      allBut(noInterface()),                                   // interfaceName
      allBut(noInterface()),                                   // routingMark
      allBut(noInterface()),                                   // ipVersion
  };
  return rows;
}

}  // namespace

// The reference points into the static table and stays valid for the life of the program.
const OfferRule& offerRuleOf(ProxyField field) {
  // The cast relies on enum values counting up from 0 at username. at() throws std::out_of_range
  // when the table is shorter than the enum, but a row missing in the middle shows up this way
  // only for the last field; the fields between silently get a neighbour's rule.
  return offerTable().at(static_cast<size_t>(field));
}

}  // namespace tw
