#include "providers/custom_profile/edited_group_loops.h"

namespace tw {

namespace {

const std::vector<std::string>& listedIn(const ProxyGroup& g) {
  static const std::vector<std::string> none;
  return g.proxies ? *g.proxies : none;
}

}  // namespace

// The copy's name is `self`: its number when another group or link names it, else one past the
// numbered names. A member the others never name is kNone, except the copy's own name.
struct EditedGroupLoops::Copy {
  int self = kNone;
  std::vector<int> members;
  bool every = false;
};

EditedGroupLoops::EditedGroupLoops(const std::vector<ProxyGroup>& stored, int64_t groupId,
                                   const DialerLinks& links) {
  for (const auto& g : stored) {
    if (g.id == groupId) continue;
    numberOf(g.name);
    for (const auto& m : listedIn(g)) numberOf(m);
  }
  for (const auto& [proxy, target] : links) {
    numberOf(proxy);
    numberOf(target);
  }
  const size_t n = names_.size();
  std::vector<const ProxyGroup*> last(n, nullptr);
  listedByOthers_.assign(n, 0);
  for (const auto& g : stored) {
    if (g.id == groupId) continue;
    // A later group of the same name replaces the earlier one's members, as in the full graph;
    // the earlier one's members still count as listed.
    last[static_cast<size_t>(find(g.name))] = &g;
    for (const auto& m : listedIn(g)) listedByOthers_[static_cast<size_t>(find(m))] = 1;
  }
  memberLists_.resize(n);
  groupMembers_.assign(n, nullptr);
  every_.assign(n, 0);
  groupsListing_.resize(n);
  for (size_t x = 0; x < n; ++x) {
    if (!last[x]) continue;
    auto& list = memberLists_[x];
    for (const auto& m : listedIn(*last[x])) list.push_back(find(m));
    groupMembers_[x] = &list;
    if (detail::takesInEveryProxy(*last[x])) {
      every_[x] = 1;
      everyGroups_.push_back(static_cast<int>(x));
    }
    for (int m : list) groupsListing_[static_cast<size_t>(m)].push_back(static_cast<int>(x));
  }
  linkTarget_.assign(n, kNone);
  linksInto_.resize(n);
  for (const auto& [proxy, target] : links) {
    const int p = find(proxy), t = find(target);
    linkTarget_[static_cast<size_t>(p)] = t;
    linksInto_[static_cast<size_t>(t)].push_back(p);
    links_.emplace_back(p, t);
  }
}

int EditedGroupLoops::numberOf(const std::string& name) {
  auto [it, fresh] = index_.emplace(name, static_cast<int>(names_.size()));
  if (fresh) names_.push_back(&it->first);
  return it->second;
}

int EditedGroupLoops::find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? kNone : it->second;
}

bool EditedGroupLoops::otherBears(const std::string& name) const {
  const int x = find(name);
  return x != kNone && groupMembers_[static_cast<size_t>(x)] != nullptr;
}

std::vector<int> EditedGroupLoops::memberNumbers(const ProxyGroup& copy) const {
  const auto& members = listedIn(copy);
  std::vector<int> out;
  out.reserve(members.size());
  for (const auto& m : members) out.push_back(find(m));
  return out;
}

EditedGroupLoops::Copy EditedGroupLoops::numbered(const ProxyGroup& copy,
                                                  const std::vector<int>& numbers) const {
  Copy c;
  c.self = find(copy.name);
  if (c.self == kNone) c.self = static_cast<int>(names_.size());
  const auto& members = listedIn(copy);
  c.members = numbers;
  // Only a name the others never use can be the copy's own, unnumbered.
  for (size_t i = 0; i < c.members.size(); ++i)
    if (c.members[i] == kNone && members[i] == copy.name) c.members[i] = c.self;
  c.every = detail::takesInEveryProxy(copy);
  return c;
}

std::optional<std::vector<std::string>> EditedGroupLoops::loopOf(const ProxyGroup& copy) const {
  return loopOf(copy, memberNumbers(copy));
}

std::vector<DialerLoopIssue> EditedGroupLoops::dialerIssuesOf(const ProxyGroup& copy) const {
  if (links_.empty()) return {};
  return dialerIssuesOf(copy, memberNumbers(copy));
}

