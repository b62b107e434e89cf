// Loop analysis and validation of a large profile built in the client: 2,000 proxies, 300 groups,
// 20,000 rules.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/common_print.h"
#include "providers/custom_profile/profile_checks.h"
#include "providers/setup/app_proxies_payload.h"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

// The input shared by the timed calls in main. A key of `dialers` is a proxy's id, but its value
// is the name of a proxy or group, so names in `pool` and `groups` must match the strings built
// for the links.
struct Profile {
  std::vector<ProxyGroup> groups;
  std::vector<CustomProxy> pool;
  std::map<int64_t, std::string> dialers;
  std::vector<Rule> rules;
};

// Every group lists 40 proxies and 3 other groups (so membership loops exist); 300 proxies dial
// through a group or another proxy, some of them back into a group that lists them.
Profile makeProfile() {
  Profile p;
  for (int i = 0; i < 2000; ++i) {
    CustomProxy c;
    // Ids run from 10000 to 11999, and the dialer links below rely on this offset: 10000 + n is
    // always the proxy named proxy-n.
    c.id = 10000 + i;
    c.definition = Json::object();
    c.definition["name"] = "proxy-" + std::to_string(i);
    c.definition["type"] = "ss";
    c.definition["server"] = "s" + std::to_string(i) + ".example";
    c.definition["port"] = 443;
    p.pool.push_back(std::move(c));
  }
  for (int g = 0; g < 300; ++g) {
    ProxyGroup group;
    group.id = 500 + g;
    group.name = "group-" + std::to_string(g);
    std::vector<std::string> members;
    // k * 13 reaches at most 507, below the 2000 wrap, so the 40 names within one group are
    // distinct. Group 0 takes proxy-0, proxy-13 and so on up to proxy-507.
    for (int k = 0; k < 40; ++k)
      members.push_back("proxy-" + std::to_string((g * 37 + k * 13) % 2000));
    // The wrap at 300 closes the membership loops: group-0 lists group-7, group-14 and group-21,
    // while group-299 lists group-6, group-13 and group-20.
    for (int k = 1; k <= 3; ++k) members.push_back("group-" + std::to_string((g + k * 7) % 300));
    members.push_back("DIRECT");
    group.proxies = std::move(members);
    // Six groups, 0, 50 and so on up to 250, also set the include-all flag and a filter. Pool
    // names are all proxy-N, so none contains the filter text.
    group.includeAllProxies = g % 50 == 0;
    if (g % 50 == 0) group.filter = "HK";
    p.groups.push_back(std::move(group));
  }
  for (int i = 0; i < 300; ++i) {
    // 7 shares no factor with 2000, so the 300 values of i give 300 different keys and no link
    // overwrites another.
    const int proxy = (i * 7) % 2000;
    // With i = 0, proxy-0 dials group-0, which lists proxy-0: a dial loop. With i = 1, proxy-7
    // dials proxy-8.
    p.dialers[10000 + proxy] = i % 3 == 0 ? "group-" + std::to_string(i % 300)
                                          : "proxy-" + std::to_string((proxy + 1) % 2000);
  }
  const char* lines[] = {
      "DOMAIN-SUFFIX,a{}.example,group-{}", "IP-CIDR,10.{}.0.0/16,DIRECT,no-resolve",
      "DST-PORT,{}-9000,proxy-{}",          "RULE-SET,set-{},group-{}",
      "DOMAIN,b{}.example,missing-{}",      "AND,((DOMAIN,c{}.example),(NETWORK,tcp)),group-{}"};
  for (int i = 0; i < 20000; ++i) {
    std::string line = lines[i % 6];
    // Each pass fills the first placeholder left, with i * 3 and then i * 4, both modulo 300. Rule
    // 6 becomes DOMAIN-SUFFIX,a18.example,group-24; rule 1 has one placeholder, so its second pass
    // finds nothing and changes nothing.
    for (int n = 0; n < 2; ++n) {
      auto at = line.find("{}");
      if (at != std::string::npos) line.replace(at, 2, std::to_string((i * (n + 3)) % 300));
    }
    p.rules.push_back(Rule::parse(line, 100000 + i));
  }
  return p;
}

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  // The dropped-dialer warnings would flood the figures.
  commonPrint().setPrinter([](const std::string&) {});
  const Profile p = makeProfile();
  // Only set-0 to set-149 exist, while the RULE-SET lines go higher: rule 51 names set-153, which
  // is absent here.
  std::set<std::string> ruleProviders;
  for (int i = 0; i < 150; ++i) ruleProviders.insert("set-" + std::to_string(i));
  std::unordered_set<std::string> groupNames;
  for (const auto& g : p.groups) groupNames.insert(g.name);

  constexpr int runs = 15;
  std::vector<double> build, analysis, issues, payload, proxies;
  size_t found = 0;
  for (int r = 0; r < runs; ++r) {
    auto t0 = Clock::now();
    // Built anew in each run, because a context kept from the run before would already hold its
    // loop analyses and the next figure would not include them.
    const auto ctx = CustomProfileContext::of(
        buildCustomProfileData(p.groups, p.pool, p.dialers, {"sub"}, ruleProviders));
    auto t1 = Clock::now();
    // Called for its cost alone, and before the issue checks, so that the loop analyses count in
    // this interval and not in theirs.
    ctx->storedGroups();  // the dial loops and the membership loops, once per data value
    auto t2 = Clock::now();
    const auto all = customProfileIssues(*ctx, p.pool, p.rules, ProfileOverrides{});
    auto t3 = Clock::now();
    const auto sent = appProxiesPayload(p.pool, p.dialers, p.groups);
    auto t4 = Clock::now();
    const auto list = customProxyListIssues(p.pool, {}, groupNames);
    auto t5 = Clock::now();
    build.push_back(millis(t1 - t0));
    analysis.push_back(millis(t2 - t1));
    issues.push_back(millis(t3 - t2));
    payload.push_back(millis(t4 - t3));
    proxies.push_back(millis(t5 - t4));
    // Overwritten in each run, so the last run's figure is printed. It adds payload entries to the
    // issue counts, so it is a sign that work was done, not a number of problems.
    found =
        all.proxyGroups.size() + all.rules.size() + all.dialers.size() + sent.size() + list.size();
  }
  // Takes a copy, so sorting leaves the caller's samples in run order. The input must not be
  // empty; with 15 runs it returns the eighth smallest.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  // A sum of three medians, not the median of the runs' sums; the payload and proxy-list figures
  // stay outside it.
  const double total = median(build) + median(analysis) + median(issues);
  std::printf(
      "custom profile: 2000 proxies, 300 groups (44 members each), 300 dialer links, 20000 rules; "
      "%d runs, medians\n",
      runs);
  std::printf("  build data + context:        %8.2f ms\n", median(build));
  std::printf("  loop analyses (groups+dial): %8.2f ms\n", median(analysis));
  std::printf("  profile issues (all checks): %8.2f ms\n", median(issues));
  std::printf("  analysis + validation total: %8.2f ms\n", total);
  std::printf("  proxies payload (set-up):    %8.2f ms\n", median(payload));
  std::printf("  proxy-list issues:           %8.2f ms\n", median(proxies));
  std::printf("  (items found: %zu)\n", found);
  return 0;
}
