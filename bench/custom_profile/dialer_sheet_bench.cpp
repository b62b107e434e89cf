// The dialer choice of one proxy over a profile of 5,000 grouped proxies and 300 groups (with
// dialer links and a group taking in every proxy): the sheet's entries, beside a floor of one
// breadth-first search over the same graph, both timed in this run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/common_print.h"
#include "providers/custom_profile/loop_analysis.h"
#include "providers/custom_profile/profile_context.h"
#include "views/custom_profile/dialer_choices.h"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

struct Profile {
  std::vector<ProxyGroup> groups;
  std::vector<CustomProxy> pool;
  std::map<int64_t, std::string> dialers;
};

// Every group lists 60 proxies and 2 other groups; 500 proxies dial through a proxy or a group;
// group 0 takes in every proxy.
Profile makeProfile() {
  Profile p;
  for (int i = 0; i < 5000; ++i) {
    CustomProxy c;
    c.id = 10000 + i;
    c.definition = Json::object();
    c.definition["name"] = "proxy-" + std::to_string(i);
    c.definition["type"] = "ss";
    p.pool.push_back(std::move(c));
  }
  for (int g = 0; g < 300; ++g) {
    ProxyGroup group;
    group.id = 500 + g;
    group.name = "group-" + std::to_string(g);
    std::vector<std::string> members;
    for (int k = 0; k < 60; ++k)
      members.push_back("proxy-" + std::to_string((g * 61 + k * 17) % 5000));
    for (int k = 1; k <= 2; ++k) members.push_back("group-" + std::to_string((g + k * 7) % 300));
    group.proxies = std::move(members);
    group.includeAllProxies = g == 0;
    p.groups.push_back(std::move(group));
  }
  for (int i = 0; i < 500; ++i) {
    const int proxy = (i * 11) % 5000;
    p.dialers[10000 + proxy] = i % 2 ? "group-" + std::to_string((i * 13) % 300)
                                     : "proxy-" + std::to_string((proxy + 7) % 5000);
  }
  return p;
}

// The same graph by name, built before timing: group to members, linked proxy to its dialer.
using Graph = std::unordered_map<std::string, std::vector<std::string>>;
Graph reverseGraphOf(const Profile& p) {
  Graph g;
  for (const auto& group : p.groups)
    for (const auto& m : *group.proxies) g[m].push_back(group.name);
  for (const auto& [id, target] : p.dialers)
    g[target].push_back(p.pool[static_cast<size_t>(id - 10000)].name());
  return g;
}

size_t breadthFirst(const Graph& g, const std::string& start) {
  std::unordered_set<std::string> seen{start};
  std::deque<const std::string*> queue{&start};
  while (!queue.empty()) {
    const std::string* at = queue.front();
    queue.pop_front();
    auto it = g.find(*at);
    if (it == g.end()) continue;
    for (const auto& next : it->second)
      if (seen.insert(next).second) queue.push_back(&next);
  }
  return seen.size();
}

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  commonPrint().setPrinter([](const std::string&) {});
  const Profile p = makeProfile();
  const Graph reverse = reverseGraphOf(p);
  const views::DialerChoiceTexts texts{"None", "Local proxies", "Proxy group"};

  constexpr int runs = 21;
  std::vector<double> first, next, floor;
  size_t offered = 0, seen = 0;
  for (int r = 0; r < runs; ++r) {
    // A fresh data value, as after any edit: its first sheet numbers the graph.
    const auto ctx =
        CustomProfileContext::of(buildCustomProfileData(p.groups, p.pool, p.dialers, {}, {}));
    const std::string proxy = "proxy-" + std::to_string((r * 977) % 5000);
    const std::string other = "proxy-" + std::to_string((r * 977 + 11) % 5000);
    auto t0 = Clock::now();
    offered = views::dialerChoicesOf(*ctx, p.pool, proxy, texts).size();
    auto t1 = Clock::now();
    offered += views::dialerChoicesOf(*ctx, p.pool, other, texts).size();
    auto t2 = Clock::now();
    seen = breadthFirst(reverse, proxy);
    auto t3 = Clock::now();
    first.push_back(millis(t1 - t0));
    next.push_back(millis(t2 - t1));
    floor.push_back(millis(t3 - t2));
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf(
      "dialer choice: 5000 proxies, 300 groups (62 members each), 500 links; %d runs, medians\n",
      runs);
  std::printf("  first sheet of a data value:  %8.2f ms (%zu entries in two sheets)\n",
              median(first), offered);
  std::printf("  next sheet, graph kept:       %8.2f ms\n", median(next));
  std::printf("  floor, one BFS of the graph:  %8.2f ms (%zu reached)\n", median(floor), seen);
  std::printf("  ratios to the floor:          %8.2f x first, %.2f x next\n",
              median(first) / median(floor), median(next) / median(floor));
  return 0;
}
