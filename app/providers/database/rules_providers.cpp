/*
 * Computes each edit's next list from the shown value and gives it to optimistic() with a closure
 * that writes on the database worker. Rule edits that touch single rows pass the ids they write or
 * remove to RuleMirrors::writeAndPatch, so the re-read that follows can use the patched mirror.
 * build() must have run before an edit, because it sets the mirrors those closures capture. New
 * and moved rules get keys between their neighbours' keys, which leaves the other rows untouched.
 */
#include "providers/database/rules_providers.h"

#include <algorithm>
#include <stdexcept>

#include "base/indexing.h"
#include "database/query_map.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "platform/sql/transaction.h"
#include "providers/database/rule_mirror.h"

namespace tw {

namespace {

// The key of rule i of the list; none outside it or for a missing or empty key.
std::optional<std::string> keyAt(const RuleRecords& rules, std::size_t i) {
  // Callers may ask one past the last rule, or for rule 0 of an empty list; the missing key then
  // serves as an open bound. An empty key counts as missing and so is not passed to the key
  // generator.
  if (i >= rules.size()) return std::nullopt;
  const auto& k = rules[i].order;
  if (!k || k->empty()) return std::nullopt;
  return k;
}

// The holder's rules read through its mirror: rows become records on the worker, and after the
// holder's own edits only the rows they wrote are read again.
sql::Query<RuleRecords> records(db::Database& db, std::shared_ptr<RuleMirror> mirror) {
  // The query shares ownership of the mirror, which the registry itself holds only weakly.
  return sql::Query<RuleRecords>(db.executor(), {"rules"},
                                 [mirror](sql::Connection& c) { return mirror->read(c); });
}

void persist(sql::Connection& c, const Rule& rule, std::optional<std::int64_t> under) {
  db::RulesDao::putRule(c, db::toRow(rule), under);
}

// Stores the rules in one transaction and brings the mirrors up to date from what it wrote.
async::Future<void> persistAll(db::Database& db, std::shared_ptr<RuleMirrors> mirrors,
                               std::vector<Rule> rules, std::optional<std::int64_t> under) {
  return db.run([mirrors, rules = std::move(rules), under](sql::Connection& c) {
    std::vector<std::int64_t> ids;
    ids.reserve(rules.size());
    for (const auto& r : rules) ids.push_back(r.id);
    // The transaction sits inside the write callable, so it is committed before the rows are read
    // back and the new stamp is taken. If one rule fails, none is stored and the exception skips
    // the patching.
    mirrors->writeAndPatch(
        c,
        [&] {
          sql::inTransaction(c, [&] {
            for (const auto& r : rules) persist(c, r, under);
          });
        },
        ids);
  });
}

}  // namespace

const state::AsyncNotifierProvider<GlobalRules> globalRulesProvider(
    "globalRulesProvider", state::Lifetime::autoDispose,
    [] { return std::make_shared<GlobalRules>(); }, state::noRetry);
const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileRules>> profileRulesProvider =
    state::asyncNotifierFamily<ProfileRules, std::int64_t>(
        "profileRulesProvider", state::Lifetime::autoDispose, state::noRetry);
const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileDisabledRuleIds>>
    profileDisabledRuleIdsProvider =
        state::asyncNotifierFamily<ProfileDisabledRuleIds, std::int64_t>(
            "profileDisabledRuleIdsProvider", state::Lifetime::autoDispose, state::noRetry);

void RuleList::put(Rule rule) {
  const RuleRecords current = value();
  // A rule that brings its own key keeps it, whether it is new or a replacement.
  if (!rule.order || rule.order->empty())
    rule.order = indexing().generateKeyBetween(std::nullopt, keyAt(current, 0));
  const std::size_t at = current.indexOfId(rule.id);
  // An index at or past the size means the id is not listed.
  RuleRecords next = at < current.size() ? current.replaced(at, rule) : current.inserted(0, rule);
  db::Database* db = &database();
  optimistic(std::move(next), [db, mirrors = mirrors_, rule, under = storeUnder_] {
    return db->run([mirrors, rule, under](sql::Connection& c) {
      // The inner lambda may capture by reference because writeAndPatch calls it before returning;
      // the outer ones run later and hold copies.
      mirrors->writeAndPatch(c, [&] { persist(c, rule, under); }, {rule.id});
    });
  });
}

void RuleList::putAll(const RuleRecords& rules) {
  if (rules.empty()) return;
  const RuleRecords current = value();
  // All the keys lie before the first listed one and rise with i, so the batch keeps its own
  // order. Two rules P and Q put before a list starting at a0 end up as P, Q, a0. Keys they came
  // with are replaced.
  auto keys = indexing().generateNKeysBetween(std::nullopt, keyAt(current, 0),
                                              static_cast<int>(rules.size()));
  std::vector<Rule> keyed(rules.begin(), rules.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  // Built while keyed is still whole; the closure below moves it away.
  RuleRecords next = current.prepended(keyed);
  db::Database* db = &database();
  optimistic(std::move(next),
             [db, mirrors = mirrors_, keyed = std::move(keyed), under = storeUnder_] {
               return persistAll(*db, mirrors, keyed, under);
             });
}

void RuleList::delAll(const std::set<std::int64_t>& ids) {
  const RuleRecords current = value();
  RuleRecords next = current.erasedAll(current.indicesOfIds({ids.begin(), ids.end()}));
  db::Database* db = &database();
  optimistic(std::move(next), [db, mirrors = mirrors_, ids] {
    return db->run([mirrors, ids](sql::Connection& c) {
      // The ids go in as removed, not written, since there are no rows left to read back.
      mirrors->writeAndPatch(c, [&] { db::RulesDao::delRules(c, ids); }, {},
                             {ids.begin(), ids.end()});
    });
  });
}

void RuleList::order(std::size_t oldIndex, std::size_t newIndex) {
  const RuleRecords current = value();
  // newIndex is the final position, so the list's size is not a valid target even though an insert
  // could take it.
  if (oldIndex >= current.size() || newIndex >= current.size())
    throw std::out_of_range("RangeError: index out of range");
  Rule moved = current[oldIndex];
  // Working on the shortened list lets one formula serve moves in both directions. With A, B, C
  // keyed a0, a1, a2, moving A to 2 leaves B, C and gives a key after a2; moving C to 1 leaves A,
  // B and gives a key between a0 and a1.
  const RuleRecords without = current.erased(oldIndex);
  // In the moved list the neighbours are the rules around newIndex of the shortened one.
  auto key = indexing().generateKeyBetween(
      newIndex == 0 ? std::nullopt : keyAt(without, newIndex - 1), keyAt(without, newIndex));
  moved.order = key;
  // Copied out because the rule itself is moved into the new list below.
  const std::int64_t id = moved.id;
  db::Database* db = &database();
  optimistic(without.inserted(newIndex, std::move(moved)), [db, mirrors = mirrors_, key, id] {
    return db->run([mirrors, key, id](sql::Connection& c) {
      // Only the key is stored, but the id counts as written, so the mirrors read the row again
      // and move it to its new place.
      mirrors->writeAndPatch(c, [&] { db::RulesDao::order(c, key, id); }, {id});
    });
  });
}

void RuleList::insertAfterEach(const std::map<std::int64_t, Rule>& anchored) {
  const RuleRecords current = value();
  std::vector<std::int64_t> anchorIds;
  for (const auto& entry : anchored) anchorIds.push_back(entry.first);
  const std::vector<std::size_t> anchors = current.indicesOfIds(anchorIds);
  // Anchors that are not listed are skipped; with none left, nothing is published or written.
  if (anchors.empty()) return;
  std::vector<Rule> inserted;
  inserted.reserve(anchors.size());
  for (std::size_t i : anchors) {
    Rule added = anchored.at(current[i].id);
    // The bounds are the anchor and its follower in the unchanged list, so neighbouring anchors do
    // not share a gap: anchors 0 and 1 of a0, a1, a2 give keys between a0 and a1 and between a1
    // and a2.
    added.order = indexing().generateKeyBetween(keyAt(current, i), keyAt(current, i + 1));
    inserted.push_back(std::move(added));
  }
  RuleRecords next = current;
  // Goes from the last anchor to the first, so earlier positions stay valid; this needs the
  // anchors in ascending order. With A, B, C and anchors 0 and 2, inserting at 3 and then at 1
  // gives A, X, B, C, Y. The other way round, Y would land before C.
  for (std::size_t k = anchors.size(); k-- > 0;) next = next.inserted(anchors[k] + 1, inserted[k]);
  db::Database* db = &database();
  optimistic(std::move(next),
             [db, mirrors = mirrors_, inserted = std::move(inserted), under = storeUnder_] {
               return persistAll(*db, mirrors, inserted, under);
             });
}

async::Future<RuleRecords> GlobalRules::build(state::Ref& ref) {
  mirrors_ = ref.read(ruleMirrorsProvider);
  // No owner matches the rules that carry no profile id, which are the global ones.
  auto mirror = mirrors_->make(std::nullopt, published());
  return settled(ref, [mirror](db::Database& db) { return records(db, mirror); });
}

async::Future<RuleRecords> ProfileRules::build(state::Ref& ref) {
  mirrors_ = ref.read(ruleMirrorsProvider);
  auto mirror = mirrors_->make(profileId_, published());
  return settled(ref, [mirror](db::Database& db) { return records(db, mirror); });
}

void ProfileRules::setAll(const RuleRecords& rules) {
  auto keys = indexing().generateNKeys(static_cast<int>(rules.size()));
  std::vector<Rule> keyed(rules.begin(), rules.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  std::vector<db::RawRule> rows;
  rows.reserve(rules.size());
  for (const auto& r : rules) rows.push_back(db::toRow(r));
  db::Database* db = &database();
  // This write does not patch the mirrors. Once it changes the database their stamps no longer
  // match, so their next read is a full one.
  optimistic(std::move(keyed), [db, rows = std::move(rows), pid = profileId_] {
    return db->run(
        [rows, pid](sql::Connection& c) { db::RulesDao::setProfileRules(c, pid, rows); });
  });
}

async::Future<std::vector<std::int64_t>> ProfileDisabledRuleIds::build(state::Ref& ref) {
  // A local copy, so the query closure does not depend on this notifier.
  const std::int64_t id = profileId_;
  return settled(ref, [id](db::Database& db) { return db.rulesDao().queryDisabledRuleIds(id); });
}

void ProfileDisabledRuleIds::put(std::int64_t ruleId) {
  auto next = value();
  if (std::find(next.begin(), next.end(), ruleId) == next.end()) next.insert(next.begin(), ruleId);
  db::Database* db = &database();
  optimistic(std::move(next),
             [db, pid = profileId_, ruleId] { return db->rulesDao().putDisabled(pid, ruleId); });
}

void ProfileDisabledRuleIds::del(std::int64_t ruleId) {
  auto next = value();
  // An id that is not listed leaves the list as it was, and the delete is still sent.
  next.erase(std::remove(next.begin(), next.end(), ruleId), next.end());
  db::Database* db = &database();
  optimistic(std::move(next), [db, pid = profileId_, ruleId] {
    // The delete yields an int, which is dropped because the write must be a Future<void>.
    return db->rulesDao().delDisabled(pid, ruleId).then([](int) {});
  });
}

}  // namespace tw
