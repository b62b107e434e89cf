/*
 * Keeps each holder's rules valid by a change stamp: read() returns the kept list while connection
 * and stamp still match and otherwise reads all the owner's rows. writeAndPatch() notes which
 * mirrors are current, runs the write, then patches those mirrors and moves their stamps on. The
 * registry holds mirrors weakly, so they live only as long as their users. One mutex guards the
 * registry, and one in each mirror guards its rules, connection and stamp.
 */
#include "providers/database/rule_mirror.h"

#include <algorithm>
#include <exception>

#include "database/query_map.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "platform/sql/connection.h"

namespace tw {

namespace {

// The table's order: by key in plain character order, keyless last, equal keys by id.
bool sortsBefore(const Rule& a, const Rule& b) {
  // Example order, as key and id: (a0, 5), (a0, 7), (a1, 1), (none, 2). Patching places rows by
  // this order, so it must agree with what a full read returns.
  if (a.order.has_value() != b.order.has_value()) return a.order.has_value();
  if (a.order && *a.order != *b.order) return *a.order < *b.order;
  return a.id < b.id;
}

std::vector<Rule> toRules(db::RulesDao::Rules rows) {
  return db::convertRows(std::move(rows), "rules",
                         [](db::RawRule&& r) { return db::toRule(std::move(r)); });
}

}  // namespace

const state::Provider<std::shared_ptr<RuleMirrors>> ruleMirrorsProvider(
    "ruleMirrorsProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<RuleMirrors>(); });

std::shared_ptr<RuleMirror> RuleMirrors::make(
    std::optional<std::int64_t> owner,
    std::shared_ptr<const Published<SharedList<Rule>>> published) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<RuleMirror> m(new RuleMirror(owner, std::move(published)));
  std::lock_guard lock(mutex_);
  std::erase_if(mirrors_, [](const std::weak_ptr<RuleMirror>& w) { return w.expired(); });
  mirrors_.push_back(m);
  return m;
}

std::vector<std::shared_ptr<RuleMirror>> RuleMirrors::live() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<RuleMirror>> out;
  // Collects the living mirrors and drops the expired ones in one pass; the strong pointers keep
  // them alive while the caller works.
  std::erase_if(mirrors_, [&out](const std::weak_ptr<RuleMirror>& w) {
    auto m = w.lock();
    if (!m) return true;
    out.push_back(std::move(m));
    return false;
  });
  return out;
}

SharedList<Rule> RuleMirror::read(sql::Connection& c) {
  // Taken before the rows are read, so a change slipping in between leaves an old stamp and forces
  // another full read.
  const db::ChangeStamp now = db::changeStamp(c);
  const SharedList<Rule> shown = published_->get();
  std::lock_guard lock(mutex_);
  if (!rules_ || connection_ != &c || !(stamp_ == now)) {
    // Emptied first: if the read throws, the next call reads again.
    rules_.reset();
    auto fresh = SharedList<Rule>::sharing(toRules(db::RulesDao::ownedBy(c, owner_)), shown);
    rules_ = std::move(fresh);
    connection_ = &c;
    stamp_ = now;
  }
  // The same rules as the holder shows: hand its own list back (one identity test for it), and
  // keep its chunks, so later comparisons skip them.
  if (!rules_->same(shown) && *rules_ == shown) rules_ = shown;
  return *rules_;
}

void RuleMirrors::writeAndPatch(sql::Connection& c, const std::function<void()>& write,
                                const std::vector<std::int64_t>& written,
                                const std::vector<std::int64_t>& removed) {
  const db::ChangeStamp before = db::changeStamp(c);
  std::vector<std::shared_ptr<RuleMirror>> current;
  for (auto& m : live()) {
    std::lock_guard lock(m->mutex_);
    if (m->rules_ && m->connection_ == &c && m->stamp_ == before) current.push_back(m);
  }
  write();
  // The mirrors keep their old stamp, so after a change the next read is a full one.
  if (current.empty() || written.size() + removed.size() > kMaxPatchedRows) return;
  std::vector<Rule> rows;
  try {
    rows = toRules(db::RulesDao::rulesWithIds(c, written));
  } catch (...) {
    // An unreadable row fails the holder's next full read, as it would have without a mirror.
    return;
  }
  // Written ids are taken out too, since their key or owner may have changed; they go back in
  // below.
  std::vector<std::int64_t> gone(written);
  gone.insert(gone.end(), removed.begin(), removed.end());
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  std::sort(rows.begin(), rows.end(), sortsBefore);
  const db::ChangeStamp after = db::changeStamp(c);
  for (auto& m : current) {
    std::lock_guard lock(m->mutex_);
    // The lock was released during the write, so the mirror's state is checked again.
    if (!m->rules_ || !(m->stamp_ == before)) continue;
    SharedList<Rule> list = m->rules_->erasedAll(m->rules_->indicesOfIds(gone));
    for (const Rule& row : rows) {
      if (!m->owns(row)) continue;
      const std::size_t at =
          list.partitionPoint([&row](const Rule& r) { return sortsBefore(r, row); });
      list = list.inserted(at, row);
    }
    m->rules_ = std::move(list);
    m->stamp_ = after;
  }
}

}  // namespace tw
