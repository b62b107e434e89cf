// The profile processing over generated subscriptions of 25k to 400k rules, each figure beside
// its floor: time beside libyaml's bare event parse of the same bytes, memory beside the input.
// Each size runs in its own process, so one size's peak is not the next one's floor.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <yaml.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/large_subscription.h"
#include "common/profile/make_real_profile.h"
#include "yaml/yaml_reader.h"

namespace {

constexpr int kRuns = 7;
constexpr double kTimeGoal = 1.5;
// Memory beyond the floor, per byte of input: small profiles carry more fixed cost.
double memoryGoal(int rules) { return rules <= 25000 ? 2.5 : 2.0; }

long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident pages of files (the program's code, the libraries) in this process.
long fileRssKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "RssFile: %ld", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// Processor time of this process: the machine may be shared, and waiting for a core is not the
// processing's cost. Everything timed here runs on the calling thread.
double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

double libyamlEventParse(const std::string& text) {
  const double start = cpuNow();
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  for (bool done = false; !done;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser, &event)) {
      std::fprintf(stderr, "libyaml failed\n");
      break;
    }
    done = event.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  return cpuNow() - start;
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

struct Run {
  double parse = 0;
  double task = 0;
  long before = 0;
  long peak = 0;
  long codeKb = 0;
  char md5[33] = {};
  double outMb = 0;
  long long counts[3] = {};
};

// One run in a fresh process, for its memory: a run's peak is its own, not the allocator's memory
// of an earlier run (glibc keeps large freed buffers in the heap once its mapping threshold has
// drifted up). A forked process maps the program's code afresh as it runs it: a tiny profile
// goes first, so those shared pages (megabytes, whatever the profile's size) are not counted as
// the run's memory; the line says how much they were.
Run runOnce(const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    Run r;
    const long codeBefore = fileRssKb();
    {
      tw::MakeRealProfileState tiny = stateFor();
      tiny.rawConfig = tw::loadYaml("proxies:\n  - {name: a, type: ss}\nrules:\n  - MATCH,a\n");
      tw::makeRealProfile(std::move(tiny));
    }
    r.codeKb = fileRssKb() - codeBefore;
    r.before = peakRssKb();
    const double start = cpuNow();
    tw::MakeRealProfileState s = stateFor();
    s.rawConfig = tw::loadYaml(text);
    const double parsed = cpuNow();
    tw::MakeRealProfileResult made = tw::makeRealProfile(std::move(s));
    const double end = cpuNow();
    r.peak = peakRssKb();
    r.parse = parsed - start;
    r.task = end - start;
    std::snprintf(r.md5, sizeof r.md5, "%s", made.md5.c_str());
    r.outMb = made.yaml.size() / 1048576.0;
    r.counts[0] = made.counts.groups;
    r.counts[1] = made.counts.proxies;
    r.counts[2] = made.counts.rules;
    if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  Run r;
  if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return r;
}

void measure(int rules, bool detailed) {
  const std::string text = tw::bench::largeSubscription({5000, 200, rules});
  // Memory first, in a process that has run nothing else; then time, warm, in this one.
  const Run fresh = runOnce(text);
  // Floor and task alternate, so a burst of load on the machine falls on both of a pair.
  std::vector<double> floor, task, parse, ratio;
  tw::MakeRealProfileResult last;
  for (int i = 0; i < kRuns; ++i) {
    floor.push_back(libyamlEventParse(text));
    { auto previous = std::move(last); }
    const double start = cpuNow();
    tw::MakeRealProfileState s = stateFor();
    s.rawConfig = tw::loadYaml(text);
    const double parsed = cpuNow();
    last = tw::makeRealProfile(std::move(s));
    const double end = cpuNow();
    parse.push_back(parsed - start);
    task.push_back(end - start);
    ratio.push_back(task.back() / floor.back());
  }
  auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  const double mb = text.size() / 1048576.0;
  const double added = (fresh.peak - fresh.before) / 1024.0;
  std::sort(ratio.begin(), ratio.end());
  std::printf(
      "%6d rules, %5.1f MB in: time %.3f s vs floor %.3f s = %.2fx, pairs median %.2fx (%.2f-%.2f) "
      "(goal %.1fx; parse alone %.3f s) | memory %.1f MB beyond the floor of %.1f MB = %.2fx "
      "input (goal %.1fx; code faulted in first %.1f MB)\n",
      rules, mb, best(task), best(floor), best(task) / best(floor), ratio[ratio.size() / 2],
      ratio.front(), ratio.back(), kTimeGoal, best(parse), added, fresh.before / 1024.0, added / mb,
      memoryGoal(rules), fresh.codeKb / 1024.0);
  if (detailed)
    std::printf("        output %.1f MB, counts %lld groups / %lld proxies / %lld rules, md5 %s\n",
                fresh.outMb, fresh.counts[0], fresh.counts[1], fresh.counts[2], fresh.md5);
  if (last.md5 != fresh.md5) std::printf("        OUTPUT DIFFERS between runs\n");
}

}  // namespace

int main() {
  std::printf(
      "profile processing: parse + overrides + YAML text + md5; time best of %d warm runs, each "
      "after its floor, and the median of those pairs' ratios; memory of a run in a fresh "
      "process\n",
      kRuns);
  for (int rules : {25000, 100000, 200000, 400000}) {
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
      measure(rules, rules == 200000);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "the %d-rule run failed\n", rules);
      return 1;
    }
  }
  return 0;
}