std::optional<std::vector<std::string>> EditedGroupLoops::loopOf(
    const ProxyGroup& copy, const std::vector<int>& numbers) const {
  const Copy c = numbered(copy, numbers);
  const size_t n = names_.size();
  // The walk of LoopFinder::loopFrom: depth first in member order, one visited set, the frames
  // are the path; only group names are entered, and the copy stands for its name.
  std::vector<char> visited(n + 1, 0);
  std::vector<std::pair<int, size_t>> frames{{c.self, 0}};
  while (!frames.empty()) {
    auto& [node, pos] = frames.back();
    const auto& list = node == c.self ? c.members : *groupMembers_[static_cast<size_t>(node)];
    if (pos == list.size()) {
      frames.pop_back();
      continue;
    }
    const int m = list[pos++];
    if (m == c.self) {
      std::vector<std::string> path;
      path.reserve(frames.size() + 1);
      for (const auto& f : frames)
        path.push_back(f.first == c.self ? copy.name : *names_[static_cast<size_t>(f.first)]);
      path.push_back(copy.name);
      return path;
    }
    if (m == kNone || !groupMembers_[static_cast<size_t>(m)] || visited[static_cast<size_t>(m)])
      continue;
    visited[static_cast<size_t>(m)] = 1;
    frames.emplace_back(m, 0);
  }
  return std::nullopt;
}

std::vector<DialerLoopIssue> EditedGroupLoops::dialerIssuesOf(
    const ProxyGroup& copy, const std::vector<int>& numbers) const {
  if (links_.empty()) return {};
  const Copy c = numbered(copy, numbers);
  const size_t n = names_.size();
  const auto self = static_cast<size_t>(c.self);
  std::vector<char> inCopy(n + 1, 0);
  for (int m : c.members)
    if (m != kNone) inCopy[static_cast<size_t>(m)] = 1;
  auto linked = [&](int x) { return this->linked(x, &inCopy); };
  std::vector<std::pair<int, int>> counted;
  for (const auto& link : links_)
    if (linked(link.first)) counted.push_back(link);
  if (counted.empty()) return {};
  const std::vector<char> reaches = leadsBackTo(c.self, c.self, &inCopy, false);
  std::vector<int> work;
  // A link passes through the copy only when its target leads back to it.
  bool candidate = false;
  for (const auto& [p, t] : counted)
    candidate = candidate || (p == t ? p == c.self : reaches[static_cast<size_t>(t)] != 0);
  if (!candidate) return {};

  // What the copy leads to, walked forwards.
  std::vector<char> reached(n + 1, 0);
  reached[self] = 1;
  work.push_back(c.self);
  bool everyOut = false;
  auto add = [&](int x) {
    if (x != kNone && !reached[static_cast<size_t>(x)]) {
      reached[static_cast<size_t>(x)] = 1;
      work.push_back(x);
    }
  };
  auto takeInEvery = [&] {
    if (everyOut) return;
    everyOut = true;
    for (const auto& link : counted) add(link.first);
  };
  while (!work.empty()) {
    const int x = work.back();
    const auto i = static_cast<size_t>(x);
    work.pop_back();
    if (x == c.self) {
      for (int m : c.members) add(m);
      if (c.every) takeInEvery();
    } else if (groupMembers_[i]) {
      for (int m : *groupMembers_[i]) add(m);
      if (every_[i]) takeInEvery();
    } else if (linked(x)) {
      add(linkTarget_[i]);
    }
  }
  // On a cycle: it lists itself, or some other node lies both ahead of and behind it.
  bool onCycle = (c.every && linked(c.self));
  for (int m : c.members) onCycle = onCycle || m == c.self;
  for (size_t y = 0; y <= n && !onCycle; ++y) onCycle = y != self && reached[y] && reaches[y];

  std::vector<DialerLoopIssue> out;
  for (const auto& [p, t] : counted) {
    bool passes;
    if (p == t) {
      passes = p == c.self;
    } else if (p != c.self) {
      passes = reaches[static_cast<size_t>(t)] && reached[static_cast<size_t>(p)];
    } else {
      passes = onCycle && reaches[static_cast<size_t>(t)];
    }
    if (passes)
      out.push_back(
          DialerLoopIssue{*names_[static_cast<size_t>(p)], *names_[static_cast<size_t>(t)]});
  }
  return out;
}

