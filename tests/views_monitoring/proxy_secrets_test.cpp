// The credentials of a profile's proxies, found for masking: each kind of proxy's own fields,
// nested options and peers, providers' addresses and inline proxies; nothing that is not one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/proxy_secrets.h"

namespace tw {
namespace {

// Feeds a table of small YAML profiles to proxySecretsOfYaml and compares the strings it returns
// with the exact list each row names. A missing, extra or repeated string fails the row, so the
// table pins what must be left out as firmly as what must be found. Rows share no state, and a
// failed one does not stop those after it.
TEST(ProxySecrets, EveryCredentialOfEveryProxyKind) {
  struct Case {
    const char* name;
    const char* yaml;
    std::vector<std::string> secrets;
  };
  // Values that must stay out sit beside the secrets: the public keys, obfs: x and username: u are
  // in no expected list. The unquoted 123456 is expected back as text. From the provider's url two
  // separate strings are due, the path segment a1b2c3d4e5f6g7h8i9 and the token's value prov-tok,
  // but not the host or "link". The unclosed bracket must give an empty list, not an exception.
  const Case cases[] = {
      {"shadowsocks with a plug-in",
       "proxies:\n  - {name: a, type: ss, server: s.test, port: 1, cipher: aes-128-gcm,"
       " password: ss-pass-1, plugin: obfs, plugin-opts: {mode: tls, password: plug-pass}}\n",
       {"ss-pass-1", "plug-pass"}},
      {"vmess and vless ids",
       "proxies:\n  - {name: v, type: vmess, server: s, port: 1, uuid: 1b2c-uuid-vm}\n"
       "  - {name: l, type: vless, server: s, port: 1, uuid: 9f8e-uuid-vl,"
       " reality-opts: {public-key: pub-not-secret}}\n",
       {"1b2c-uuid-vm", "9f8e-uuid-vl"}},
      {"wireguard keys and peers",
       "proxies:\n  - name: w\n    type: wireguard\n    private-key: wg-private\n"
       "    peers:\n      - {server: p, public-key: pub, pre-shared-key: wg-psk}\n",
       {"wg-private", "wg-psk"}},
      {"hysteria, tuic and obfuscation",
       "proxies:\n  - {name: h, type: hysteria, auth-str: hy-auth, obfs: x}\n"
       "  - {name: h2, type: hysteria2, password: hy2-pass, obfs-password: hy2-obfs}\n"
       "  - {name: t, type: tuic, token: tuic-token, uuid: tu-id, password: tu-pass}\n",
       {"hy-auth", "hy2-pass", "hy2-obfs", "tuic-token", "tu-id", "tu-pass"}},
      {"a numeric password",
       "proxies:\n  - {name: n, type: http, server: s, port: 1, username: u, password: 123456}\n",
       {"123456"}},
      {"providers' addresses and inline proxies",
       "proxy-providers:\n  sub:\n    type: http\n"
       "    url: https://sub.test/link/a1b2c3d4e5f6g7h8i9?token=prov-tok\n"
       "  inline:\n    type: inline\n    payload:\n      - {name: i, type: trojan, password: "
       "tro-pass}\n",
       {"a1b2c3d4e5f6g7h8i9", "prov-tok", "tro-pass"}},
      {"names, servers and rules are not secrets",
       "proxies:\n  - {name: plain, type: socks5, server: s.test, port: 1080}\n"
       "rules:\n  - MATCH,plain\nsecret: the-controller-one-is-not-a-proxy\n",
       {}},
      {"text that is not a profile", "proxies: [unclosed", {}},
  };
  // Sorting both sides makes the order of discovery irrelevant while duplicates still count; want
  // is a copy because the row is const.
  for (const auto& c : cases) {
    auto found = proxySecretsOfYaml(c.yaml);
    auto want = c.secrets;
    std::sort(found.begin(), found.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(found, want) << c.name;
  }
}

}  // namespace
}  // namespace tw
