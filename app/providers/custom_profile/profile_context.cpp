/*
 * Derives a profile's shared lookups from one data value. The constructor computes the cheap ones
 * at once: dialer links, the proxies that groups list, and the groups using providers. The loop
 * analyses and the member set are built on the first ask and kept in mutable members, so const
 * checks share them and data_ must not change afterwards. buildCustomProfileData goes the other
 * way, assembling the data value from its loaded parts.
 */
#include "providers/custom_profile/profile_context.h"

#include "models/clash/rule.h"

namespace tw {

namespace {
// A group without a member list is entered with an empty one, so its name is still present in the
// map.
MembersMap membersOf(const std::vector<ProxyGroup>& groups) {
  MembersMap m;
  for (const auto& g : groups) m.set(g.name, g.proxies ? *g.proxies : std::vector<std::string>{});
  return m;
}
}  // namespace

// The stored pointers are the addresses of the elements of data.proxyGroups, so holds() recognises
// those very objects and not equal copies, and the vector must outlive this object unchanged. The
// member `members` is declared before `loops`, which is why it is already filled when `loops` is
// built from it.
StoredGroups::StoredGroups(const CustomProfileData& data, const detail::DialLoops& dialLoops)
    : members(membersOf(data.proxyGroups)), loops(members) {
  for (const auto& g : data.proxyGroups) {
    groups.insert(&g);
    ++nameCounts[g.name];
  }
  looping = detail::namesOnLoops(members);
  dialerLoops = dialLoops.groupIssues;
}

int StoredGroups::countOf(const std::string& name) const {
  auto it = nameCounts.find(name);
  return it == nameCounts.end() ? 0 : it->second;
}

// The parameter has been moved from once the body runs, so everything here reads data_.
CustomProfileContext::CustomProfileContext(CustomProfileData data) : data_(std::move(data)) {
  dialers_ = dialerLinksOf(data_.dialers);
  for (const auto& g : data_.proxyGroups) {
    if (g.proxies) {
      // The insert doubles as the duplicate test: namedOrder_ gets a proxy once, at its first
      // appearance across the groups.
      for (const auto& m : *g.proxies)
        if (data_.proxies.count(m) && named_.insert(m).second) namedOrder_.push_back(m);
    }
    if (g.use) {
      for (const auto& u : *g.use) {
        if (data_.proxyProviders.count(u)) {
          groupsUsingProviders_.push_back(g.id);
          // One existing provider is enough; stopping here enters the group once however many it
          // uses.
          break;
        }
      }
    }
  }
}

bool CustomProfileContext::isRuleTarget(const std::string& name) const {
  return data_.ruleTargets.count(name) || name == "GLOBAL" || isNamedProxy(name);
}

bool CustomProfileContext::isRuleLineTarget(const std::optional<std::string>& name) const {
  // Commas separate the fields of a rule line, so a name holding one could not be read back as a
  // single target.
  return name && name->find(',') == std::string::npos && isRuleTarget(*name);
}

// With only group 3 using a provider, asking for 3 gives false and asking for 7 gives true.
bool CustomProfileContext::otherGroupUsesProvider(int64_t groupId) const {
  for (auto id : groupsUsingProviders_)
    if (id != groupId) return true;
  return false;
}

const detail::DialLoops& CustomProfileContext::dialLoops() const {
  if (!dialLoops_) dialLoops_ = std::make_unique<detail::DialLoops>(data_.proxyGroups, dialers_);
  return *dialLoops_;
}

const StoredGroups& CustomProfileContext::storedGroups() const {
  // Calls dialLoops(), so the first ask here builds that analysis too if nothing has yet.
  if (!storedGroups_) storedGroups_ = std::make_unique<StoredGroups>(data_, dialLoops());
  return *storedGroups_;
}

bool CustomProfileContext::isKnownMember(const std::string& name) const {
  // Differs from isRuleTarget: proxies count even when no group lists them, and "GLOBAL" is not
  // added here.
  if (!knownMembers_) {
    knownMembers_ = std::make_unique<std::unordered_set<std::string>>(data_.ruleTargets.begin(),
                                                                      data_.ruleTargets.end());
    knownMembers_->insert(data_.proxies.begin(), data_.proxies.end());
  }
  return knownMembers_->count(name) != 0;
}

const EditedGroupLoops& CustomProfileContext::editedGroupLoops(int64_t groupId) const {
  // The first ask for an id creates an empty slot, filled on the next line.
  auto& loops = editedGroupLoops_[groupId];
  if (!loops) loops = std::make_unique<EditedGroupLoops>(data_.proxyGroups, groupId, dialers_);
  return *loops;
}

DialerLoopTest CustomProfileContext::dialerLoopTest(const std::string& proxy) const {
  if (!allGroupLoops_)
    allGroupLoops_ = std::make_shared<const EditedGroupLoops>(data_.proxyGroups,
                                                              EditedGroupLoops::kNoGroup, dialers_);
  return EditedGroupLoops::loopTestOf(allGroupLoops_, proxy);
}

const EditedGroupMembers& CustomProfileContext::editedMembers(const ProxyGroup& copy) const {
  // A named empty list lets the conditional below yield a reference, so a large member list is not
  // copied.
  static const std::vector<std::string> none;
  const EditedGroupLoops& loops = editedGroupLoops(copy.id);
  // The reference stays valid as other ids are added, but the next call for the same id updates
  // the object behind it.
  EditedGroupMembers& members = editedMembers_[copy.id];
  members.update(copy.proxies ? *copy.proxies : none, [&](const std::string& m) {
    return EditedGroupMembers::Verdict{loops.memberNumber(m), isKnownMember(m)};
  });
  return members;
}

CustomProfileData buildCustomProfileData(const std::vector<ProxyGroup>& groups,
                                         const std::vector<CustomProxy>& pool,
                                         const std::map<int64_t, std::string>& dialerLinks,
                                         const std::set<std::string>& proxyProviders,
                                         const std::set<std::string>& ruleProviders) {
  CustomProfileData data;
  data.proxyGroups = groups;
  data.proxyProviders = proxyProviders;
  data.ruleProviders = ruleProviders;
  for (const auto& t : baseTargetNames()) data.ruleTargets.insert(t);
  for (const auto& g : groups) data.ruleTargets.insert(g.name);
  // Built hashed, then handed over in order: the record's map looks up linearly.
  DialerLinks links;
  for (const auto& p : pool) {
    const std::string name = p.name();
    data.proxies.insert(name);
    // Links are keyed by proxy id but stored by name. If proxies 4 and 9 are both named A and link
    // to X and Y, A ends up with Y; if 9 has no link, X stays.
    if (auto it = dialerLinks.find(p.id); it != dialerLinks.end()) links.set(name, it->second);
  }
  for (const auto& [name, target] : links) data.dialers.set(name, target);
  return data;
}

}  // namespace tw
