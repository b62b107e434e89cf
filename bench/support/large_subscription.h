// largeSubscription: the generated subscription the benchmarks share (proxies, groups, rules of
// realistic shape).
#pragma once

#include <cstdio>
#include <string>

namespace tw::bench {

struct SubscriptionSize {
  // Must be above 0 when groups is, since members are picked modulo proxies; likewise groups must
  // be above 0 when rules is 2 or more.
  int proxies = 5000;
  int groups = 200;
  // Counts the closing MATCH line, which is written even at 0.
  int rules = 200000;
};

// About 14 MB at the default size; every third group selects, the rest test their members.
inline std::string largeSubscription(SubscriptionSize size = {}) {
  std::string out;
  // 16 MiB, a little over the default output, so appending does not reallocate and copy the text.
  out.reserve(16u << 20);
  out += "mixed-port: 7890\nallow-lan: false\nmode: rule\nlog-level: info\n";
  out +=
      "dns:\n  enable: true\n  enhanced-mode: fake-ip\n  nameserver:\n    - "
      "https://dns.example/dns-query\n";
  out += "proxies:\n";
  char buf[256];
  for (int i = 0; i < size.proxies; ++i) {
    // For i = 7 this gives "Node 00007 | region 7", port 10007 and password p00000049; ports stay
    // within 10000 to 59999.
    std::snprintf(buf, sizeof buf,
                  "  - name: \"Node %05d | region %d\"\n    type: ss\n    server: "
                  "s%d.example.com\n    port: %d\n"
                  "    cipher: aes-128-gcm\n    password: \"p%08d\"\n    udp: true\n",
                  i, i % 40, i, 10000 + i % 50000, i * 7);
    out += buf;
  }
  out += "proxy-groups:\n";
  for (int g = 0; g < size.groups; ++g) {
    std::snprintf(buf, sizeof buf, "  - name: Group %03d\n    type: %s\n    proxies:\n", g,
                  g % 3 == 0 ? "select" : "url-test");
    out += buf;
    if (g % 3 != 0) out += "    url: https://cp.example/generate_204\n    interval: 300\n";
    for (int m = 0; m < 25; ++m) {
      // The name must be built exactly as in the proxies loop to refer to an entry there. Group 3,
      // m = 4 gives n = 79, "Node 00079 | region 39"; at the default size 200 * 25 = 5000, so each
      // proxy lands in one group.
      const int n = (g * 25 + m) % size.proxies;
      std::snprintf(buf, sizeof buf, "      - \"Node %05d | region %d\"\n", n, n % 40);
      out += buf;
    }
  }
  out += "rules:\n";
  static const char* kinds[] = {"DOMAIN-SUFFIX", "DOMAIN", "DOMAIN-KEYWORD", "IP-CIDR"};
  for (int r = 0; r < size.rules - 1; ++r) {
    if (r % 4 == 3)
      std::snprintf(buf, sizeof buf, "  - %s,10.%d.%d.0/24,Group %03d,no-resolve\n", kinds[3],
                    (r >> 8) % 256, r % 256, r % size.groups);
    else
      std::snprintf(buf, sizeof buf,
                    "  - %s,host%06d.a-rather-longer-cdn-domain-example.com,Group %03d\n",
                    kinds[r % 4], r, r % size.groups);
    out += buf;
  }
  out += "  - MATCH,Group 000\n";
  return out;
}

}  // namespace tw::bench
