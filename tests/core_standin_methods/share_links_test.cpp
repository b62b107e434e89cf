// Share links of the common schemes: encoding, decoding and the round trip between them.

#include <gtest/gtest.h>

#include "share_links.h"
#include "text_util.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// Checks that share links and proxy definitions convert into each other without loss. This test
// encodes one definition for each of seven types and decodes the link again, which must give
// exactly one equal definition. The tests after it feed the decoder link forms that the encoder
// need not produce, then whole blocks of lines with unusable entries among them. Unusable input is
// left out of the result or answered with an empty link, not thrown.
TEST(ShareLinks, EveryCommonSchemeSurvivesARoundTrip) {
  // Several values would break a link if they were not escaped: the password "p@ss:w/rd" holds the
  // characters that separate user, host and path, "::1" has colons that could run into the port,
  // and "p w" has a space.
  const Json proxies = Json::parse(R"([
        {"name": "ss one", "type": "ss", "server": "1.2.3.4", "port": 8388, "cipher": "aes-256-gcm", "password": "p@ss:w/rd", "udp": true},
        {"name": "vm", "type": "vmess", "server": "v.example.com", "port": 443, "uuid": "b831381d-6324-4d53-ad4f-8cda48b30811",
         "alterId": 0, "cipher": "auto", "udp": true, "tls": true, "servername": "sni.example.com",
         "network": "ws", "ws-opts": {"path": "/ws", "headers": {"Host": "cdn.example.com"}}},
        {"name": "vl", "type": "vless", "server": "vl.example.com", "port": 443, "uuid": "b831381d-6324-4d53-ad4f-8cda48b30811",
         "udp": true, "tls": true, "servername": "r.example.com", "flow": "xtls-rprx-vision",
         "reality-opts": {"public-key": "PUBKEY", "short-id": "ab12"}, "client-fingerprint": "chrome"},
        {"name": "tj", "type": "trojan", "server": "t.example.com", "port": 443, "password": "secret", "udp": true,
         "sni": "t.example.com", "skip-cert-verify": true, "network": "grpc", "grpc-opts": {"grpc-service-name": "svc"}},
        {"name": "hy", "type": "hysteria2", "server": "h.example.com", "port": 8443, "password": "auth", "sni": "h.example.com",
         "obfs": "salamander", "obfs-password": "salt"},
        {"name": "so", "type": "socks5", "server": "::1", "port": 1080, "username": "u", "password": "p w", "udp": true},
        {"name": "web", "type": "http", "server": "w.example.com", "port": 3128, "username": "u", "password": "p", "tls": true}
    ])");
  for (const auto& proxy : proxies) {
    const std::string link = encodeShareLink(proxy);
    ASSERT_FALSE(link.empty()) << proxy["name"];
    const auto decoded = decodeShareLinks(link);
    ASSERT_EQ(decoded.size(), 1u) << link;
    // Key order is not part of a definition.
    EXPECT_EQ(nlohmann::json::parse(decoded[0].dump()), nlohmann::json::parse(proxy.dump()))
        << link;
  }
}

TEST(ShareLinks, DecodesTheFormsSubscriptionsUse) {
  struct Case {
    std::string link;
    const char* name;
    const char* key;
    Json value;
  };
  // The port is a number here while "aid" is text, so the decoder has to accept both. With "net"
  // set to grpc, "path" holds the service name and must end up in grpc-opts.
  const Json vmess = {{"v", "2"},
                      {"ps", "VM"},
                      {"add", "vm.example.com"},
                      {"port", 443},
                      {"id", "b831381d-6324-4d53-ad4f-8cda48b30811"},
                      {"aid", "0"},
                      {"net", "grpc"},
                      {"path", "svc"},
                      {"tls", "tls"}};
  // The first link has everything before the '#' in base64, the second has it in plain text, and
  // the socks one encodes just the user part. "%20" in a fragment becomes a space. The trojan link
  // has no fragment, so its name falls back to server and port, "t.example.com:443".
  const Case cases[] = {
      {"ss://" + base64Encode("aes-128-gcm:pw@ss.example.com:8388") + "#Old%20Form", "Old Form",
       "password", "pw"},
      {"ss://aes-256-gcm:plain@ss.example.com:1#SIP", "SIP", "cipher", "aes-256-gcm"},
      {"vmess://" + base64Encode(vmess.dump()), "VM", "grpc-opts",
       Json{{"grpc-service-name", "svc"}}},
      {"hy2://pw@h.example.com:443,5000-6000?insecure=1#H", "H", "ports", "443,5000-6000"},
      {"socks://" + base64Encode("user:pass") + "@s.example.com:1080#S", "S", "password", "pass"},
      {"trojan://pw@t.example.com:443", "t.example.com:443", "type", "trojan"},
  };
  for (const auto& c : cases) {
    const auto decoded = decodeShareLinks(c.link);
    ASSERT_EQ(decoded.size(), 1u) << c.link;
    EXPECT_EQ(decoded[0]["name"], c.name) << c.link;
    EXPECT_EQ(decoded[0][c.key], c.value) << c.link;
  }
}

// Of the five lines two survive: "nonsense" is no link, the http line is the address of a page,
// and the vless line has no user id. The second "Same" is renamed to "Same 2" so that names stay
// unique.
TEST(ShareLinks, ReadsBlocksSkipsGarbageAndKeepsNamesApart) {
  const std::string block =
      "trojan://a@x.example.com:1#Same\nnonsense\nhttp://example.com/a/page\n"
      "vless://@y.example.com:1#Bad\ntrojan://b@z.example.com:2#Same\n";
  // The block is read both as plain lines and as one base64 text, and both must give the same
  // list.
  for (const std::string& text : {block, base64Encode(block)}) {
    const auto decoded = decodeShareLinks(text);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0]["name"], "Same");
    EXPECT_EQ(decoded[1]["name"], "Same 2");
  }
  EXPECT_TRUE(decodeShareLinks("").empty());
  // A type without a link form, or a definition the core would refuse, has no link.
  EXPECT_EQ(
      encodeShareLink(Json::parse(
          R"({"name": "w", "type": "wireguard", "server": "s", "port": 1, "private-key": "k"})")),
      "");
  // This type does have a link form, but the cipher and the password are missing.
  EXPECT_EQ(
      encodeShareLink(Json::parse(R"({"name": "n", "type": "ss", "server": "s", "port": 1})")), "");
}

}  // namespace
}  // namespace standin
