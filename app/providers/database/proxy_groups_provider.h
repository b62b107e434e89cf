// ProxyGroups: one custom profile's proxy groups; a renamed group is carried through the whole
// profile.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "models/clash/proxy_group.h"
#include "platform/state/family.h"
#include "providers/database/optimistic_notifier.h"
#include "providers/database/watched_query.h"

namespace tw {

using ProxyGroupList = std::vector<ProxyGroup>;

// A stored group that cannot be decoded fails the watched query, and that failure is published.
class ProxyGroups : public OptimisticNotifier<ProxyGroupList> {
 public:
  explicit ProxyGroups(std::int64_t profileId) : profileId_(profileId) {}
  async::Future<ProxyGroupList> build(state::Ref& ref) override;
  std::int64_t profileId() const { return profileId_; }

  // Inserts (keyed after the last) or replaces one group; false, with nothing published or
  // written, when another group of the profile has that name. A new name reaches the other
  // groups at once and, in one transaction on the profiles' chain, the profile's rules,
  // dialers, DNS/NTP overrides and selections. A non-empty icon is recorded as recent.
  bool put(const ProxyGroup& group);
  // Replaces the profile's groups, keyed "a0", "a1", ...; one batch.
  void setAll(const ProxyGroupList& groups);
  // Nothing that names a deleted group changes.
  void delAll(const std::set<std::int64_t>& ids);
  // Moves one group; only it gets a new key. Throws std::out_of_range for a bad index.
  void order(std::size_t from, std::size_t to);
  // Inserts each new group right after its anchor; one transaction.
  void insertAfterEach(const std::map<std::int64_t, ProxyGroup>& anchored);

 private:
  std::int64_t profileId_;
};

class ProfileGroupsCount : public WatchedQuery<std::int64_t> {
 public:
  explicit ProfileGroupsCount(std::int64_t profileId) : profileId_(profileId) {}

 protected:
  sql::Query<std::int64_t> query(db::Database& db) override;

 private:
  std::int64_t profileId_;
};

// Every group name of every profile.
class CustomGroupNames : public WatchedQuery<std::set<std::string>> {
 protected:
  sql::Query<std::set<std::string>> query(db::Database& db) override;
};

// All released when unwatched.
extern const state::Family<std::int64_t, state::AsyncNotifierProvider<ProxyGroups>>
    proxyGroupsProvider;
extern const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileGroupsCount>>
    profileGroupsCountProvider;
extern const state::AsyncNotifierProvider<CustomGroupNames> customGroupNamesProvider;

}  // namespace tw
