#include <gtest/gtest.h>

#include "models/clash/custom_proxy.h"

namespace tw {
namespace {

using F = ProxyField;

CustomProxy storedProxy(const char* definition) {
  CustomProxy p;
  p.id = 3;
  p.order = "a1";
  p.emptyOptions = {F::sni};
  p.definition = Json::parse(definition);
  return p;
}

std::string def(const CustomProxy& p) { return p.definition.dump(); }

TEST(WithField, Cases) {
  struct Case {
    const char* name;
    const char* before;
    F field;
    Json value;
    const char* after;
  };
  const std::vector<Case> cases{
      {"emptyPathRemovesWsOpts", R"({"type":"vmess","network":"ws","ws-opts":{"path":"/p"}})",
       F::wsPath, "", R"({"type":"vmess","network":"ws"})"},
      {"wsHostWritesNested", R"({"type":"vmess","network":"ws"})", F::wsHost, "h",
       R"({"type":"vmess","network":"ws","ws-opts":{"headers":{"Host":"h"}}})"},
      {"wsHostKeepsLowerCaseKey",
       R"({"type":"vmess","network":"ws","ws-opts":{"headers":{"host":"a"}}})", F::wsHost, "b",
       R"({"type":"vmess","network":"ws","ws-opts":{"headers":{"host":"b"}}})"},
      {"emptyListStored", R"({"type":"vless"})", F::alpn, Json::array(),
       R"({"type":"vless","alpn":[]})"},
      {"emptyMapRemoves", R"({"type":"http","headers":{"a":"b"}})", F::headers, Json::object(),
       R"({"type":"http"})"},
      {"networkSwitchClearsWsFields",
       R"({"type":"vmess","network":"ws","ws-opts":{"path":"/p","headers":{"Host":"h","X":"y"},"keep":1}})",
       F::network, "grpc", R"({"type":"vmess","network":"grpc","ws-opts":{"keep":1}})"},
      {"networkSwitchDropsEmptiedWsOpts",
       R"({"type":"vmess","network":"ws","ws-opts":{"path":"/p"}})", F::network, "grpc",
       R"({"type":"vmess","network":"grpc"})"},
      {"pluginSwitchKeepsSharedKeys",
       R"({"type":"ss","plugin":"v2ray-plugin","plugin-opts":{"mode":"websocket","host":"h","path":"/","tls":true,"mux":true,"skip-cert-verify":true}})",
       F::plugin, "kcptun",
       R"({"type":"ss","plugin":"kcptun","plugin-opts":{"mode":"websocket"}})"},
      {"clearingObfsRemovesPassword",
       R"({"type":"hysteria2","obfs":"salamander","obfs-password":"pw"})", F::obfs, nullptr,
       R"({"type":"hysteria2"})"},
      {"upgradeOffClearsFastOpen",
       R"({"type":"vless","network":"ws","ws-opts":{"v2ray-http-upgrade":true,"v2ray-http-upgrade-fast-open":true}})",
       F::wsHttpUpgrade, false,
       R"({"type":"vless","network":"ws","ws-opts":{"v2ray-http-upgrade":false}})"},
  };
  for (const auto& c : cases) {
    const auto next = storedProxy(c.before).withField(c.field, c.value);
    EXPECT_EQ(def(next), c.after) << c.name;
    EXPECT_EQ(next.id, 3) << c.name;
    EXPECT_EQ(next.order, "a1") << c.name;
    EXPECT_EQ(next.emptyOptions, std::set<F>{F::sni}) << c.name;
  }
}

TEST(WithType, Cases) {
  struct Case {
    const char* name;
    const char* before;
    const char* type;
    const char* after;
  };
  const std::vector<Case> cases{
      {"vmessToVless",
       R"({"name":"n","type":"vmess","cipher":"auto","alterId":0,"uuid":"u","network":"ws","ws-opts":{"path":"/p"},"tls":true,"servername":"s"})",
       "vless",
       R"({"name":"n","type":"vless","uuid":"u","network":"ws","ws-opts":{"path":"/p"},"tls":true,"servername":"s"})"},
      {"vmessToVlessDropsMkcp",
       R"({"type":"vmess","uuid":"u","network":"mkcp","mkcp-opts":{"seed":"x"}})", "vless",
       R"({"type":"vless","uuid":"u"})"},
      {"ssToSsrKeepsSharedCipher", R"({"type":"ss","cipher":"aes-128-ctr","password":"p"})", "ssr",
       R"({"type":"ssr","cipher":"aes-128-ctr","password":"p"})"},
      {"ssToSsrDropsUnknownCipher", R"({"type":"ss","cipher":"aes-128-gcm","password":"p"})", "ssr",
       R"({"type":"ssr","password":"p"})"},
      {"vmessDefaults", R"({"type":"trojan","password":"p"})", "vmess",
       R"({"type":"vmess","cipher":"auto","alterId":0})"},
      {"vmessKeepsAllowedCipher", R"({"type":"ss","cipher":"aes-128-gcm"})", "vmess",
       R"({"type":"vmess","cipher":"aes-128-gcm","alterId":0})"},
      {"mieruDefault", R"({"name":"m"})", "mieru",
       R"({"name":"m","type":"mieru","transport":"TCP"})"},
      // A value whose choice list did not change stays, whatever it is.
      {"unchangedChoicesKeepValue", R"({"type":"vmess","client-fingerprint":"odd","uuid":"u"})",
       "vless", R"({"type":"vless","client-fingerprint":"odd","uuid":"u"})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(def(storedProxy(c.before).withType(c.type)), c.after) << c.name;
}

TEST(WithType, SameTypeReturnsProxyUnchanged) {
  const auto p = storedProxy(R"({"type":"vmess","stray":1})");
  EXPECT_EQ(p.withType("vmess"), p);
  EXPECT_EQ(def(p.withType("vmess")), def(p));
}

TEST(WithEntries, HttpHeaders) {
  const auto p = storedProxy(R"({"type":"vmess","network":"http",
      "http-opts":{"headers":{"Host":["h"],"Accept":["a","b"],"Old":["o"]}}})");
  const auto next =
      p.withEntries(F::httpHeaders, OrderedMap<std::string>{{"Accept", "a, b"}, {"New", "n"}});
  EXPECT_EQ(
      def(next),
      R"({"type":"vmess","network":"http","http-opts":{"headers":{"Host":["h"],"Accept":["a","b"],"New":["n"]}}})");
}

TEST(WithEntries, PlainMapsAndEmptyResult) {
  const auto p =
      storedProxy(R"({"type":"vmess","network":"ws","ws-opts":{"headers":{"host":"h","X":"1"}}})");
  EXPECT_EQ(def(p.withEntries(F::wsHeaders, OrderedMap<std::string>{{"Y", "2"}})),
            R"({"type":"vmess","network":"ws","ws-opts":{"headers":{"host":"h","Y":"2"}}})");
  EXPECT_EQ(def(storedProxy(R"({"type":"http","headers":{"a":"b"}})").withEntries(F::headers, {})),
            R"({"type":"http"})");
}

TEST(WithValue, KeepsIdentity) {
  const auto p = storedProxy(R"({"type":"ss"})")
                     .withValue("server", "s")
                     .withValueAt({"plugin-opts", "mode"}, "tls");
  EXPECT_EQ(def(p), R"({"type":"ss","server":"s","plugin-opts":{"mode":"tls"}})");
  EXPECT_EQ(p.id, 3);
}

}  // namespace
}  // namespace tw
