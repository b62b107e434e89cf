// Configurations as real subscriptions write them: every outbound type the core knows, loose
// scalars, emoji and CJK names. The stand-in runs all of them, dialable or not, and refuses only
// what the core refuses, with its reason.
#include "yaml/yaml_json.h"
#include "yaml/yaml_writer.h"
#include "models/clash/proxy_field_catalogue.h"
#include "standin_core_fixture.h"

namespace standin::test {
namespace {

// One outbound of each type, with the keys a subscription gives it.
const Json& everyType() {
  // Parsed on first use and then shared by reference. Each type appears exactly once, because the
  // coverage check compares sorted lists and a repeated type would make them differ. Not every
  // entry has "server" and "port": hysteria2 uses "ports", mieru "port-range", wireguard puts both
  // inside "peers", and types such as direct or dns need neither.
  static const Json proxies = Json::parse(R"([
    {"name": "🇭🇰 香港 01", "type": "ss", "server": "hk.example.com", "port": 8388,
     "cipher": "2022-blake3-aes-128-gcm", "password": "k/9x==", "udp": true,
     "plugin": "obfs", "plugin-opts": {"mode": "tls", "host": "bing.com"}},
    {"name": "🇯🇵 日本 ssr", "type": "ssr", "server": "jp.example.com", "port": 443,
     "cipher": "chacha20-ietf", "password": "p", "obfs": "tls1.2_ticket_auth",
     "protocol": "auth_sha1_v4", "obfs-param": "x", "protocol-param": "y"},
    {"name": "socks", "type": "socks5", "server": "10.0.0.1", "port": 1080, "username": "u",
     "password": "p", "tls": false, "udp": true},
    {"name": "http", "type": "http", "server": "10.0.0.2", "port": 8080, "tls": true,
     "sni": "proxy.example", "headers": {"X-Tag": "a"}},
    {"name": "🇺🇸 美国 vmess", "type": "vmess", "server": "us.example.com", "port": 443,
     "uuid": "b831381d-6324-4d53-ad4f-8cda48b30811", "alterId": 0, "cipher": "auto",
     "network": "ws", "ws-opts": {"path": "/ray", "headers": {"Host": "cdn.example"}},
     "tls": true, "servername": "cdn.example"},
    {"name": "vless reality", "type": "vless", "server": "1.2.3.4", "port": 443,
     "uuid": "b831381d-6324-4d53-ad4f-8cda48b30811", "flow": "xtls-rprx-vision",
     "network": "tcp", "tls": true, "reality-opts": {"public-key": "pk", "short-id": "ab"},
     "client-fingerprint": "chrome"},
    {"name": "snell", "type": "snell", "server": "s.example", "port": 44046, "psk": "yourpsk",
     "version": 4, "obfs-opts": {"mode": "http", "host": "bing.com"}},
    {"name": "trojan", "type": "trojan", "server": "t.example", "port": 443, "password": "p",
     "sni": "t.example", "skip-cert-verify": false, "network": "grpc",
     "grpc-opts": {"grpc-service-name": "svc"}},
    {"name": "hysteria", "type": "hysteria", "server": "h.example", "port": 443,
     "auth-str": "a", "up": "30 Mbps", "down": "200 Mbps", "protocol": "udp"},
    {"name": "hysteria2 ports", "type": "hysteria2", "server": "h2.example",
     "ports": "20000-50000", "password": "p", "obfs": "salamander", "obfs-password": "o"},
    {"name": "wireguard", "type": "wireguard", "private-key": "cHJpdmF0ZQ==",
     "ip": "172.16.0.2", "mtu": 1408, "udp": true,
     "peers": [{"server": "162.159.192.1", "port": 2408, "public-key": "cHVibGlj",
                "allowed-ips": ["0.0.0.0/0"]}]},
    {"name": "tuic", "type": "tuic", "server": "tu.example", "port": 443, "token": "t",
     "alpn": ["h3"], "congestion-controller": "bbr"},
    {"name": "shadowquic", "type": "shadowquic", "server": "q.example", "port": 443,
     "username": "u", "password": "p", "jls-upstream": "x"},
    {"name": "gost", "type": "gost-relay", "server": "g.example", "port": 8443,
     "username": "u", "password": "p"},
    {"name": "直连", "type": "direct", "udp": true},
    {"name": "dns-out", "type": "dns"},
    {"name": "拦截", "type": "reject"},
    {"name": "again", "type": "rematch"},
    {"name": "ssh", "type": "ssh", "server": "ssh.example", "port": 22, "username": "root",
     "private-key": "key"},
    {"name": "mieru", "type": "mieru", "server": "m.example", "port-range": "2090-2099",
     "transport": "TCP", "username": "u", "password": "p", "multiplexing": "MULTIPLEXING_LOW"},
    {"name": "anytls", "type": "anytls", "server": "a.example", "port": 443, "password": "p",
     "client-fingerprint": "chrome", "udp": true},
    {"name": "sudoku", "type": "sudoku", "server": "su.example", "port": 443, "key": "k"},
    {"name": "masque", "type": "masque", "server": "ma.example", "port": 443,
     "private-key": "a", "public-key": "b", "ip": "172.16.0.2"},
    {"name": "trusttunnel", "type": "trusttunnel", "server": "tt.example", "port": 443,
     "username": "u", "password": "p"},
    {"name": "openvpn", "type": "openvpn", "server": "o.example", "port": 1194,
     "ca": "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n", "username": "u",
     "password": "p"},
    {"name": "tailscale", "type": "tailscale", "auth-key": "tskey"},
    {"name": "zerotier", "type": "zerotier", "network": "8056c2e21c000001"},
    {"name": "easytier", "type": "easytier", "network-name": "n", "network-secret": "s"}
  ])");
  return proxies;
}

// The text is produced by the client's own YAML writer, so a test that loads it also checks that
// the writer quotes names in a way the core reads back.
std::string yamlOf(const Json& config) { return tw::writeYaml(tw::jsonToYaml(config)); }

// Wraps the proxies in a full profile, so that each name is used three ways: as a definition, as a
// written member of the select group, and as one that the url-test group collects through
// include-all. The rules point at both groups, so the group names have to survive as well.
Json configWith(const Json& proxies) {
  // The names keep the order of the proxies, which the test of hostile names relies on when it
  // compares the group's members.
  Json names = Json::array();
  for (const auto& p : proxies) names.push_back(p["name"]);
  return Json{{"mode", "rule"},
              {"proxies", proxies},
              {"proxy-groups",
               Json::array({{{"name", "🚀 节点选择"}, {"type", "select"}, {"proxies", names}},
                            {{"name", "♻️ 自动"},
                             {"type", "url-test"},
                             {"include-all", true},
                             {"url", "https://cp.example/generate_204"}}})},
              {"rules", Json::array({"DOMAIN-SUFFIX,example.cn,DIRECT", "GEOIP,CN,🚀 节点选择",
                                     "MATCH,♻️ 自动"})}};
}

using RealWorldConfigs = StandinCore;

// The catalogue is compared with the sample list first. Without that, a type added to the
// catalogue but not to the samples would go untested while the rest still passed.
TEST_F(RealWorldConfigs, EveryOutboundTypeOfTheCoreRuns) {
  // The reference list covers every type the catalogue knows.
  std::vector<std::string> covered;
  for (const auto& p : everyType()) covered.push_back(p["type"].get<std::string>());
  // Both lists are sorted because their orders are unrelated and only the content has to agree.
  std::sort(covered.begin(), covered.end());
  std::vector<std::string> known = tw::proxyTypes();
  std::sort(known.begin(), known.end());
  EXPECT_EQ(covered, known);

  const std::string path = write("all.yaml", yamlOf(configWith(everyType())));
  // Validation and set-up get the same file, so a profile that passes the check but fails to run
  // would show up here.
  EXPECT_EQ(call("validateConfig", path), "");
  // Only "base" is given, so the set-up must manage without a selected map or a test URL.
  EXPECT_EQ(call("setupConfig", Json{{"base", {{"path", path}, {"overlay", ""}}}}), "");
  const Json proxies = call("getProxies")["proxies"];
  for (const auto& p : everyType())
    EXPECT_TRUE(proxies.contains(p["name"].get<std::string>())) << p["name"];
  // One empty text for each of the 28 samples. The number has to change together with the list in
  // everyType().
  EXPECT_EQ(call("validateProxies", everyType()), Json(std::vector<std::string>(28, "")));
}

// Scalars the core's decoder reads loosely, and shapes of real profiles it accepts.
TEST_F(RealWorldConfigs, LooseScalarsAndOtherAcceptedShapes) {
  // Each text is a whole profile. Among the loose values are a port as text or as 443.0, a
  // password written as a number, and booleans given as 1, 0 or 'true'. The uuid "my-own-text" is
  // not in UUID form and still passes. PASS-RULE serves as a group member and a rule target though
  // no proxy defines it, and the http providers have a path but no url.
  const char* accepted[] = {
      "proxies: [{name: v, type: vmess, server: s, port: '443', uuid: b831381d-6324-4d53-ad4f-"
      "8cda48b30811, alterId: '0', cipher: auto, udp: 1}]\n",
      "proxies: [{name: v, type: vmess, server: s, port: 443, uuid: my-own-text}]\n",
      "proxies: [{name: t, type: trojan, server: s, port: 443.0, password: 123456, udp: 'true',"
      " skip-cert-verify: 'false'}]\n",
      "proxies: [{name: d, type: direct, udp: 0, tfo: 'false'}]\n",
      "proxy-groups: [{name: G, type: select, proxies: [PASS-RULE, DIRECT], hidden: 'false'}]\n"
      "rules: ['MATCH,PASS-RULE']\n",
      "proxy-groups: [{name: G, type: select, include-all: 1, proxies: [DIRECT]}]\n",
      "proxy-providers: {p: {type: http, path: ./p.yaml, interval: 3600}}\n"
      "proxy-groups: [{name: G, type: select, use: [p]}]\n",
      "rule-providers: {r: {type: http, behavior: domain, path: ./r.yaml}}\n"
      "rules: ['RULE-SET,r,DIRECT', 'MATCH,DIRECT']\n",
  };
  // The same file is written anew on each pass, and the profile is added to the message so that a
  // failure names its row.
  for (const char* yaml : accepted) {
    const std::string path = write("loose.yaml", yaml);
    EXPECT_EQ(call("validateConfig", path), "") << yaml;
    EXPECT_EQ(call("setupConfig", Json{{"base", {{"path", path}, {"overlay", ""}}}}), "") << yaml;
  }
}

// Only validateConfig is called here. Each profile has to be refused with a text that names the
// proxy or group and what is wrong with it.
TEST_F(RealWorldConfigs, RefusalsNameTheCoresReason) {
  struct Case {
    const char* yaml;
    // The reason is a piece of the full message, so wording around it may change freely. Several
    // rows are near twins of accepted profiles: alterId "zero" against '0', udp "maybe" against
    // 'true', and PASS-RULE as a defined name where it was fine as a target. The first row also
    // lacks a server and a port, but the unknown type is what must be reported.
    const char* reason;
  } cases[] = {
      {"proxies: [{name: x, type: carrier-pigeon}]\n",
       "x: unsupported proxy type \"carrier-pigeon\""},
      {"proxies: [{name: x, type: ss, server: s, port: 1, cipher: rot13, password: p}]\n",
       "x: unsupported cipher \"rot13\""},
      {"proxies: [{name: x, type: vless, server: s, port: 1}]\n", "x: missing uuid"},
      {"proxies: [{name: x, type: trojan, port: 1, password: p}]\n", "x: missing server"},
      {"proxies: [{name: x, type: mieru, server: s, username: u, password: p}]\n",
       "x: missing transport"},
      {"proxies: [{name: x, type: openvpn, server: s, port: 1}]\n", "x: missing ca"},
      {"proxies: [{name: x, type: zerotier}]\n", "x: missing network"},
      {"proxies: [{name: x, type: vmess, server: s, port: 1, uuid: u, alterId: zero}]\n",
       "x: alterId must be a number, not \"zero\""},
      {"proxies: [{name: x, type: direct, udp: maybe}]\n", "x: udp must be a boolean"},
      {"proxies: [{name: x, type: direct, udp: [1]}]\n", "x: udp must be a boolean"},
      {"proxy-groups: [{name: G, type: select, proxies: [DIRECT], hidden: {a: 1}}]\n",
       "proxy group G: hidden must be a boolean"},
      {"proxies: [{name: PASS-RULE, type: direct}]\n", "reserved"},
  };
  for (const auto& c : cases) {
    const std::string path = write("refused.yaml", c.yaml);
    const std::string error = call("validateConfig", path).get<std::string>();
    // With an empty error, meaning the profile was accepted, this search fails too, so every row
    // really has to be refused.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.yaml << " -> " << error;
    // Never a decoder's type error in place of a reason.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
  }
}

// Names that are hard to carry: each one survives into the running configuration unchanged.
TEST_F(RealWorldConfigs, HostileNamesRunAsNames) {
  // Most of these mean something else to YAML when left unquoted: "null", "true", "~" and "0x1F"
  // would not read as text, "# comment" would vanish, "&anchor" and "*alias" would be references,
  // "---" would start a document, and "x: y" would become a map. The others test line breaks,
  // tabs, quotes, backslashes, scripts beyond ASCII and sheer length.
  const std::vector<std::string> names{"🇭🇰 香港 IEPL 01 | x2.0",
                                       "日本 東京 ⚡",
                                       "한국 서울 🚀",
                                       "x: y",
                                       "- {name: injected}",
                                       "a\nb",
                                       "# comment",
                                       "&anchor",
                                       "*alias",
                                       "!!str tag",
                                       "'single'",
                                       "\"double\"",
                                       "{flow}",
                                       "[list]",
                                       "null",
                                       "true",
                                       "~",
                                       "0x1F",
                                       "---",
                                       "tab\there",
                                       "back\\slash",
                                       "\xe2\x80\xae"
                                       "rtl",
                                       std::string(300, 'n')};
  Json proxies = Json::array();
  // The type "direct" needs no server or other key, so the name is the only thing that can go
  // wrong. nlohmann turns the inner pairs into an object, since each starts with a text.
  for (const auto& name : names) proxies.push_back({{"name", name}, {"type", "direct"}});
  const std::string path = write("names.yaml", yamlOf(configWith(proxies)));
  EXPECT_EQ(call("validateConfig", path), "");
  EXPECT_EQ(call("setupConfig", Json{{"base", {{"path", path}, {"overlay", ""}}}}), "");
  const Json running = call("getProxies")["proxies"];
  // The lookup uses the original text, so a name that was trimmed, escaped or read as another type
  // would be missing.
  for (const auto& name : names) EXPECT_TRUE(running.contains(name)) << name;
  const Json group = running["🚀 节点选择"];
  // `group` is const, and reading a missing key of a const object with [] is undefined in
  // nlohmann, so the test has to stop here if "all" is absent.
  ASSERT_TRUE(group.contains("all")) << group.dump();
  // This compares the order as well as the text, and a lost or doubled name would change the list
  // too.
  EXPECT_EQ(group["all"], Json(names));
}

}  // namespace
}  // namespace standin::test
