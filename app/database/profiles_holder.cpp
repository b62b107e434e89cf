/*
 * Keeps the profile list as an immutable shared snapshot and replaces it whole on each change. An
 * edit builds the next list, publishes it to the listeners, then queues its write on tail_, so
 * writes reach the database one after another. If a write fails while the list its edit published
 * is still current, the list before it comes back. Rows read from the database, by the watch or by
 * a reread, go through writes_.admit() before they replace the list. Callbacks that may outlive
 * the holder test a weak pointer to alive_ before they touch the list.
 */
#include "database/profiles_holder.h"

#include <QString>
#include <QUrl>

#include <algorithm>

#include "common/unique_label.h"
#include "database/database.h"
#include "database/profiles_dao.h"

namespace tw::db {

namespace {

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n\f\v");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n\f\v");
  // For " a b " b is 1 and e is 3, so three characters from index 1 remain: "a b".
  return s.substr(b, e - b + 1);
}

// The result points into the list passed in and holds only until that list is changed or
// destroyed.
const RawProfile* find(const Profiles::List& list, std::int64_t id) {
  for (const auto& p : list)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

Profiles::Profiles(Database& db, LabelRename rename)
    : db_(db),
      rename_(std::move(rename)),
      alive_(std::make_shared<bool>(true)),
      list_(std::make_shared<const List>()),
      writes_([this] { reread(); }),
      tail_(async::makeReadyFuture()) {
  // The watch starts in the body, when every member exists, because its callbacks use writes_,
  // list_ and the listeners.
  watch_ = db_.profilesDao().query().watch(
      [this](const List& rows) {
        if (writes_.admit()) publish(std::make_shared<const List>(rows));
      },
      [this](std::exception_ptr) {
        // A failed event keeps the list it last carried.
        writes_.admit();
      });
}

Profiles::~Profiles() { *alive_ = false; }

// The first id is 1, as the counter is raised before use. The listener is not called with the
// current list; value() gives that.
int Profiles::listen(std::function<void(const List&)> listener) {
  listeners_.emplace(++nextListener_, std::move(listener));
  return nextListener_;
}

void Profiles::unlisten(int id) { listeners_.erase(id); }

void Profiles::publish(Ptr next) {
  bool changed = *next != *list_;
  // The pointer is replaced even when the contents are equal, since optimisticAsync later compares
  // pointers to see whether its own list is still the current one.
  list_ = std::move(next);
  if (!changed) return;
  // Iterating over a copy lets a listener add or remove listeners while it is called. One removed
  // during the round still gets this call, one added waits for the next change.
  auto copy = listeners_;
  for (auto& [id, l] : copy) l(*list_);
}

void Profiles::reread() {
  std::weak_ptr<bool> alive = alive_;
  db_.profilesDao()
      .query()
      .get()
      .then([this, alive](const List& rows) {
        // The liveness test comes first because writes_ belongs to the holder and is gone with it.
        if (!alive.lock() || !writes_.admit()) return;
        publish(std::make_shared<const List>(rows));
      })
      .catchError([](std::exception_ptr e) { reportReread(e); });
}

// Gives the host of an http, https or ftp URL, whatever the case of its scheme, and otherwise the
// id as text: profile 7 with an empty url is "7".
std::string Profiles::defaultLabel(const RawProfile& p) {
  QUrl url(QString::fromStdString(p.url), QUrl::TolerantMode);
  QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "ftp") && !url.host().isEmpty())
    return url.host().toStdString();
  return std::to_string(p.id);
}

// A blank label counts as the default one, so put sees no rename when a blank label is filled in
// with that same text.
std::string Profiles::realLabel(const RawProfile& p) {
  std::string t = trimmed(p.label);
  return t.empty() ? defaultLabel(p) : t;
}

RawProfile Profiles::labeled(const RawProfile& profile) const {
  RawProfile out = profile;
  const List& list = *list_;
  out.label = uniqueLabelFor(profile.label, defaultLabel(profile), [&](const std::string& candidate) {
    // The profile's own entry is left out, so saving it again under its present label does not
    // count as a clash.
    return std::any_of(list.begin(), list.end(),
                       [&](const RawProfile& p) { return p.id != profile.id && p.label == candidate; });
  });
  return out;
}

