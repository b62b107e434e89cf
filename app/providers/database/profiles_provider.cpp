/*
 * Keeps the profile list the app reads, publishing edits at once and writing them to the database
 * one after another. ProfilesStream watches the table and Profiles takes over its events, except
 * while a write is in flight; a re-read after the last write catches up. Edits publish through
 * optimisticAsync, then queue their SQL with serial, whose turn comes when the write before it has
 * finished. rewriteCustom reverses this: it commits first and publishes afterwards. The sequence
 * number counts publishes, so that a failed write can tell whether its list is still the current
 * one.
 */
#include "providers/database/profiles_provider.h"

#include <algorithm>

#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/query_map.h"
#include "models/clash/references.h"

namespace tw {

namespace {

const Profile* find(const ProfileList& list, std::int64_t id) {
  for (const auto& p : list)
    if (p.id == id) return &p;
  return nullptr;
}

// The database's own order: by order (none last), then by id.
int compareProfiles(const Profile& a, const Profile& b) {
  // Only two orders that are both set and different decide here; equal orders fall through to the
  // id. Orders 0, 2 and none sort in that sequence, and two profiles without an order sort by id.
  if (a.order && b.order && *a.order != *b.order) return *a.order < *b.order ? -1 : 1;
  if (!a.order && b.order) return 1;
  if (a.order && !b.order) return -1;
  if (a.id == b.id) return 0;
  return a.id < b.id ? -1 : 1;
}

}  // namespace

const state::NotifierProvider<Profiles> profilesProvider("profilesProvider",
                                                         state::Lifetime::keepAlive);
const state::AsyncNotifierProvider<ProfilesStream> profilesStreamProvider(
    "profilesStreamProvider", state::Lifetime::autoDispose,
    [] { return std::make_shared<ProfilesStream>(); }, state::noRetry);

sql::Query<ProfileList> ProfilesStream::query(db::Database& db) {
  return db::mapQuery(db, db.profilesDao().query(), [](const std::vector<db::RawProfile>& rows) {
    return db::convertRows(rows, "profiles",
                           [](const db::RawProfile& r) { return db::toProfile(r); });
  });
}

// The tail starts completed, so the first queued write has nothing to wait for.
Profiles::Profiles()
    : writes_(std::make_shared<db::Writes>([this] { reread(); })),
      tail_(async::makeReadyFuture()) {}

ProfileList Profiles::build(state::Ref& ref) {
  db_ = ref.read(databaseProvider);
  ref.listen(profilesStreamProvider, [this](const state::AsyncValue<ProfileList>*,
                                            const state::AsyncValue<ProfileList>& next) {
    // A failed or loading event carries the last list it had.
    if (!writes_->admit()) return;
    const ProfileList* v = next.valueOrNull();
    publish(v ? *v : ProfileList{});
  });
  // Before the first result this is an empty list; the listener above then brings the real one.
  const auto& stream = ref.read(profilesStreamProvider);
  return stream.valueOrNull() ? *stream.valueOrNull() : ProfileList{};
}

std::uint64_t Profiles::publish(ProfileList next) {
  // Counted for every publish, including query results and rollbacks, so an equal number proves
  // that nothing was published in between.
  ++seq_;
  setValue(std::move(next));
  return seq_;
}

// Events refused while a write was in flight are not replayed, so the table is queried afresh.
void Profiles::reread() {
  if (!db_) return;
  std::weak_ptr<Notifier<ProfileList>> weak = shared();
  db::mapQuery(*db_, db_->profilesDao().query(),
               [](const std::vector<db::RawProfile>& rows) {
                 return db::convertRows(rows, "profiles",
                                        [](const db::RawProfile& r) { return db::toProfile(r); });
               })
      .get()
      .then([weak](const ProfileList& list) {
        auto me = std::static_pointer_cast<Profiles>(weak.lock());
        // Another write may have started while the query ran; its optimistic list must not be
        // replaced by this older result.
        if (!me || !me->mounted() || !me->writes_->admit()) return;
        me->publish(list);
      })
      .catchError([](std::exception_ptr e) { db::reportReread(e); });
}

Profile Profiles::labeled(const Profile& profile) const { return optimizeLabel(value(), profile); }

// Runs actions strictly one after another in call order. Each call makes its own result the new
// tail and starts its action when the former tail completes.
async::Future<void> Profiles::serial(std::function<async::Future<void>()> action) {
  async::Promise<void> promise;
  auto result = promise.future();
  // Taken before tail_ is replaced; otherwise the action would wait for its own result and never
  // start.
  auto previous = tail_;
  // The chain goes on after a failure; the caller still sees it.
  tail_ = result.catchError([](std::exception_ptr) {});
  previous.onDone([action = std::move(action), promise](const async::Future<void>&) {
    async::Future<void> running;
    try {
      running = action();
    } catch (...) {
      // An action that throws must still settle the promise, or each later write would wait
      // forever.
      running = async::makeFailedFuture<void>(std::current_exception());
    }
    running.onDone([promise](const async::Future<void>& f) {
      if (f.hasError()) {
        promise.setError(f.error());
      } else {
        promise.setValue();
      }
    });
  });
  return result;
}

async::Future<void> Profiles::optimisticAsync(ProfileList next,
                                              std::function<async::Future<void>()> write) {
  auto previous = std::make_shared<const ProfileList>(value());
  auto self = std::static_pointer_cast<Profiles>(shared());
  return writes_->track([self, previous, next = std::move(next),
                         write = std::move(write)]() mutable {
    const std::uint64_t mine = self->publish(std::move(next));
    return write().catchError([self, previous, mine](std::exception_ptr e) -> async::Future<void> {
      // If this edit was publish 5 and the count is still 5, the old list returns. If a later edit
      // made it 6, that list stays, because restoring the old one would discard the newer edit.
      if (self->mounted() && self->seq_ == mine) self->publish(*previous);
      // The error is passed on even after a rollback, so the caller learns that the write failed.
      return async::makeFailedFuture<void>(e);
    });
  });
}

void Profiles::optimistic(ProfileList next, std::function<async::Future<void>()> write) {
  optimisticAsync(std::move(next), std::move(write)).catchError([](std::exception_ptr e) {
    db::reportOptimisticFailure(e);
  });
}

// Builds a write that picks its rows only when it runs, which is when its turn in the chain comes.
// The SQL body then works on copies of those rows, since it runs on the worker and must not read
// the holder.
std::function<async::Future<void>()> Profiles::putLatest(
    std::vector<std::int64_t> ids, bool asTransaction,
    std::function<void(sql::Connection&)> before) {
  std::weak_ptr<Notifier<ProfileList>> weak = shared();
  db::Database* db = db_;
  return [weak, db, ids = std::move(ids), asTransaction, before = std::move(before)] {
    // The list as published now, not as it was when the write was asked for: an older
    // snapshot never overwrites a later edit, and a deleted profile is not written back.
    std::vector<db::RawProfile> rows;
    if (auto me = weak.lock(); me && me->mounted()) {
      for (auto id : ids)
        if (const Profile* p = find(me->value(), id)) rows.push_back(db::toRow(*p));
    }
    auto body = [rows, before](sql::Connection& c) {
      // Runs ahead of the puts; with asTransaction set, both succeed or fail together.
      if (before) before(c);
      for (const auto& p : rows) db::ProfilesDao::put(c, p);
    };
    return asTransaction ? db->transaction(body) : db->run(body);
  };
}

void Profiles::put(const Profile& profile) {
  Profile labeledProfile = labeled(profile);
  ProfileList next = value();
  const Profile* old = find(next, profile.id);
  std::optional<std::string> oldLabel;
  // Copied now, because old points into next and the insert or replacement below changes what it
  // refers to.
  if (old) oldLabel = old->realLabel();
  if (!old) {
    // Finds the first profile that does not sort before the new one. With orders 0 and 2 listed, a
    // new order 1 lands between them; without an order it goes behind both.
    auto at = std::find_if(next.begin(), next.end(), [&](const Profile& p) {
      return compareProfiles(p, labeledProfile) >= 0;
    });
    next.insert(at, labeledProfile);
  } else {
    *std::find_if(next.begin(), next.end(), [&](const Profile& p) { return p.id == profile.id; }) =
        labeledProfile;
  }
  const std::string newLabel = labeledProfile.realLabel();
  if (labeledProfile.type != ProfileType::custom && oldLabel && *oldLabel != newLabel) {
    // Custom profiles name file and URL profiles as proxy providers by their real label.
    const NameRenames renames{{*oldLabel, newLabel}};
    std::vector<std::int64_t> changed;
    for (auto& p : next) {
      if (p.type != ProfileType::custom) continue;
      ProfileOverrides renamed = renamedProxyProviders(p.overrides, renames);
      // Custom profiles that never mention the old label are neither changed nor written.
      if (renamed == p.overrides) continue;
      p.overrides = std::move(renamed);
      changed.push_back(p.id);
    }
    // The renamed profile is added by hand, as the loop collects custom profiles only.
    changed.push_back(labeledProfile.id);
    auto before = [from = *oldLabel, newLabel](sql::Connection& c) {
      // Proxy groups are stored apart from the profile rows, so their references are renamed in
      // the same transaction.
      db::ProxyGroupsDao::renameUse(c, db::ProfilesDao::customIds(c), newLabel, from);
    };
    optimistic(std::move(next),
               [this, action = putLatest(changed, true, before)] { return serial(action); });
    return;
  }
  optimistic(std::move(next),
             [this, action = putLatest({labeledProfile.id})] { return serial(action); });
}

async::Future<void> Profiles::del(std::int64_t id) {
  ProfileList next;
  for (const auto& p : value())
    if (p.id != id) next.push_back(p);
  db::Database* db = db_;
  // The profile leaves the list before its delete is queued, so a putLatest still waiting in the
  // chain no longer finds it and writes nothing for it.
  return optimisticAsync(std::move(next), [this, db, id] {
    return serial([db, id] { return db->deleteProfile(id).then([](int) {}); });
  });
}

void Profiles::updateProfile(std::int64_t id, const db::ProfileRewrite& update) {
  const Profile* found = find(value(), id);
  if (!found) return;
  Profile updated = update(*found);
  // An update that changes nothing ends here, without a publish or a write.
  if (updated == *found) return;
  ProfileList next = value();
  for (auto& p : next)
    if (p.id == id) p = updated;
  optimistic(std::move(next), [this, action = putLatest({id})] { return serial(action); });
}

void Profiles::reorder(const ProfileList& profiles) {
  ProfileList next = profiles;
  std::vector<std::int64_t> ids;
  for (std::size_t i = 0; i < next.size(); ++i) {
    auto index = static_cast<std::int64_t>(i);
    // An unset order never equals an index, so such a profile is numbered too. Orders 0, 2, 1
    // become 0, 1, 2 and only the last two are written.
    if (next[i].order == index) continue;
    next[i].order = index;
    ids.push_back(next[i].id);
  }
  optimistic(std::move(next), [this, action = putLatest(ids, true)] { return serial(action); });
}

async::Future<void> Profiles::rewriteCustom(db::ProfileRewriteProducer producer) {
  auto self = std::static_pointer_cast<Profiles>(shared());
  db::Database* db = db_;
  return writes_->track([self, db, producer = std::move(producer)] {
    return self->serial([self, db, producer] {
      // Read when the turn comes, so edits published while this write was queued are included.
      ProfileList old = self->mounted() ? self->value() : ProfileList{};
      return db
          ->transaction([old, producer](sql::Connection& c) {
            db::ProfileRewrites rewrites = producer(c);
            for (const auto& p : old) {
              auto it = rewrites.find(p.id);
              if (it == rewrites.end()) continue;
              // The rewrite starts from the published profile, not from its row, so an edit whose
              // own write is still queued is not lost.
              Profile next = it->second(p);
              if (next != p) db::ProfilesDao::put(c, db::toRow(next));
            }
            // Profiles the list does not show yet are rewritten from their rows.
            for (const auto& [id, rewrite] : rewrites) {
              if (find(old, id)) continue;
              if (auto row = db::ProfilesDao::byId(c, id)) {
                Profile stored = db::toProfile(*row);
                Profile next = rewrite(stored);
                if (next != stored) db::ProfilesDao::put(c, db::toRow(next));
              }
            }
            return rewrites;
          })
          .then([self](const db::ProfileRewrites& rewrites) {
            if (!self->mounted()) return;
            // Applied to the list as it is now, so an edit published meanwhile stays.
            ProfileList next = self->value();
            for (auto& p : next) {
              auto it = rewrites.find(p.id);
              if (it != rewrites.end()) p = it->second(p);
            }
            // Reached only after the transaction succeeded; on failure the list was never touched
            // and needs no rollback.
            self->publish(std::move(next));
          });
    });
  });
}

}  // namespace tw
