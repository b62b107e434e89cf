/*
 * Finds cycles in graphs whose nodes are names: groups pointing to their members, and custom
 * proxies pointing to what they dial through. Names are turned into dense integers, then searched
 * either by a depth-first walk that returns one path or by strongly connected components that
 * settle all nodes together. DialerGraph merges groups and links into one edge map, and DialLoops
 * runs components and bit sets over it to tell which links loop and which groups they pass. A name
 * is one node, even where a group and a proxy share it.
 */
#include "providers/custom_profile/loop_analysis.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "providers/custom_profile/edited_group_loops.h"

namespace tw {

namespace {

const std::vector<std::string>& proxiesOf(const ProxyGroup& g) {
  static const std::vector<std::string> none;
  return g.proxies ? *g.proxies : none;
}

bool blank(const std::optional<std::string>& s) { return !s || s->empty(); }

using Bits = std::vector<uint32_t>;

void orInto(Bits& into, const Bits& from) {
  for (size_t i = 0; i < into.size(); ++i) into[i] |= from[i];
}
// Link 37, for example, is bit 5 of word 1.
bool bitAt(const Bits& bits, size_t j) { return (bits[j / 32] >> (j % 32)) & 1u; }
void setBit(Bits& bits, size_t j) { bits[j / 32] |= 1u << (j % 32); }

}  // namespace

DialerLinks dialerLinksOf(const OrderedMap<std::string>& links) {
  DialerLinks out;
  for (const auto& [proxy, target] : links) out.set(proxy, target);
  return out;
}

namespace detail {

// An empty filter counts as none. A non-empty one makes this false, since the group may then leave
// proxies out.
bool takesInEveryProxy(const ProxyGroup& g) {
  return g.includeAllProxies.value_or(false) && blank(g.filter) && blank(g.excludeFilter) &&
         blank(g.excludeType);
}

// An indexed node with component -1 is still on the stack, so component doubles as the on-stack
// flag. With edges 0 to 1, 1 to 0 and 1 to 2, node 2 closes first as component 0, then 0 and 1
// together become component 1.
std::vector<int> componentsOf(const std::vector<std::vector<int>>& adjacency) {
  const size_t n = adjacency.size();
  std::vector<int> index(n, -1), low(n, 0), component(n, -1);
  std::vector<int> stack;
  int nextIndex = 0;
  int nextComponent = 0;
  // Explicit frames (node, next successor position) in place of recursion; same visiting order.
  std::vector<std::pair<int, size_t>> frames;
  for (size_t root = 0; root < n; ++root) {
    if (index[root] != -1) continue;
    auto enter = [&](int v) {
      index[v] = low[v] = nextIndex++;
      stack.push_back(v);
      frames.emplace_back(v, 0);
    };
    enter(static_cast<int>(root));
    while (!frames.empty()) {
      auto& [v, pos] = frames.back();
      const auto& succ = adjacency[v];
      if (pos < succ.size()) {
        // The position advances before enter, which may reallocate frames and leave v and pos
        // dangling; neither is used after that call.
        const int w = succ[pos++];
        if (index[w] == -1) {
          enter(w);
        } else if (component[w] == -1) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      const int done = v;
      if (low[done] == index[done]) {
        int w;
        do {
          w = stack.back();
          stack.pop_back();
          component[w] = nextComponent;
        } while (w != done);
        ++nextComponent;
      }
      frames.pop_back();
      if (!frames.empty()) {
        const int parent = frames.back().first;
        low[parent] = std::min(low[parent], low[done]);
      }
    }
  }
  return component;
}

NameSet namesOnLoops(const MembersMap& members) {
  std::unordered_map<std::string, int> number;
  // The number equals the key's position in entries(), which lets i index the entries, the
  // adjacency and the flags alike.
  for (const auto& [name, _] : members) number.emplace(name, static_cast<int>(number.size()));
  std::vector<std::vector<int>> adjacency(members.size());
  std::vector<bool> listsItself(members.size(), false);
  for (size_t i = 0; i < members.entries().size(); ++i) {
    const auto& [name, list] = members.entries()[i];
    for (const auto& m : list) {
      auto it = number.find(m);
      if (it == number.end()) continue;
      adjacency[i].push_back(it->second);
      // A node whose only loop is to itself still forms a component of size 1, so this edge is
      // remembered apart.
      if (m == name) listsItself[i] = true;
    }
  }
  const auto component = componentsOf(adjacency);
  std::unordered_map<int, int> sizes;
  for (int c : component) ++sizes[c];
  NameSet out;
  for (size_t i = 0; i < members.entries().size(); ++i) {
    if (sizes[component[i]] >= 2 || listsItself[i]) out.insert(members.entries()[i].first);
  }
  return out;
}

LoopFinder::LoopFinder(const MembersMap& members) {
  for (const auto& [name, _] : members) {
    index_.emplace(name, static_cast<int>(names_.size()));
    names_.push_back(name);
  }
  adjacency_.resize(names_.size());
  for (size_t i = 0; i < members.entries().size(); ++i) {
    for (const auto& m : members.entries()[i].second) {
      auto it = index_.find(m);
      if (it != index_.end()) adjacency_[i].push_back(it->second);
    }
  }
}

std::optional<std::vector<std::string>> LoopFinder::loopFrom(const std::string& start) const {
  auto it = index_.find(start);
  if (it == index_.end()) return std::nullopt;
  const int s = it->second;
  // The depth-first walk with one visited set for the whole search (the start not in it);
  // frames hold (node, next member position), so the frames are the path.
  std::vector<char> visited(names_.size(), 0);
  std::vector<std::pair<int, size_t>> frames{{s, 0}};
  while (!frames.empty()) {
    auto& [node, pos] = frames.back();
    if (pos == adjacency_[node].size()) {
      frames.pop_back();
      continue;
    }
    const int m = adjacency_[node][pos++];
    // The start is tested before the visited check and is never marked. With A listing B and C, B
    // listing nothing and C listing A, B is popped again and the path is A, C, A.
    if (m == s) {
      std::vector<std::string> path;
      path.reserve(frames.size() + 1);
      for (const auto& f : frames) path.push_back(names_[f.first]);
      path.push_back(start);
      return path;
    }
    // A node already entered needs no second visit: had its members led to the start, the search
    // would have ended there.
    if (visited[m]) continue;
    visited[m] = 1;
    frames.emplace_back(m, 0);
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> loopFrom(const std::string& start,
                                                 const MembersMap& members) {
  return LoopFinder(members).loopFrom(start);
}

DialerGraph::DialerGraph(const std::vector<ProxyGroup>& groups, const DialerLinks& links) {
  for (const auto& g : groups)
    for (const auto& m : proxiesOf(g)) memberNames.insert(m);
  // Links of proxies that no group lists are dropped here and take no part in the graph.
  for (const auto& [proxy, target] : links)
    if (memberNames.contains(proxy)) dialerEdges.set(proxy, target);
  for (const auto& [proxy, target] : dialerEdges) edges.set(proxy, {target});
  // Groups are set after proxies: where the names are equal, the group's list replaces the proxy's
  // edge. Of two groups with one name the last wins, which is why the flag may have to be erased
  // again.
  for (const auto& g : groups) {
    std::vector<std::string> list = proxiesOf(g);
    const bool every = takesInEveryProxy(g);
    if (every)
      for (const auto& [proxy, _] : dialerEdges) list.push_back(proxy);
    edges.set(g.name, std::move(list));
    groupNames.insert(g.name);
    if (every) {
      everyProxyGroups.insert(g.name);
    } else {
      everyProxyGroups.erase(g.name);
    }
  }
  for (const auto& [source, list] : edges) {
    for (const auto& succ : list) {
      if (auto* p = predecessors.find(succ)) {
        p->push_back(source);
      } else {
        predecessors.set(succ, {source});
      }
    }
  }
}

DialLoops::DialLoops(const std::vector<ProxyGroup>& groups, const DialerLinks& links) {
  const DialerGraph graph(groups, links);
  const auto& linkList = graph.dialerEdges.entries();
  if (linkList.empty()) return;

  std::unordered_map<std::string, int> number;
  auto numberOf = [&](const std::string& n) {
    auto [it, fresh] = number.emplace(n, static_cast<int>(number.size()));
    (void)fresh;
    return it->second;
  };
  for (const auto& [source, list] : graph.edges) {
    numberOf(source);
    for (const auto& s : list) numberOf(s);
  }
  std::vector<std::vector<int>> adjacency(number.size());
  for (const auto& [source, list] : graph.edges) {
    auto& adj = adjacency[number.at(source)];
    for (const auto& s : list) adj.push_back(number.at(s));
  }
  const auto component = componentsOf(adjacency);
  const int count =
      component.empty() ? 0 : *std::max_element(component.begin(), component.end()) + 1;
  std::vector<std::vector<int>> nodesOf(count);
  for (size_t v = 0; v < component.size(); ++v)
    nodesOf[component[v]].push_back(static_cast<int>(v));

  // One bit per link, rounded up: 33 links need 2 words.
  const size_t words = (linkList.size() + 31) / 32;
  // reach[c] marks the links whose proxy can be reached from component c, fromTarget[c] those
  // whose target leads to c.
  std::vector<Bits> reach(count, Bits(words, 0)), fromTarget(count, Bits(words, 0));
  // Gives -1 for a name outside the graph. A target can be one when a group of the proxy's name
  // has replaced the edge leading to it.
  auto numbered = [&](const std::string& n) -> int {
    auto it = number.find(n);
    return it == number.end() ? -1 : it->second;
  };
  for (size_t j = 0; j < linkList.size(); ++j) {
    const auto& [proxy, target] = linkList[j];
    setBit(reach[component[number.at(proxy)]], j);
    const int t = numbered(target);
    if (target != proxy && t >= 0) setBit(fromTarget[component[t]], j);
  }
  // Edges between components run to lower numbers, so going up finds every successor complete; the
  // pass after it pushes bits forward and must go down.
  for (int c = 0; c < count; ++c)
    for (int v : nodesOf[c])
      for (int w : adjacency[v])
        if (component[w] != c) orInto(reach[c], reach[component[w]]);
  for (int c = count - 1; c >= 0; --c)
    for (int v : nodesOf[c])
      for (int w : adjacency[v])
        if (component[w] != c) orInto(fromTarget[component[w]], fromTarget[c]);

  for (size_t j = 0; j < linkList.size(); ++j) {
    const auto& [proxy, target] = linkList[j];
    const int t = numbered(target);
    if (target == proxy || (t >= 0 && bitAt(reach[component[t]], j))) loopingProxies.insert(proxy);
  }
  for (const auto& groupName : graph.groupNames) {
    const int v = number.at(groupName);
    const int h = component[v];
    const auto& own = *graph.edges.find(groupName);
    const bool onCycle =
        nodesOf[h].size() >= 2 || std::find(own.begin(), own.end(), groupName) != own.end();
    for (size_t j = 0; j < linkList.size(); ++j) {
      const auto& [proxy, target] = linkList[j];
      bool passes;
      // A group lies on the loop when the target leads to it and it leads to the proxy: P dialing
      // G, with G listing P, marks G. A group sharing the proxy's name reaches that node
      // trivially, so it must also lie on a real cycle. A proxy dialing itself concerns only a
      // group of its own name.
      if (target == proxy) {
        passes = groupName == proxy;
      } else if (groupName != proxy) {
        passes = bitAt(reach[h], j) && bitAt(fromTarget[h], j);
      } else {
        passes = onCycle && bitAt(fromTarget[h], j);
      }
      if (!passes) continue;
      if (auto* list = groupIssues.find(groupName)) {
        list->push_back(DialerLoopIssue{proxy, target});
      } else {
        groupIssues.set(groupName, {DialerLoopIssue{proxy, target}});
      }
    }
  }
}

}  // namespace detail

std::optional<std::vector<std::string>> proxyGroupLoop(const ProxyGroup& group,
                                                       const std::vector<ProxyGroup>& stored) {
  // The stored version is left out by id, so a renamed copy does not also count under its old
  // name.
  MembersMap members;
  for (const auto& g : stored)
    if (g.id != group.id) members.set(g.name, proxiesOf(g));
  members.set(group.name, proxiesOf(group));
  return detail::loopFrom(group.name, members);
}

DialerLoopTest dialerLoopsOf(const std::vector<ProxyGroup>& groups, const DialerLinks& links,
                             const std::string& proxy) {
  // No group is left out: every stored group is one of the "others".
  return EditedGroupLoops::loopTestOf(
      std::make_shared<const EditedGroupLoops>(groups, EditedGroupLoops::kNoGroup, links), proxy);
}

// Builds the whole graph for a single target; for several targets, keep the test that
// dialerLoopsOf returns.
NameSet dialerLoop(const std::string& target, const std::vector<ProxyGroup>& groups,
                   const DialerLinks& links, const std::string& proxy) {
  return dialerLoopsOf(groups, links, proxy)(target);
}

}  // namespace tw
