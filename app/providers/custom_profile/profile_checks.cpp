/*
 * Checks the groups, rules, proxies and overrides of a profile built in the client and returns
 * typed issues. customProfileIssues runs the group, rule and dialer checks over whole lists and
 * keys the results by item id; the pool-wide proxy check is separate and needs no context. The
 * context supplies the known names and the loop results: a group or link as stored uses what was
 * worked out for the stored profile, an edited one is tested against the rest. Within a check,
 * issues come out in the order the code tests for them.
 */
#include "providers/custom_profile/profile_checks.h"

#include <array>
#include <map>

#include "models/clash/references.h"

namespace tw {

namespace {

constexpr std::array<std::string_view, 6> kGroupReserved = {"DIRECT",     "REJECT", "REJECT-DROP",
                                                            "COMPATIBLE", "PASS",   "PASS-RULE"};

const std::vector<std::string>& listOf(const std::optional<std::vector<std::string>>& l) {
  static const std::vector<std::string> none;
  return l ? *l : none;
}

// A later item with the same key replaces the earlier list.
template <class Item, class Key, class Check>
std::map<int64_t, std::vector<CustomIssue>> collect(const std::vector<Item>& items, Key key,
                                                    Check check) {
  // Items without issues get no entry, so no list in the result is empty.
  std::map<int64_t, std::vector<CustomIssue>> out;
  for (const auto& item : items) {
    auto issues = check(item);
    if (!issues.empty()) out[key(item)] = std::move(issues);
  }
  return out;
}

// The common shape of both lookups below, so proxyGroupIssues builds its list one way for stored
// and edited groups.
struct LoopFindings {
  std::optional<std::vector<std::string>> loop;
  bool duplicate = false;
  std::vector<DialerLoopIssue> dialerLoops;
};

LoopFindings storedFindings(const ProxyGroup& g, const CustomProfileContext& ctx) {
  const auto& stored = ctx.storedGroups();
  LoopFindings f;
  // The set already tells who is on a loop; the path is searched only for those.
  if (stored.looping.contains(g.name)) f.loop = stored.loops.loopFrom(g.name);
  // Comparing with proxies is enough: this path is taken only when the name occurs once among the
  // stored groups.
  f.duplicate = ctx.isProxy(g.name);
  if (const auto* l = stored.dialerLoops.find(g.name)) f.dialerLoops = *l;
  return f;
}

// Against the other groups as the context numbered them once: an edit costs the copy's own
// members, not a rebuild of every group's graph.
LoopFindings editedFindings(const ProxyGroup& g, const CustomProfileContext& ctx,
                            const EditedGroupMembers& members) {
  const EditedGroupLoops& others = ctx.editedGroupLoops(g.id);
  LoopFindings f;
  f.loop = others.loopOf(g, members.numbers());
  f.duplicate = ctx.isProxy(g.name) || others.otherBears(g.name);
  f.dialerLoops = others.dialerIssuesOf(g, members.numbers());
  return f;
}

}  // namespace

bool isGroupReservedName(const std::string& name) {
  for (auto r : kGroupReserved)
    if (name == r) return true;
  return false;
}

// GLOBAL is refused for proxies only; the group check lets it through.
bool isProxyReservedName(const std::string& name) {
  return name == "GLOBAL" || isGroupReservedName(name);
}

std::vector<CustomIssue> proxyGroupIssues(const ProxyGroup& g, const CustomProfileContext& ctx) {
  const auto& data = ctx.data();
  const auto& members = listOf(g.proxies);
  const auto& use = listOf(g.use);
  // The flag for all providers counts as a source only if another group uses a provider; the flag
  // for all proxies counts by itself, without a look at the pool.
  const bool hasSource =
      !members.empty() || !use.empty() || g.includeAllProxies.value_or(false) ||
      (g.includeAllProviders.value_or(false) && ctx.otherGroupUsesProvider(g.id));
  const auto& stored = ctx.storedGroups();
  // The stored results are looked up by name, so they fit only the stored group itself, under a
  // name borne once. Two stored groups of one name take the edited path, where otherBears covers
  // the clash.
  const bool asStored = stored.holds(&g) && stored.countOf(g.name) == 1;
  std::vector<std::string> missingMembers;
  LoopFindings f;
  if (asStored) {
    for (const auto& m : members)
      if (!ctx.isKnownMember(m)) missingMembers.push_back(m);
    f = storedFindings(g, ctx);
  } else {
    // An edited copy: only the members changed since its last check are looked up.
    const EditedGroupMembers& checked = ctx.editedMembers(g);
    missingMembers = checked.unknown();
    f = editedFindings(g, ctx, checked);
  }
  const std::string fallback = g.emptyFallback.value_or("");
  const bool badFallback =
      !fallback.empty() && !isGroupReservedName(fallback) && !ctx.isNamedProxy(fallback);
  std::vector<std::string> missingProviders;
  for (const auto& u : use)
    if (!data.proxyProviders.count(u)) missingProviders.push_back(u);

  std::vector<CustomIssue> out;
  // At most one name issue is given: empty first, then reserved, then duplicate.
  if (g.name.empty()) {
    out.emplace_back(EmptyNameIssue{});
  } else if (isGroupReservedName(g.name)) {
    out.emplace_back(ReservedNameIssue{g.name});
  } else if (f.duplicate) {
    out.emplace_back(DuplicateNameIssue{g.name});
  }
  if (!hasSource) out.emplace_back(NoProxySourceIssue{});
  if (!missingMembers.empty()) out.emplace_back(MissingProxiesIssue{std::move(missingMembers)});
  if (!missingProviders.empty())
    out.emplace_back(MissingProvidersIssue{std::move(missingProviders)});
  if (f.loop) out.emplace_back(GroupLoopIssue{*f.loop});
  for (const auto& d : f.dialerLoops) out.emplace_back(d);
  if (badFallback) out.emplace_back(InvalidEmptyFallbackIssue{fallback});
  return out;
}

std::vector<CustomIssue> customRuleIssues(const Rule& rule, const CustomProfileContext& ctx) {
  // The first problem ends the check, so a rule has at most one issue. A SUB_RULE line returns
  // before its target is looked at.
  if (auto e = rule.payloadError()) return {InvalidPayloadIssue{*e}};
  // A RULE_SET line names its set in its own field, with an unset one looked up as an empty name;
  // for other actions ruleRuleSets supplies the names.
  const auto sets = rule.ruleAction == RuleAction::RULE_SET
                        ? std::vector<std::string>{rule.ruleProvider.value_or("")}
                        : ruleRuleSets(rule);
  for (const auto& s : sets)
    if (!ctx.data().ruleProviders.count(s)) return {MissingRuleSetIssue{s}};
  if (rule.ruleAction == RuleAction::SUB_RULE)
    return {MissingSubRuleIssue{rule.subRule.value_or("")}};
  if (ctx.isRuleLineTarget(rule.ruleTarget)) return {};
  return {MissingTargetIssue{rule.ruleTarget.value_or("")}};
}

std::vector<CustomIssue> proxyDialerIssues(const CustomProxy& proxy,
                                           const std::optional<std::string>& target,
                                           const CustomProfileContext& ctx) {
  if (!target) return {};
  if (!ctx.isRuleTarget(*target)) return {MissingDialerIssue{*target}};
  const std::string name = proxy.name();
  const auto* stored = ctx.dialerOf(name);
  // The link as stored is already settled by dialLoops; a different target, as during an edit,
  // needs its own test from this proxy.
  const bool loops = stored && *stored == *target ? ctx.dialLoops().loopingProxies.contains(name)
                                                  : ctx.dialerLoopTest(name).loops(*target);
  if (loops) return {DialerLoopIssue{name, *target}};
  return {};
}

std::vector<CustomIssue> customProxyIssues(const CustomProxy& proxy,
                                           const std::unordered_set<std::string>& groupNames,
                                           const std::vector<const CustomProxy*>& sameName,
                                           const std::optional<std::string>& coreError) {
  std::vector<CustomIssue> out;
  const std::string name = proxy.name();
  if (name.empty()) {
    out.emplace_back(EmptyNameIssue{});
  } else if (isProxyReservedName(name)) {
    out.emplace_back(ReservedNameIssue{name});
  } else if (groupNames.count(name)) {
    out.emplace_back(DuplicateNameIssue{name});
  } else {
    // sameName may contain the proxy itself, hence the id test. One clash is enough; a second
    // namesake adds nothing.
    for (const auto* other : sameName) {
      if (other->id != proxy.id && other->name() == name) {
        out.emplace_back(DuplicateNameIssue{name});
        break;
      }
    }
  }
  // Independent of the name: a proxy can have both a name issue and a rejection.
  if (coreError) out.emplace_back(CoreRejectedIssue{*coreError});
  return out;
}

CustomProfileIssues customProfileIssues(const CustomProfileContext& ctx,
                                        const std::vector<CustomProxy>& pool,
                                        const std::vector<Rule>& rules,
                                        const ProfileOverrides& overrides) {
  CustomProfileIssues out;
  if (overrides.customDnsEnabled()) {
    // All unknown DNS proxies go into one issue, and none are looked up while custom DNS is off.
    std::vector<std::string> missing;
    for (const auto& n : overridesDnsProxies(overrides))
      if (!ctx.isRuleTarget(n)) missing.push_back(n);
    if (!missing.empty()) out.dns.emplace_back(MissingProxiesIssue{std::move(missing)});
  }
  out.proxyGroups = collect(
      ctx.data().proxyGroups, [](const ProxyGroup& g) { return g.id; },
      [&](const ProxyGroup& g) { return proxyGroupIssues(g, ctx); });
  out.rules = collect(
      rules, [](const Rule& r) { return r.id; },
      [&](const Rule& r) { return customRuleIssues(r, ctx); });
  // These point into pool and are used only during this call. Proxies the context does not know by
  // name are left out, so their links raise nothing here.
  std::vector<const CustomProxy*> named;
  for (const auto& p : pool)
    if (ctx.isNamedProxy(p.name())) named.push_back(&p);
  out.dialers = collect(
      named, [](const CustomProxy* p) { return p->id; },
      [&](const CustomProxy* p) {
        const auto* t = ctx.dialerOf(p->name());
        return proxyDialerIssues(*p, t ? std::optional<std::string>(*t) : std::nullopt, ctx);
      });
  // An unknown NTP proxy is reported only while custom NTP is on.
  if (auto ntp = overridesNtpProxy(overrides);
      ntp && overrides.customNtpEnabled() && !ctx.isRuleTarget(*ntp))
    out.ntp.emplace_back(MissingDialerIssue{*ntp});
  return out;
}

ProxyIssueList customProxyListIssues(const std::vector<CustomProxy>& pool,
                                     const std::unordered_map<int64_t, std::string>& coreErrors,
                                     const std::unordered_set<std::string>& groupNames) {
  // Grouping by name first lets each proxy be compared with its namesakes instead of the whole
  // pool. If ids 1 and 2 are both named A, each finds the other and gets a duplicate-name issue.
  std::unordered_map<std::string, std::vector<const CustomProxy*>> byName;
  for (const auto& p : pool) byName[p.name()].push_back(&p);
  ProxyIssueList out;
  for (const auto& p : pool) {
    auto e = coreErrors.find(p.id);
    auto issues = customProxyIssues(
        p, groupNames, byName[p.name()],
        e == coreErrors.end() ? std::nullopt : std::optional<std::string>(e->second));
    if (!issues.empty()) out.emplace_back(p.id, std::move(issues));
  }
  return out;
}

}  // namespace tw
