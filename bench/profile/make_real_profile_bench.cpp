// The profile processing over a large generated subscription, beside libyaml's bare event parse.
#include <sys/resource.h>
#include <yaml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/large_subscription.h"
#include "common/profile/make_real_profile.h"
#include "common/yaml/yaml_reader.h"

namespace {

constexpr int kProxies = 5000;
constexpr int kGroups = 200;
constexpr int kRules = 200000;
constexpr int kRuns = 3;

long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double libyamlEventParse(const std::string& text) {
  auto start = std::chrono::steady_clock::now();
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  size_t events = 0;
  for (bool done = false; !done;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser, &event)) {
      std::fprintf(stderr, "libyaml failed\n");
      break;
    }
    done = event.type == YAML_STREAM_END_EVENT;
    ++events;
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  return seconds(std::chrono::steady_clock::now() - start);
}

tw::MakeRealProfileState stateFor() {
  tw::MakeRealProfileState s;
  s.profileId = 1;
  s.defaultUA = "Tarnwick/1.0";
  s.realPatchConfig.hosts.set("router.lan", "192.168.1.1");
  tw::Rule added;
  added.ruleAction = tw::RuleAction::DOMAIN_SUFFIX;
  added.content = "ads.example";
  added.ruleTarget = "REJECT";
  s.addedRules = {added};
  s.matchTarget = "Group 001";
  return s;
}

}  // namespace

int main() {
  const std::string text = tw::bench::largeSubscription({kProxies, kGroups, kRules});
  std::printf("input: %.1f MB, %d rules, %d proxies, %d groups\n", text.size() / 1048576.0, kRules,
              kProxies, kGroups);

  std::vector<double> floor, task, parse;
  for (int i = 0; i < kRuns; ++i) floor.push_back(libyamlEventParse(text));
  const long before = peakRssKb();
  tw::MakeRealProfileResult last;
  for (int i = 0; i < kRuns; ++i) {
    auto start = std::chrono::steady_clock::now();
    { auto previous = std::move(last); }  // the previous run's text is not this run's memory
    tw::MakeRealProfileState s = stateFor();
    s.rawConfig = tw::loadYaml(text);
    auto parsed = std::chrono::steady_clock::now();
    last = tw::makeRealProfile(std::move(s));
    auto end = std::chrono::steady_clock::now();
    parse.push_back(seconds(parsed - start));
    task.push_back(seconds(end - start));
  }
  const long peak = peakRssKb();
  auto best = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
  std::printf("libyaml bare event parse:     %.3f s (best of %d)\n", best(floor), kRuns);
  std::printf("whole task, parse to YAML:    %.3f s (best of %d; parse alone %.3f s)\n", best(task),
              kRuns, best(parse));
  std::printf("output: %.1f MB, counts %lld groups / %lld proxies / %lld rules, md5 %s\n",
              last.yaml.size() / 1048576.0, static_cast<long long>(last.counts.groups),
              static_cast<long long>(last.counts.proxies),
              static_cast<long long>(last.counts.rules), last.md5.c_str());
  std::printf(
      "peak RSS: %.1f MB before the task (input text held), %.1f MB at peak; task added %.1f MB = "
      "%.2fx input\n",
      before / 1024.0, peak / 1024.0, (peak - before) / 1024.0,
      (peak - before) * 1024.0 / static_cast<double>(text.size()));
  return 0;
}