// Starts the action once the write queued before it has ended, well or badly. An action must not
// wait for a write it queues here itself: that one starts after this one ends, so neither would
// finish.
async::Future<void> Profiles::serial(std::function<async::Future<void>()> action) {
  async::Promise<void> promise;
  auto result = promise.future();
  auto previous = tail_;
  // The chain goes on after a failure; the caller still sees it.
  tail_ = result.catchError([](std::exception_ptr) {});
  previous.onDone([action = std::move(action), promise](const async::Future<void>&) {
    async::Future<void> running;
    // A throw becomes a failed future. Otherwise the promise would stay unsettled and every later
    // write on the chain would wait forever.
    try {
      running = action();
    } catch (...) {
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

async::Future<void> Profiles::optimisticAsync(List next, std::function<async::Future<void>()> write) {
  Ptr previous = list_;
  Ptr published = std::make_shared<const List>(std::move(next));
  std::weak_ptr<bool> alive = alive_;
  return writes_.track([this, alive, previous, published, write = std::move(write)] {
    publish(published);
    async::Promise<void> done;
    write().onDone([this, alive, previous, published, done](const async::Future<void>& f) {
      if (f.hasError()) {
        // Restores the former list only if nothing was published since. If edit A fails after edit
        // B published its list, list_ is B's pointer and B's list stays.
        if (alive.lock() && list_ == published) publish(previous);
        done.setError(f.error());
      } else {
        done.setValue();
      }
    });
    return done.future();
  });
}

void Profiles::optimistic(List next, std::function<async::Future<void>()> write) {
  optimisticAsync(std::move(next), std::move(write)).catchError([](std::exception_ptr e) {
    reportOptimisticFailure(e);
  });
}

std::function<async::Future<void>()> Profiles::putLatest(std::vector<std::int64_t> ids, bool asTransaction,
                                                          std::function<void(sql::Connection&)> before) {
  std::weak_ptr<bool> alive = alive_;
  return [this, alive, ids = std::move(ids), asTransaction, before = std::move(before)] {
    // The list as published now, not as it was when the write was asked for: an older
    // snapshot never overwrites a later edit, and a deleted profile is not written back.
    List rows;
    if (alive.lock()) {
      // An id no longer in the list adds no row, so the body may have nothing to put.
      for (auto id : ids)
        if (const RawProfile* p = find(*list_, id)) rows.push_back(*p);
    }
    auto body = [rows, before](sql::Connection& c) {
      if (before) before(c);
      for (const auto& p : rows) ProfilesDao::put(c, p);
    };
    // In a transaction, the work of `before` and all the puts are stored together or not at all.
    return asTransaction ? db_.transaction(body) : db_.run(body);
  };
}

void Profiles::put(const RawProfile& profile) {
  RawProfile labeledProfile = labeled(profile);
  List next = *list_;
  const RawProfile* old = find(next, profile.id);
  std::optional<std::string> oldLabel;
  // The old label is copied out now, because `old` points into `next`, whose entry is overwritten
  // below.
  if (old) oldLabel = realLabel(*old);
  if (!old) {
    // A new profile goes before the first one that does not compare less than it, so ahead of its
    // equals. This relies on the list being sorted; an existing profile keeps its place.
    auto at = std::find_if(next.begin(), next.end(),
                           [&](const RawProfile& p) { return compareProfiles(p, labeledProfile) >= 0; });
    next.insert(at, labeledProfile);
  } else {
    *std::find_if(next.begin(), next.end(), [&](const RawProfile& p) { return p.id == profile.id; }) =
        labeledProfile;
  }
  std::string newLabel = realLabel(labeledProfile);
  if (labeledProfile.type != "custom" && oldLabel && *oldLabel != newLabel) {
    // Custom profiles name file and URL profiles as proxy providers by their real label.
    std::vector<std::int64_t> changed;
    // The overrides are rewritten in `next` itself, so the published list and the rows putLatest
    // takes from it later agree.
    if (rename_.inOverrides) {
      for (auto& p : next) {
        if (p.type != "custom") continue;
        RawProfile renamed = rename_.inOverrides(p, *oldLabel, newLabel);
        if (renamed != p) {
          p = renamed;
          changed.push_back(p.id);
        }
      }
    }
    changed.push_back(labeledProfile.id);
    auto inGroups = rename_.inGroups;
    auto from = *oldLabel;
    // The custom ids are read from the table inside the transaction, not from the list. The new
    // label is passed before the old one, the reverse of inOverrides.
    auto before = [inGroups, from, newLabel](sql::Connection& c) {
      if (inGroups) inGroups(c, ProfilesDao::customIds(c), newLabel, from);
    };
    optimistic(std::move(next), [this, action = putLatest(changed, true, before)] { return serial(action); });
    return;
  }
  optimistic(std::move(next), [this, action = putLatest({labeledProfile.id})] { return serial(action); });
}

// An id not in the list leaves the list equal, so no listener is called, but the database delete
// still runs.
async::Future<void> Profiles::del(std::int64_t id) {
  List next;
  for (const auto& p : *list_)
    if (p.id != id) next.push_back(p);
  return optimisticAsync(std::move(next), [this, id] {
    return serial([this, id] { return db_.deleteProfile(id).then([](int) {}); });
  });
}

// Does nothing for an unknown id or an unchanged result. Unlike put, it neither makes the label
// unique nor carries a new label over to custom profiles.
void Profiles::updateProfile(std::int64_t id, const Rewrite& update) {
  const RawProfile* found = find(*list_, id);
  if (!found) return;
  RawProfile updated = update(*found);
  if (updated == *found) return;
  List next = *list_;
  for (auto& p : next)
    if (p.id == id) p = updated;
  optimistic(std::move(next), [this, action = putLatest({id})] { return serial(action); });
}

void Profiles::reorder(const List& profiles) {
  // The argument becomes the published list, so it must hold every profile: one left out would
  // vanish from the list while its row stays.
  List next = profiles;
  std::vector<std::int64_t> ids;
  for (std::size_t i = 0; i < next.size(); ++i) {
    auto index = static_cast<std::int64_t>(i);
    // Orders 0, 2, 1 become 0, 1, 2 and just the second and third profiles are written.
    if (next[i].order == index) continue;
    next[i].order = index;
    ids.push_back(next[i].id);
  }
  optimistic(std::move(next), [this, action = putLatest(ids, true)] { return serial(action); });
}

async::Future<void> Profiles::rewriteCustom(Producer producer) {
  std::weak_ptr<bool> alive = alive_;
  return writes_.track([this, alive, producer = std::move(producer)] {
    return serial([this, alive, producer] {
      // Taken when the chain reaches this write, so it includes edits published while it was
      // waiting.
      List old = alive.lock() ? *list_ : List{};
      return db_
          .transaction([old, producer](sql::Connection& c) {
            Rewrites rewrites = producer(c);
            for (const auto& p : old) {
              auto it = rewrites.find(p.id);
              if (it == rewrites.end()) continue;
              RawProfile next = it->second(p);
              if (next != p) ProfilesDao::put(c, next);
            }
            // Profiles the list does not show yet are rewritten from their rows.
            for (const auto& [id, rewrite] : rewrites) {
              if (find(old, id)) continue;
              if (auto row = ProfilesDao::byId(c, id)) {
                RawProfile next = rewrite(*row);
                if (next != *row) ProfilesDao::put(c, next);
              }
            }
            // The rewrites are handed back to be applied to the list once the transaction is
            // through. A rewrite may thus run twice, on the worker and again below, and must give
            // the same result for the same profile.
            return rewrites;
          })
          .then([this, alive](const Rewrites& rewrites) {
            // The chain moves on after this step, so the next putLatest reads the rewritten list
            // and does not put old values back.
            if (!alive.lock()) return;
            // Applied to the list as it is now, so an edit published meanwhile stays.
            List next = *list_;
            for (auto& p : next) {
              auto it = rewrites.find(p.id);
              if (it != rewrites.end()) p = it->second(p);
            }
            publish(std::make_shared<const List>(std::move(next)));
          });
    });
  });
}

}  // namespace tw::db
