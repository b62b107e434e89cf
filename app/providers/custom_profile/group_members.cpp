/*
 * Translates between the fields of a group or provider record and one ordered member list. Reading
 * gathers the members into runs, one per kind except that providers share the run of the proxies,
 * and interleaves the runs by the stored layout. Writing splits the list by kind again, then
 * derives the layout and the provider places that bring its order back. Both directions must agree
 * on the run order and the run names, or a stored list would be read back in a different order.
 */
#include "providers/custom_profile/group_members.h"

#include <algorithm>
#include <map>

namespace tw {

namespace {

using Names = std::vector<std::string>;

const std::vector<MemberKind>& groupKinds() {
  static const std::vector<MemberKind> kinds = {MemberKind::proxy,      MemberKind::provider,
                                                MemberKind::allProxies, MemberKind::allProviders,
                                                MemberKind::filter,     MemberKind::excludeFilter};
  return kinds;
}
// This order is how members stand when there is no layout, so changing it reorders stored groups.
// Proxies must stay first, as loneProxyPlace takes index 0 for their run. Providers have no entry
// of their own and are found through runKindOf.
const std::vector<MemberKind>& groupRuns() {
  static const std::vector<MemberKind> runs = {MemberKind::proxy, MemberKind::allProxies,
                                               MemberKind::allProviders, MemberKind::filter,
                                               MemberKind::excludeFilter};
  return runs;
}
const std::vector<MemberKind>& filterKinds() {
  static const std::vector<MemberKind> kinds = {MemberKind::filter, MemberKind::excludeFilter};
  return kinds;
}

MemberKind runKindOf(MemberKind kind) {
  return kind == MemberKind::provider ? MemberKind::proxy : kind;
}

// A kind that is not in `runs` gets runs.size(), and so counts as standing behind all of them.
size_t runIndex(MemberKind kind, const std::vector<MemberKind>& runs) {
  auto it = std::find(runs.begin(), runs.end(), runKindOf(kind));
  return static_cast<size_t>(it - runs.begin());
}

// The member list from runs, with the stored layout's names taken first.
std::vector<Member> interleave(const std::vector<MemberKind>& runs,
                               const std::vector<std::vector<Member>>& runMembers,
                               const std::optional<Names>& layout) {
  std::vector<size_t> cursor(runs.size(), 0);
  std::vector<Member> out;
  if (layout) {
    // Each name hands out the next unused member of its run; a name that matches no run, or whose
    // run is used up, is passed over. A layout that no longer fits the fields therefore neither
    // loses nor repeats a member, since the loop below appends the rest. With layout {filter,
    // proxy}, filter x and proxies A and B, the list is x, A, B.
    for (const auto& name : *layout) {
      for (size_t r = 0; r < runs.size(); ++r) {
        if (memberKindName(runs[r]) != name) continue;
        if (cursor[r] < runMembers[r].size()) out.push_back(runMembers[r][cursor[r]++]);
        break;
      }
    }
  }
  for (size_t r = 0; r < runs.size(); ++r)
    for (size_t i = cursor[r]; i < runMembers[r].size(); ++i) out.push_back(runMembers[r][i]);
  return out;
}

// The shortest prefix of run names behind which the members stand in run order.
std::optional<Names> layoutOf(const std::vector<Member>& members,
                              const std::vector<MemberKind>& runs) {
  // Ends as the index of the last member whose run comes before that of its predecessor; from
  // there on the members are in run order and need no names. For filter x, proxy A, all-proxies
  // the only step back is at index 1, so the layout is just {filter}. Zero means there is no step
  // back at all.
  size_t last = 0;
  for (size_t i = 1; i < members.size(); ++i)
    if (runIndex(members[i].kind, runs) < runIndex(members[i - 1].kind, runs)) last = i;
  if (last == 0) return std::nullopt;
  Names out;
  // A provider is written under the proxy run's name, because interleave looks names up among the
  // runs; its place among the proxies is kept in usePosition instead.
  for (size_t i = 0; i < last; ++i) out.emplace_back(memberKindName(runKindOf(members[i].kind)));
  return out;
}

Names namesOfKind(const std::vector<Member>& members, MemberKind kind) {
  Names out;
  for (const auto& m : members)
    if (m.kind == kind) out.push_back(m.name);
  return out;
}

std::vector<Member> runOfNames(MemberKind kind, const Names& names) {
  std::vector<Member> out;
  for (const auto& n : names) out.push_back({kind, n});
  return out;
}

// Providers stand right before the proxy at their place; those without one follow the last proxy.
std::vector<Member> proxyRun(const ProxyGroup& g) {
  // Read in place: a toggle in a group of thousands maps its names both ways each time.
  static const Names none;
  const Names& proxies = g.proxies ? *g.proxies : none;
  const size_t n = proxies.size();
  const auto places = g.effectiveUsePosition();
  // Bucket i holds the providers that stand before proxy i, and the extra bucket at n those behind
  // the last proxy. With proxies A and B and provider P at place 1, the run is A, P, B. Providers
  // in the same bucket keep their order from `use`.
  std::vector<std::vector<Member>> buckets(n + 1);
  for (const auto& provider : g.use ? *g.use : none) {
    const int64_t* p = places ? places->find(provider) : nullptr;
    buckets[p ? static_cast<size_t>(*p) : n].push_back({MemberKind::provider, provider});
  }
  std::vector<Member> out;
  out.reserve(n + (g.use ? g.use->size() : 0));
  for (size_t i = 0; i <= n; ++i) {
    out.insert(out.end(), buckets[i].begin(), buckets[i].end());
    if (i < n) out.push_back({MemberKind::proxy, proxies[i]});
  }
  return out;
}

}  // namespace

std::string_view memberKindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::proxy:
      return "proxy";
    case MemberKind::provider:
      return "provider";
    case MemberKind::allProxies:
      return "allProxies";
    case MemberKind::allProviders:
      return "allProviders";
    case MemberKind::filter:
      return "filter";
    case MemberKind::excludeFilter:
      return "excludeFilter";
  }
  return "proxy";
}

