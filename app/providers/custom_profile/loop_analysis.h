// Membership loops of proxy groups and dialer loops of custom proxies; names are the graph's nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/proxy_group.h"
#include "providers/custom_profile/name_index.h"

namespace tw {

// Group (or proxy) name to its member names.
using MembersMap = NameMap<std::vector<std::string>>;
// Custom proxy name to the name it dials through, in link order.
using DialerLinks = NameMap<std::string>;

// The loop path through the group (possibly an edited copy) over the stored groups: it starts
// and ends with the group's name; none without a loop.
std::optional<std::vector<std::string>> proxyGroupLoop(const ProxyGroup& group,
                                                       const std::vector<ProxyGroup>& stored);

class EditedGroupLoops;

// For one proxy: whether dialing through a target closes a loop, and the nodes on the way from
// that target back to the proxy. Built with one walk back from the proxy over the numbered graph,
// so `loops` is a look-up for every target; a proxy no group lists never loops.
class DialerLoopTest {
 public:
  bool loops(const std::string& target) const;
  // Empty when linking the proxy to `target` closes no loop.
  NameSet operator()(const std::string& target) const;

 private:
  friend class EditedGroupLoops;
  std::shared_ptr<const EditedGroupLoops> graph_;
  int proxy_ = -1;
  std::vector<char> reaches_;  // by number: leads back to the proxy
};
DialerLoopTest dialerLoopsOf(const std::vector<ProxyGroup>& groups, const DialerLinks& links,
                             const std::string& proxy);
NameSet dialerLoop(const std::string& target, const std::vector<ProxyGroup>& groups,
                   const DialerLinks& links, const std::string& proxy);

DialerLinks dialerLinksOf(const OrderedMap<std::string>& links);

namespace detail {

// Strongly connected components (Tarjan): numbered in completion order, so an edge between two
// components runs from the higher number to the lower.
std::vector<int> componentsOf(const std::vector<std::vector<int>>& adjacency);
// The names, in key order, that lie on a membership loop (members that are no keys are ignored).
NameSet namesOnLoops(const MembersMap& members);
// The first loop from `start` back to it in depth-first member order.
std::optional<std::vector<std::string>> loopFrom(const std::string& start,
                                                 const MembersMap& members);

// loopFrom for many starts over one members map: the map numbered once, each search a walk
// over integers.
class LoopFinder {
 public:
  explicit LoopFinder(const MembersMap& members);
  std::optional<std::vector<std::string>> loopFrom(const std::string& start) const;

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> index_;
  std::vector<std::vector<int>> adjacency_;  // members that are keys, in member order
};

bool takesInEveryProxy(const ProxyGroup& group);

class DialerGraph {
 public:
  DialerGraph(const std::vector<ProxyGroup>& groups, const DialerLinks& links);

  NameSet memberNames;
  DialerLinks dialerEdges;
  MembersMap edges;
  NameSet groupNames;
  NameSet everyProxyGroups;
  MembersMap predecessors;
};

// All links settled at once: one component pass and two bit-set passes over the component graph.
struct DialLoops {
  DialLoops(const std::vector<ProxyGroup>& groups, const DialerLinks& links);

  NameSet loopingProxies;
  NameMap<std::vector<DialerLoopIssue>> groupIssues;
};

}  // namespace detail
}  // namespace tw
