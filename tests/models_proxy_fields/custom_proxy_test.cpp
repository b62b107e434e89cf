#include <gtest/gtest.h>

#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_dialer.h"
#include "models/clash/proxy_field_catalogue.h"
#include "record/record.h"

namespace tw {
namespace {

using F = ProxyField;

CustomProxy proxy(const char* definition) {
  CustomProxy p;
  p.id = 7;
  p.definition = Json::parse(definition);
  return p;
}

TEST(ProxyFieldCatalogue, HasEveryEntryWithAPath) {
  EXPECT_EQ(Enum<ProxyField>::values().size(), 85u);
  EXPECT_EQ(proxyTypes().size(), 28u);
  for (auto f : Enum<ProxyField>::values())
    EXPECT_FALSE(proxyFieldPath(f).empty()) << proxyFieldName(f);
  EXPECT_EQ(proxyFieldPath(F::wsHost), (KeyPath{"ws-opts", "headers", "Host"}));
  EXPECT_EQ(proxyFieldPath(F::obfsSecret), KeyPath{"obfs"});
  EXPECT_EQ(proxyFieldKind(F::httpHost), ProxyFieldKind::list);
  EXPECT_EQ(proxyFieldKind(F::ipVersion), ProxyFieldKind::choice);
}

TEST(CustomProxy, Getters) {
  struct Case {
    const char* def;
    std::optional<int64_t> port;
  };
  for (const auto& c :
       {Case{R"({"port":443})", 443}, Case{R"({"port":"443"})", 443}, Case{R"({"port":"44x"})", {}},
        Case{R"({"port":"0x1bb"})", {}}, Case{R"({})", {}}})
    EXPECT_EQ(proxy(c.def).port(), c.port) << c.def;

  const auto p = proxy(R"({"Name":"up","type":"ss","server":"s.example"})");
  EXPECT_EQ(p.name(), "");  // getters look up their key exactly
  EXPECT_EQ(p.type(), "ss");
  EXPECT_EQ(p.server(), "s.example");
  EXPECT_EQ(p.searchFields(), (std::vector<std::string>{"", "ss", "s.example"}));
  EXPECT_EQ(proxy(R"({"name":"n"})").searchFields(), (std::vector<std::string>{"n", ""}));
}

TEST(CustomProxy, TypeTables) {
  EXPECT_EQ(proxy(R"({"type":"vmess"})").fields(),
            (std::vector<F>{F::cipher, F::alterId, F::uuid}));
  EXPECT_EQ(proxy(R"({"type":"tuic"})").credentials(), (std::vector<F>{F::uuid, F::password}));
  EXPECT_EQ(proxy(R"({"type":"openvpn"})").requiredKeys(),
            (std::vector<std::string>{"server", "port", "ca"}));
  EXPECT_TRUE(proxy(R"({"type":"SS"})").fields().empty());  // types compare exactly
  EXPECT_EQ(proxy(R"({"type":"vless"})").choicesOf(F::network).back(), "xhttp");
  EXPECT_EQ(proxy(R"({})").choicesOf(F::transport), (std::vector<std::string>{"TCP", "UDP"}));
  EXPECT_TRUE(proxy(R"({})").choicesOf(F::cipher).empty());
  EXPECT_EQ(proxy(R"({})").choicesOf(F::ipVersion).at(3), "ipv4-prefer");
  EXPECT_TRUE(proxy(R"({"type":"ss"})").choicesOf(F::password).empty());
}

struct OptionsCase {
  const char* def;
  std::vector<F> options;
};

TEST(CustomProxy, Options) {
  const std::vector<OptionsCase> cases{
      {R"({})", {F::tfo, F::mptcp, F::interfaceName, F::routingMark, F::ipVersion}},
      {R"({"type":"reject"})", {}},
      {R"({"type":"hysteria2"})",
       {F::obfs, F::up, F::down, F::sni, F::alpn, F::skipCertVerify, F::ports, F::hopInterval,
        F::interfaceName, F::routingMark, F::ipVersion}},
      {R"({"type":"hysteria2","obfs":"salamander"})",
       {F::obfs, F::up, F::down, F::sni, F::alpn, F::skipCertVerify, F::obfsPassword, F::ports,
        F::hopInterval, F::interfaceName, F::routingMark, F::ipVersion}},
      {R"({"type":"ss","plugin":"obfs"})",
       {F::clientFingerprint, F::plugin, F::pluginMode, F::pluginHost, F::udpOverTcp, F::tfo,
        F::mptcp, F::interfaceName, F::routingMark, F::ipVersion}},
      {R"({"type":"wireguard"})",
       {F::preSharedKey, F::ip, F::ipv6, F::allowedIps, F::dns, F::remoteDnsResolve, F::mtu,
        F::interfaceName, F::routingMark, F::ipVersion}},
  };
  for (const auto& c : cases) EXPECT_EQ(proxy(c.def).options(), c.options) << c.def;
}

TEST(CustomProxy, NetworkOffers) {
  const auto ws = proxy(R"({"type":"vmess","network":"ws"})");
  EXPECT_TRUE(ws._offers(F::wsPath));
  EXPECT_FALSE(ws._offers(F::wsHttpUpgradeFastOpen));
  EXPECT_FALSE(ws._offers(F::grpcServiceName));
  EXPECT_TRUE(proxy(R"({"type":"vmess","network":"ws","ws-opts":{"v2ray-http-upgrade":true}})")
                  ._offers(F::wsHttpUpgradeFastOpen));
  // A network the type does not offer opens none of its options.
  EXPECT_FALSE(proxy(R"({"type":"trojan","network":"h2"})")._offers(F::h2Path));
  EXPECT_FALSE(proxy(R"({"type":"vmess","network":"WS"})")._usesNetwork("ws"));
  EXPECT_TRUE(proxy(R"({"type":"vless","Network":"xhttp"})")._offers(F::xhttpHost));
  EXPECT_FALSE(proxy(R"({"type":"ss"})")._offers(F::network));
}

TEST(CustomProxy, ListAndMapViews) {
  const auto p = proxy(R"({"alpn":"h2","sni":"","mtu":1400,
      "http-opts":{"headers":{"Host":["h.example"],"Accept":["a","b"],"X":"y","N":null}}})");
  EXPECT_EQ(p.stringsOf({"alpn"}), std::vector<std::string>{"h2"});
  EXPECT_TRUE(p.stringsOf({"sni"}).empty());
  EXPECT_TRUE(p.stringsOf({"mtu"}).empty());
  EXPECT_EQ(p.stringsOf({"http-opts", "headers", "accept"}), (std::vector<std::string>{"a", "b"}));
  const auto headers = p.stringMapOf(F::httpHeaders);
  EXPECT_EQ(headers, (OrderedMap<std::string>{{"Accept", "a, b"}, {"X", "y"}}));
  EXPECT_EQ(CustomProxy::ownedKeysOf(F::wsHeaders), std::set<std::string>{"Host"});
  EXPECT_EQ(CustomProxy::ownedKeysOf(F::httpHeaders), std::set<std::string>{"Host"});
  EXPECT_TRUE(CustomProxy::ownedKeysOf(F::headers).empty());
  EXPECT_TRUE(CustomProxy::ownedKeysOf(F::wsPath).empty());
}

TEST(CustomProxy, EqualityJsonAndText) {
  auto a = proxy(R"({"name":"n","type":"ss","opts":{"a":1,"b":2}})");
  auto b = proxy(R"({"type":"ss","name":"n","opts":{"b":2,"a":1}})");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(hashValue(a), hashValue(b));
  b.emptyOptions = {F::wsPath};
  EXPECT_NE(a, b);
  b.order = "a0";
  EXPECT_EQ(
      b.toJson().dump(),
      R"({"id":7,"definition":{"type":"ss","name":"n","opts":{"b":2,"a":1}},"order":"a0","emptyOptions":["wsPath"]})");
  EXPECT_EQ(b.toText(),
            "CustomProxy(id: 7, definition: {type: ss, name: n, opts: {b: 2, a: 1}}, order: a0, "
            "emptyOptions: {ProxyField.wsPath})");
}

TEST(ProxyDialer, Record) {
  const ProxyDialer d{1, 2, "G"};
  EXPECT_EQ(toText(d), "ProxyDialer(profileId: 1, proxyId: 2, target: G)");
  EXPECT_EQ(d, (ProxyDialer{1, 2, "G"}));
  EXPECT_NE(d, (ProxyDialer{1, 3, "G"}));
}

}  // namespace
}  // namespace tw