// A link counts when some group lists its proxy.
bool EditedGroupLoops::linked(int x, const std::vector<char>* inCopy) const {
  const auto i = static_cast<size_t>(x);
  return x >= 0 && i < names_.size() && linkTarget_[i] != kNone &&
         (listedByOthers_[i] || (inCopy && (*inCopy)[i]));
}

std::vector<char> EditedGroupLoops::leadsBackTo(int start, int self,
                                                const std::vector<char>* inCopy,
                                                bool startLinked) const {
  const size_t n = names_.size();
  auto groupNamed = [&](int x) {
    return x == self || (static_cast<size_t>(x) < n && groupMembers_[static_cast<size_t>(x)]);
  };
  std::vector<char> reaches(n + 1, 0);
  std::vector<int> work{start};
  reaches[static_cast<size_t>(start)] = 1;
  auto reach = [&](int x) {
    if (!reaches[static_cast<size_t>(x)]) {
      reaches[static_cast<size_t>(x)] = 1;
      work.push_back(x);
    }
  };
  bool everyIn = false;
  while (!work.empty()) {
    const int y = work.back();
    work.pop_back();
    if (static_cast<size_t>(y) < n) {
      for (int x : groupsListing_[static_cast<size_t>(y)]) reach(x);
      for (int p : linksInto_[static_cast<size_t>(y)])
        if (linked(p, inCopy) && !groupNamed(p)) reach(p);
    }
    // Every counted proxy is a member of the groups that take in every proxy.
    if (!everyIn && (linked(y, inCopy) || (startLinked && y == start))) {
      everyIn = true;
      for (int x : everyGroups_) reach(x);
    }
  }
  return reaches;
}

DialerLoopTest EditedGroupLoops::loopTestOf(std::shared_ptr<const EditedGroupLoops> graph,
                                            const std::string& proxy) {
  DialerLoopTest test;
  const int p = graph->find(proxy);
  if (p == kNone || !graph->listedByOthers_[static_cast<size_t>(p)]) return test;
  // Once chosen, the proxy has a link: the groups that take in every proxy lead to it.
  test.reaches_ = graph->leadsBackTo(p, kNone, nullptr, true);
  test.proxy_ = p;
  test.graph_ = std::move(graph);
  return test;
}

// Depth first from the target in edge order, through what leads back to the proxy; a group that
// takes in every proxy leads to the counted proxies (in link order), then to the proxy. Explicit
// frames: a long chain of links must not exhaust the stack.
NameSet EditedGroupLoops::wayBack(const DialerLoopTest& test, const std::string& target) const {
  NameSet out;
  const int proxy = test.proxy_;
  const size_t n = names_.size();
  auto leads = [&](int x) {
    return x >= 0 && static_cast<size_t>(x) < n && test.reaches_[static_cast<size_t>(x)] &&
           (x != proxy || groupMembers_[static_cast<size_t>(x)]);
  };
  const bool proxyLinked = linked(proxy, nullptr);
  std::vector<int> successors;
  struct Frame {
    std::vector<int> next;
    size_t at = 0;
  };
  std::vector<Frame> frames;
  auto enter = [&](int x) {
    if (!leads(x) || !out.insert(*names_[static_cast<size_t>(x)])) return;
    Frame f;
    const auto i = static_cast<size_t>(x);
    if (groupMembers_[i]) {
      f.next = *groupMembers_[i];
      if (every_[i]) {
        for (const auto& [p, t] : links_)
          if (linked(p, nullptr)) f.next.push_back(p);
        if (!proxyLinked) f.next.push_back(proxy);
      }
    } else if (linked(x, nullptr)) {
      f.next.push_back(linkTarget_[i]);
    }
    frames.push_back(std::move(f));
  };
  enter(find(target));
  while (!frames.empty()) {
    Frame& f = frames.back();
    if (f.at < f.next.size()) {
      enter(f.next[f.at++]);
    } else {
      frames.pop_back();
    }
  }
  return out;
}

bool DialerLoopTest::loops(const std::string& target) const {
  if (!graph_) return false;
  const int t = graph_->memberNumber(target);
  if (t == proxy_) return true;
  return t != EditedGroupLoops::kNone && reaches_[static_cast<size_t>(t)] != 0;
}

NameSet DialerLoopTest::operator()(const std::string& target) const {
  if (!graph_) return {};
  if (graph_->memberNumber(target) == proxy_) {
    NameSet self;
    self.insert(target);
    return self;
  }
  return graph_->wayBack(*this, target);
}

}  // namespace tw