const std::vector<std::string>& memberPickerBuiltinNames() {
  static const Names names = {"DIRECT", "REJECT", "REJECT-DROP", "PASS", "PASS-RULE", "COMPATIBLE"};
  return names;
}

std::vector<std::string> filterParts(const std::optional<std::string>& text) {
  Names out;
  if (!text) return out;
  size_t start = 0;
  // The bound includes the size itself, so an empty last piece still gets a round of its own and
  // is dropped there. "a``b" yields a and b: the second round finds the next backtick at its own
  // start and adds nothing.
  while (start <= text->size()) {
    size_t end = text->find('`', start);
    if (end == std::string::npos) end = text->size();
    if (end > start) out.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::optional<std::string> joinFilterParts(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::nullopt;
  std::string out = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) out += "`" + parts[i];
  return out;
}

std::vector<std::string> memberNamesOf(const ProxyGroup& g, MemberKind kind) {
  switch (kind) {
    case MemberKind::proxy:
      return g.proxies.value_or(Names{});
    case MemberKind::provider:
      return g.use.value_or(Names{});
    case MemberKind::allProxies:
      // A switch that is on shows up as one member named "*", which gives it a place in the list.
      // On the way back withMemberNames looks only at whether there are names, not at the text.
      return g.includeAllProxies.value_or(false) ? Names{"*"} : Names{};
    case MemberKind::allProviders:
      return g.includeAllProviders.value_or(false) ? Names{"*"} : Names{};
    case MemberKind::filter:
      return filterParts(g.filter);
    case MemberKind::excludeFilter:
      return filterParts(g.excludeFilter);
  }
  return {};
}

ProxyGroup withMemberNames(ProxyGroup g, MemberKind kind, const std::vector<std::string>& names) {
  const auto listOrNone = [&]() -> std::optional<Names> {
    if (names.empty()) return std::nullopt;
    return names;
  };
  // Never false: an emptied switch is left out.
  const std::optional<bool> on = names.empty() ? std::nullopt : std::optional<bool>(true);
  switch (kind) {
    case MemberKind::proxy:
      g.proxies = listOrNone();
      break;
    case MemberKind::provider:
      g.use = listOrNone();
      break;
    case MemberKind::allProxies:
      g.includeAllProxies = on;
      break;
    case MemberKind::allProviders:
      g.includeAllProviders = on;
      break;
    case MemberKind::filter:
      g.filter = joinFilterParts(names);
      break;
    case MemberKind::excludeFilter:
      g.excludeFilter = joinFilterParts(names);
      break;
  }
  return g;
}

std::vector<Member> membersOf(const ProxyGroup& g) {
  std::vector<std::vector<Member>> runs;
  for (MemberKind r : groupRuns())
    runs.push_back(r == MemberKind::proxy ? proxyRun(g) : runOfNames(r, memberNamesOf(g, r)));
  return interleave(groupRuns(), runs, g.memberLayout);
}

std::vector<Member> membersOf(const ProxyProviderOptions& o) {
  std::vector<std::vector<Member>> runs = {
      runOfNames(MemberKind::filter, filterParts(o.filter)),
      runOfNames(MemberKind::excludeFilter, filterParts(o.excludeFilter))};
  return interleave(filterKinds(), runs, o.memberLayout);
}

ProxyGroup withMembers(const ProxyGroup& group, const std::vector<Member>& members) {
  ProxyGroup g = group;
  static const Names none;
  for (MemberKind k : groupKinds()) {
    // Comparing names and not stored text leaves a filter such as "a``b" as it is while its parts
    // stay a and b, and keeps an empty list or a false switch from turning into an absent field.
    Names names = namesOfKind(members, k);
    // The two lists are compared where they are, without a copy of the group's.
    const bool same = k == MemberKind::proxy      ? names == (group.proxies ? *group.proxies : none)
                      : k == MemberKind::provider ? names == (group.use ? *group.use : none)
                                                  : names == memberNamesOf(group, k);
    if (!same) g = withMemberNames(std::move(g), k, names);
  }
  // None when the list is already in run order, which then removes a stored layout.
  auto layout = layoutOf(members, groupRuns());
  if (layout != group.memberLayout) g.memberLayout = layout;

  const auto count = static_cast<int64_t>(std::count_if(
      members.begin(), members.end(), [](const Member& m) { return m.kind == MemberKind::proxy; }));
  OrderedMap<int64_t> places;
  int64_t passed = 0;
  for (const auto& m : members) {
    if (m.kind == MemberKind::proxy) ++passed;
    // The place is the number of proxies passed so far, which is the bucket proxyRun puts the
    // provider in. Behind the last proxy no place is stored, as that is where proxyRun puts a
    // provider without one. For P, A, Q, B, R with proxies A and B, P gets 0, Q gets 1 and R gets
    // none.
    if (m.kind == MemberKind::provider && passed < count) places.set(m.name, passed);
  }
  std::optional<OrderedMap<int64_t>> usePosition;
  if (!places.empty()) usePosition = places;
  if (usePosition != group.usePosition) g.usePosition = usePosition;
  return g;
}

std::optional<size_t> loneProxyPlace(const ProxyGroup& g, size_t index) {
  const size_t proxies = g.proxies ? g.proxies->size() : 0;
  // Stored places count proxies, so taking one out could shift the providers around it; such a
  // group gets no answer, and neither does an index past the end.
  if (index >= proxies || g.usePosition) return std::nullopt;
  // Without a layout the runs follow each other, and the proxies lead the first one.
  if (!g.memberLayout) return index;
  // Behind a layout only the run's last member can go alone: the layout hands out the others.
  const size_t providers = g.use ? g.use->size() : 0;
  // The walk below measures the first run by its proxies alone, so a group with providers, which
  // share that run, is left out.
  if (index + 1 != proxies || providers != 0) return std::nullopt;
  std::vector<size_t> sizes;
  for (MemberKind r : groupRuns())
    sizes.push_back(r == MemberKind::proxy ? proxies : memberNamesOf(g, r).size());
  std::vector<size_t> cursor(sizes.size(), 0);
  size_t placed = 0;
  // Follows the same steps as interleave, with counts in place of members, and has to change
  // together with it. With layout {filter}, one filter part and proxies A and B, index 1 is not
  // reached here: placed ends at 1 and the proxy cursor at 0, so the result is 1 + (1 - 0) = 2.
  // The cursor cannot pass `index`, because the walk returns on reaching it, so the subtraction
  // below does not wrap.
  for (const auto& name : *g.memberLayout) {
    for (size_t r = 0; r < sizes.size(); ++r) {
      if (memberKindName(groupRuns()[r]) != name) continue;
      if (cursor[r] < sizes[r]) {
        if (r == 0 && cursor[r] == index) return placed;
        ++cursor[r];
        ++placed;
      }
      break;
    }
  }
  // Past the layout the first run's rest comes first.
  return placed + (index - cursor[0]);
}

ProxyProviderOptions withMembers(const ProxyProviderOptions& options,
                                 const std::vector<Member>& members) {
  ProxyProviderOptions o = options;
  // Only the two filter kinds have a field here, so the name of a member of another kind is not
  // stored.
  Names filters = namesOfKind(members, MemberKind::filter);
  if (filters != filterParts(options.filter)) o.filter = joinFilterParts(filters);
  Names excludes = namesOfKind(members, MemberKind::excludeFilter);
  if (excludes != filterParts(options.excludeFilter)) o.excludeFilter = joinFilterParts(excludes);
  // The run list must be the one membersOf uses for these options. An exclude part standing before
  // a filter part gives the layout {excludeFilter}; the usual order gives none.
  auto layout = layoutOf(members, filterKinds());
  if (layout != options.memberLayout) o.memberLayout = layout;
  return o;
}

}  // namespace tw
