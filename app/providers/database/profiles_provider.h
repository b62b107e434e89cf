// Profiles: the one holder of the profile library; its writes run one after another on a chain.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/profile_rewrite.h"
#include "database/writes.h"
#include "models/app/profile.h"
#include "platform/async/future.h"
#include "platform/state/async_notifier.h"
#include "platform/state/notifier.h"
#include "providers/database/watched_query.h"

namespace tw {

using ProfileList = std::vector<Profile>;

// The watched profiles query (by order, none last, then id); only Profiles listens to it.
class ProfilesStream : public WatchedQuery<ProfileList> {
 protected:
  sql::Query<ProfileList> query(db::Database& db) override;
};

// Every operation publishes at once and writes afterwards, in call order; a failed write puts
// the previous list back unless a later change replaced it.
class Profiles : public state::Notifier<ProfileList> {
 public:
  Profiles();
  ProfileList build(state::Ref& ref) override;

  // The profile with its label made unique among the others (trimmed, at most 64 units,
  // the default label when blank, "(n)" when taken). Nothing is published.
  Profile labeled(const Profile& profile) const;
  // Adds or replaces; a file or URL profile's new label is carried into the custom profiles
  // that use it as a proxy provider (options and group `use` lists), in one transaction.
  void put(const Profile& profile);
  // The failure goes to the caller, not to the user.
  async::Future<void> del(std::int64_t id);
  // Stores update(profile) when it differs; no label check, no move in the list.
  void updateProfile(std::int64_t id, const db::ProfileRewrite& update);
  // Every profile's order becomes its index; only changed ones are written.
  void reorder(const ProfileList& profiles);
  // Runs producer and the rewrites it yields in one transaction on the chain; profiles the
  // list does not show yet are rewritten from their rows. A failure rolls all of it back.
  async::Future<void> rewriteCustom(db::ProfileRewriteProducer producer);

  const db::Writes& writes() const { return *writes_; }

 private:
  std::uint64_t publish(ProfileList next);
  async::Future<void> serial(std::function<async::Future<void>()> action);
  async::Future<void> optimisticAsync(ProfileList next, std::function<async::Future<void>()> write);
  void optimistic(ProfileList next, std::function<async::Future<void>()> write);
  std::function<async::Future<void>()> putLatest(std::vector<std::int64_t> ids,
                                                 bool asTransaction = false,
                                                 std::function<void(sql::Connection&)> before = {});
  void reread();

  std::shared_ptr<db::Writes> writes_;
  db::Database* db_ = nullptr;
  std::optional<ProfileList> lastCarried_;
  async::Future<void> tail_;
  std::uint64_t seq_ = 0;
};

// Kept for the container's life.
extern const state::NotifierProvider<Profiles> profilesProvider;
// Released when nobody listens.
extern const state::AsyncNotifierProvider<ProfilesStream> profilesStreamProvider;

}  // namespace tw
