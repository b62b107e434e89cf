// Reads and writes generated subscription-sized profiles of 25k to 400k rules and sets each
// figure beside its floor: libyaml's bare event parse of the same bytes (which no tree reader
// can beat) for time, the input's size for memory. Each size runs in its own process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <yaml.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace {

std::string generateProfile(int rules) {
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
  for (int r = 0; r < rules; ++r) {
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

// Processor time, best of `runs`: the machine may be shared, and waiting for a core is not the
// reader's cost.
double bestOf(int runs, const std::function<void()>& f) {
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
  };
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    double t0 = now();
    f();
    best = std::min(best, now() - t0);
  }
  return best;
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void measure(int rules) {
  std::string text = generateProfile(rules);
  const double mb = text.size() / 1048576.0;
  size_t events = 0;
  // The reader's code is mapped into this fresh process as it first runs; a tiny document
  // pays for those shared pages before the floor of the tree's memory is taken.
  tw::loadYaml("a: [b, {c: d}]\n");
  const long before = peakKb();

  // Floor and read alternate, so a burst of load on the machine falls on both of a pair.
  tw::YamlValue doc;
  double floor = 1e9, read = 1e9;
  std::vector<double> ratio;
  for (int i = 0; i < 5; ++i) {
    const double f = bestOf(1, [&] { events = bareEventParse(text); });
    const double r = bestOf(1, [&] {
      doc = tw::YamlValue();
      doc = tw::loadYaml(text);
    });
    floor = std::min(floor, f);
    read = std::min(read, r);
    ratio.push_back(r / f);
  }
  std::sort(ratio.begin(), ratio.end());
  const long afterRead = peakKb();
  std::string written;
  double write = bestOf(5, [&] {
    written.clear();
    written.shrink_to_fit();
    written = tw::writeYaml(doc);
  });
  bool same = tw::loadYaml(written) == doc;
  std::printf(
      "%6d rules, %5.1f MB, %zu events: read %.3f s vs floor %.3f s = %.2fx, pairs median %.2fx "
      "| write %.3f s = %.2fx the read, %.1f MB out, round trip %s | tree %.1f MB beyond the "
      "floor of %.1f MB = %.2fx input\n",
      rules, mb, events, read, floor, read / floor, ratio[ratio.size() / 2], write, write / read,
      written.size() / 1048576.0, same ? "equal" : "DIFFERS", (afterRead - before) / 1024.0,
      before / 1024.0, (afterRead - before) / 1024.0 / mb);
  std::fflush(stdout);
  if (!same) _exit(1);
}

}  // namespace

int main() {
  std::printf(
      "YAML tree: read (best of 5, each after its floor) beside the bare event parse, and "
      "write\n");
  for (int rules : {25000, 100000, 200000, 400000}) {
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
      measure(rules);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  }
  return 0;
}
