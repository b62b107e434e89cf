// CustomProfileContext: one profile's validation data with the analyses its checks share, built
// once per value.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "models/clash/custom_profile_data.h"
#include "models/clash/custom_proxy.h"
#include "providers/custom_profile/edited_group_loops.h"
#include "providers/custom_profile/edited_group_members.h"
#include "providers/custom_profile/loop_analysis.h"

namespace tw {

// The analysis of the stored groups: who bears which name, their members, their loops.
struct StoredGroups {
  StoredGroups(const CustomProfileData& data, const detail::DialLoops& dialLoops);
  bool holds(const ProxyGroup* group) const { return groups.count(group) != 0; }
  int countOf(const std::string& name) const;

  std::unordered_set<const ProxyGroup*> groups;
  std::unordered_map<std::string, int> nameCounts;
  MembersMap members;
  NameSet looping;
  detail::LoopFinder loops;
  NameMap<std::vector<DialerLoopIssue>> dialerLoops;
};

// The analyses live exactly as long as the context, which holds one data value: a new value
// starts without them. Lazy and unsynchronised: use on one thread (the UI loop).
class CustomProfileContext {
 public:
  explicit CustomProfileContext(CustomProfileData data);
  static std::shared_ptr<const CustomProfileContext> of(CustomProfileData data) {
    return std::make_shared<const CustomProfileContext>(std::move(data));
  }

  const CustomProfileData& data() const { return data_; }
  const DialerLinks& dialers() const { return dialers_; }
  const std::string* dialerOf(const std::string& proxy) const { return dialers_.find(proxy); }

  // Custom proxies that some stored group lists as a member.
  bool isNamedProxy(const std::string& name) const { return named_.count(name) != 0; }
  const std::vector<std::string>& namedProxies() const { return namedOrder_; }
  // A built-in target, a stored group, "GLOBAL" or a named proxy.
  bool isRuleTarget(const std::string& name) const;
  // A rule target that holds no comma; none is never one.
  bool isRuleLineTarget(const std::optional<std::string>& name) const;
  bool isProxy(const std::string& name) const { return data_.proxies.count(name) != 0; }
  // A built-in target, a stored group or a custom proxy: what a group may list. Hashed, built on
  // the first ask: a group of thousands of members is checked on every edit.
  bool isKnownMember(const std::string& name) const;

  // Whether a stored group other than the one with `groupId` uses an existing proxy provider.
  bool otherGroupUsesProvider(int64_t groupId) const;

  const detail::DialLoops& dialLoops() const;
  const StoredGroups& storedGroups() const;
  // The other groups of the one with `groupId`, numbered on the first check of an edited copy
  // and kept for the next edits of that copy.
  const EditedGroupLoops& editedGroupLoops(int64_t groupId) const;
  // The dialer choice of one proxy over all stored groups and links, the graph numbered once
  // per data value.
  DialerLoopTest dialerLoopTest(const std::string& proxy) const;
  // The verdicts on the members of an edited copy of the group with `copy.id`, brought in step
  // with `copy`: the members changed since that group's last check are looked up, no others.
  const EditedGroupMembers& editedMembers(const ProxyGroup& copy) const;

 private:
  CustomProfileData data_;
  DialerLinks dialers_;
  std::unordered_set<std::string> named_;
  std::vector<std::string> namedOrder_;
  std::vector<int64_t> groupsUsingProviders_;
  mutable std::unique_ptr<detail::DialLoops> dialLoops_;
  mutable std::unique_ptr<StoredGroups> storedGroups_;
  mutable std::unordered_map<int64_t, std::unique_ptr<EditedGroupLoops>> editedGroupLoops_;
  mutable std::shared_ptr<const EditedGroupLoops> allGroupLoops_;
  mutable std::unordered_map<int64_t, EditedGroupMembers> editedMembers_;
  mutable std::unique_ptr<std::unordered_set<std::string>> knownMembers_;
};

// The value of the custom-profile data holder: none until loaded; equal when the data is, so
// an equal rebuild keeps the published context and its analyses.
struct CustomProfileDataValue {
  std::shared_ptr<const CustomProfileContext> context;

  explicit operator bool() const { return context != nullptr; }
  const CustomProfileContext* operator->() const { return context.get(); }
  const CustomProfileContext& operator*() const { return *context; }
  bool operator==(const CustomProfileDataValue& o) const {
    if (context == o.context) return true;
    if (!context || !o.context) return false;
    return context->data() == o.context->data();
  }
};

// The data from its loaded parts: built-in targets then group names, pool names, and each
// pool proxy's dialer link by name (a later proxy of the same name wins).
CustomProfileData buildCustomProfileData(const std::vector<ProxyGroup>& groups,
                                         const std::vector<CustomProxy>& pool,
                                         const std::map<int64_t, std::string>& dialerLinks,
                                         const std::set<std::string>& proxyProviders,
                                         const std::set<std::string>& ruleProviders);

}  // namespace tw
