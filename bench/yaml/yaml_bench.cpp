// Reads and writes a generated subscription-sized profile and compares with libyaml's bare
// event parse of the same bytes, which no tree reader can beat.
#include <sys/resource.h>
#include <yaml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "common/yaml/yaml_reader.h"
#include "common/yaml/yaml_writer.h"

namespace {

std::string generateProfile() {
  std::string out;
  out.reserve(12 << 20);
  out += "mixed-port: 7890\nallow-lan: false\nmode: rule\nlog-level: info\n";
  out += "dns:\n  enable: true\n  nameserver:\n    - https://doh.example/dns-query\n";
  out += "proxies:\n";
  for (int i = 0; i < 5000; ++i) {
    std::string n = std::to_string(i);
    out += "  - name: \"HK node " + n + " | 1.5x\"\n    type: ss\n    server: hk" + n +
           ".example.net\n    port: " + std::to_string(10000 + i) +
           "\n    cipher: aes-256-gcm\n    password: 'p@ss:" + n +
           "'\n    udp: true\n    plugin: obfs\n"
           "    plugin-opts: {mode: tls, host: cdn.example.com}\n";
  }
  out += "proxy-groups:\n";
  for (int g = 0; g < 200; ++g) {
    out += "  - name: Group " + std::to_string(g) +
           "\n    type: " + (g % 2 ? "select" : "url-test") +
           "\n    url: https://www.gstatic.com/generate_204\n    interval: 300\n    proxies:\n";
    for (int k = 0; k < 50; ++k)
      out += "      - HK node " + std::to_string((g * 25 + k) % 5000) + " | 1.5x\n";
  }
  out += "rules:\n";
  for (int r = 0; r < 200000; ++r) {
    std::string n = std::to_string(r);
    switch (r % 4) {
      case 0:
        out += "  - DOMAIN-SUFFIX,service" + n + ".example-domain.com,Group " +
               std::to_string(r % 200) + "\n";
        break;
      case 1:
        out += "  - DOMAIN-KEYWORD,keyword" + n + "tracker,REJECT\n";
        break;
      case 2:
        out += "  - IP-CIDR,10." + std::to_string(r % 256) + "." + std::to_string((r / 256) % 256) +
               ".0/24,DIRECT,no-resolve\n";
        break;
      default:
        out += "  - DOMAIN,host" + n + ".cdn.example.org,Group " + std::to_string(r % 200) + "\n";
        break;
    }
  }
  out += "  - MATCH,Group 0\n";
  return out;
}

size_t bareEventParse(const std::string& text) {
  yaml_parser_t p;
  yaml_parser_initialize(&p);
  yaml_parser_set_input_string(&p, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  size_t events = 0;
  for (;;) {
    yaml_event_t e;
    if (!yaml_parser_parse(&p, &e)) break;
    bool end = e.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&e);
    ++events;
    if (end) break;
  }
  yaml_parser_delete(&p);
  return events;
}

double bestOf(int runs, const std::function<void()>& f) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main() {
  std::string text = generateProfile();
  std::printf("profile: %.1f MB, 5000 proxies, 200 groups, 200001 rules\n",
              text.size() / 1048576.0);
  long before = peakKb();
  size_t events = 0;
  double floor = bestOf(5, [&] { events = bareEventParse(text); });
  std::printf("libyaml events only: %.3f s (%zu events)\n", floor, events);

  tw::YamlValue doc;
  double read = bestOf(5, [&] { doc = tw::loadYaml(text); });
  long afterRead = peakKb();
  std::printf("loadYaml into tree:  %.3f s (%.2fx the event floor)\n", read, read / floor);

  std::string written;
  double write = bestOf(5, [&] { written = tw::writeYaml(doc); });
  std::printf("writeYaml of tree:   %.3f s (%.2fx the read), %.1f MB out\n", write, write / read,
              written.size() / 1048576.0);
  bool same = tw::loadYaml(written) == doc;
  std::printf("round trip equal:    %s\n", same ? "yes" : "NO");
  std::printf("peak RSS: %.1f MB before reading, %.1f MB with the tree, %.1f MB at the end\n",
              before / 1024.0, afterRead / 1024.0, peakKb() / 1024.0);
  return same ? 0 : 1;
}
