// The rules tables at 25,000 to 400,000 rules, each figure beside its floor:
// - write + read of one profile's rules against bare SQLite doing the same with the same schema
//   (one transaction of per-row upserts, then the ordered read);
// - the rule-list holder's memory per rule, to show it stays linear;
// - the UI-thread time of one edit (publish, write, re-read) and its round trip through the
//   database against the same edit at 1,000 rules: both stay flat as the list grows.
// Usage: bench_database_rules [count ...]
#include <malloc.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/indexing.h"
#include "database/database.h"
#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/sql/batch.h"
#include "platform/state/state.h"
#include "providers/database/rules_providers.h"

using namespace tw;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// CPU time of the calling thread: waits for the database worker do not count.
double threadMs() {
  // Both readings of an interval must come from the same thread. 2 s and 500,000 ns give 2000.5
  // ms.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the whole process (the database worker included).
double processMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Heap in use, the large blocks malloc maps on their own included.
double heapBytes() {
  // Large mapped blocks are missing from uordblks, so hblkhd is added; otherwise a big vector's
  // buffer would not show up.
  const auto m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// Needs at least one value; an even count gives the upper of the two middle ones.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Ids run from firstId to firstId + n - 1, and one rule in three is IP_CIDR (i = 0, 3, 6). The
// order key is left unset: the client's write supplies it, and the floor gets its keys separately.
std::vector<db::RawRule> makeRules(int n, std::int64_t firstId) {
  std::vector<db::RawRule> rules;
  rules.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    db::RawRule r;
    r.id = firstId + i;
    r.ruleAction = i % 3 ? "DOMAIN_SUFFIX" : "IP_CIDR";
    r.content = "host" + std::to_string(i) + ".example.com";
    r.ruleTarget = "PROXY";
    rules.push_back(std::move(r));
  }
  return rules;
}

// The profile that the rules refer to through profile_id; it is stored before them.
db::RawProfile profileRow(std::int64_t id) {
  db::RawProfile p;
  p.id = id;
  p.type = "custom";
  p.label = "bench " + std::to_string(id);
  p.extendType = "standard";
  return p;
}

template <class F>
auto await(async::VirtualScheduler& s, F future) {
  // Running until idle completes the future, so value() can be read without blocking. The auto
  // return type hands back a value rather than a reference, which for a long rule list would mean
  // a copy.
  s.runUntilIdle();
  return future.value();
}

// Bare SQLite on a file that the client created (the same schema, foreign keys on): one
// transaction that deletes the profile's rules and upserts each row, then the ordered read into
// the same row records.
struct Floor {
  sqlite3* db = nullptr;
  explicit Floor(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open failed");
    // SQLite keeps this setting per connection and normally starts with it off; without it the
    // floor would skip the foreign key checks and do less work.
    exec("PRAGMA foreign_keys = ON");
  }
  // sqlite3_close refuses to close while statements are open, which is why write() and read()
  // finalize theirs.
  ~Floor() { sqlite3_close(db); }
  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  // The caller must finalize the returned statement.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    return s;
  }
  // SQLITE_STATIC means SQLite keeps the pointer without copying, so the string must live until
  // the step is done. Pass a real optional: a plain string would turn into a temporary that is
  // gone before the step.
  static void text(sqlite3_stmt* s, int i, const std::optional<std::string>& v) {
    if (v)
      sqlite3_bind_text(s, i, v->data(), static_cast<int>(v->size()), SQLITE_STATIC);
    else
      sqlite3_bind_null(s, i);
  }
  static std::optional<std::string> text(sqlite3_stmt* s, int i) {
    // Keeps NULL apart from an empty string: the first gives nullopt, the second an empty value.
    if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
    // Copied at once, because SQLite's buffer is only good until the statement moves on. The
    // explicit length also keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                       static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
  }
  // keys[i] becomes the order of rules[i], so there must be at least as many keys as rules.
  void write(std::int64_t profileId, const std::vector<db::RawRule>& rules,
             const std::vector<std::string>& keys) {
    // Without the surrounding transaction every insert would commit on its own, and the figure
    // would mostly measure commits.
    exec("BEGIN");
    sqlite3_stmt* del = prepare("DELETE FROM rules WHERE profile_id = ?");
    sqlite3_bind_int64(del, 1, profileId);
    sqlite3_step(del);
    sqlite3_finalize(del);
    // In this bench the table is empty by now, so the rows take the insert path; the conflict
    // clause is there to make the statement an upsert.
    sqlite3_stmt* s = prepare(
        "INSERT INTO rules (id, profile_id, rule_action, content, rule_target, rule_provider, "
        "sub_rule, no_resolve, src, \"order\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT "
        "(id) DO UPDATE SET profile_id = excluded.profile_id, rule_action = "
        "excluded.rule_action, content = excluded.content, rule_target = excluded.rule_target, "
        "rule_provider = excluded.rule_provider, sub_rule = excluded.sub_rule, no_resolve = "
        "excluded.no_resolve, src = excluded.src, \"order\" = excluded.\"order\"");
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const auto& r = rules[i];
      sqlite3_bind_int64(s, 1, r.id);
      sqlite3_bind_int64(s, 2, profileId);
      // ruleAction is a plain string and is bound directly, since the helper's temporary optional
      // would not outlive the call.
      sqlite3_bind_text(s, 3, r.ruleAction.data(), static_cast<int>(r.ruleAction.size()),
                        SQLITE_STATIC);
      text(s, 4, r.content);
      text(s, 5, r.ruleTarget);
      text(s, 6, r.ruleProvider);
      text(s, 7, r.subRule);
      sqlite3_bind_int(s, 8, r.noResolve);
      sqlite3_bind_int(s, 9, r.src);
      sqlite3_bind_text(s, 10, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
      if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
      // A stepped statement must be reset before it can be bound again. Old bindings would survive
      // the reset, but the ten parameters are set anew for every rule.
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec("COMMIT");
  }
  std::vector<db::RawRule> read(std::int64_t profileId) {
    std::vector<db::RawRule> out;
    sqlite3_stmt* s = prepare(
        "SELECT id, profile_id, rule_action, content, rule_target, rule_provider, sub_rule, "
        "no_resolve, src, \"order\" FROM rules WHERE profile_id = ? ORDER BY \"order\" ASC "
        "NULLS LAST");
    sqlite3_bind_int64(s, 1, profileId);
    // Any result other than a row ends the loop; the caller compares the row count with what it
    // wrote.
    while (sqlite3_step(s) == SQLITE_ROW) {
      db::RawRule r;
      r.id = sqlite3_column_int64(s, 0);
      r.profileId = sqlite3_column_int64(s, 1);
      // Dereferenced without a check, so rule_action must not be NULL. Column numbers start at 0
      // here, while bound parameters start at 1.
      r.ruleAction = *text(s, 2);
      r.content = text(s, 3);
      r.ruleTarget = text(s, 4);
      r.ruleProvider = text(s, 5);
      r.subRule = text(s, 6);
      r.noResolve = sqlite3_column_int(s, 7) != 0;
      r.src = sqlite3_column_int(s, 8) != 0;
      r.order = text(s, 9);
      out.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    return out;
  }
};

std::filesystem::path benchFile(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / ("tw_bench_rules_" + name + ".sqlite");
  // A file left by a run that stopped early would otherwise bring its old rows into the new
  // figures.
  std::filesystem::remove(path);
  return path;
}

struct WriteRead {
  double ours = 0, batch = 0, floor = 0;           // wall ms
  double oursCpu = 0, batchCpu = 0, floorCpu = 0;  // CPU ms of the process
  bool ordered = false;
};

// The best of `rounds` runs of write + read through the client (the holders' road and the
// restore batch's road) and through bare SQLite.
WriteRead writeAndRead(int n, int rounds) {
  WriteRead out;
  auto rules = makeRules(n, 1000);
  std::vector<double> ours, batch, floor, oursCpu, batchCpu, floorCpu;
  for (int round = 0; round < rounds; ++round) {
    // A new scheduler and file per round, so no round starts with the previous one's rows or file
    // size.
    async::VirtualScheduler scheduler;
    auto path = benchFile("write");
    {
      db::Database database([p = path.string()] { return p; });
      // Stored before the clock starts, so the profile row is not part of the figure.
      await(scheduler, database.profilesDao().put(profileRow(1)));
      auto t0 = Clock::now();
      double c0 = processMs();
      await(scheduler,
            database.run([&](sql::Connection& c) { db::RulesDao::setProfileRules(c, 1, rules); }));
      // The rows are taken where they arrive, as a caller's continuation takes them (no copy).
      auto read = database.rulesDao().queryProfileRules(1).get();
      // The write above has already finished; this drains the read, and the clock stops only once
      // the rows have arrived.
      scheduler.runUntilIdle();
      ours.push_back(ms(t0, Clock::now()));
      oursCpu.push_back(processMs() - c0);
      const auto& back = read.value();
      // The row count must match and the keys must rise strictly, so two equal keys count as wrong
      // order too.
      out.ordered = back.size() == rules.size();
      for (std::size_t i = 1; out.ordered && i < back.size(); ++i)
        out.ordered = *back[i - 1].order < *back[i].order;
      // This road starts with the first road's rows still in the table, under the same ids, not
      // with an empty one.
      t0 = Clock::now();
      c0 = processMs();
      await(scheduler, database.run([&](sql::Connection& c) {
        sql::Batch b;
        db::RulesDao::setProfileRulesWithBatch(1, b, rules);
        b.run(c);
      }));
      auto again = database.rulesDao().queryProfileRules(1).get();
      scheduler.runUntilIdle();
      batch.push_back(ms(t0, Clock::now()));
      batchCpu.push_back(processMs() - c0);
      // Leaves the floor the client's schema and the profile row but no rules. Closing afterwards
      // means the bare connection does not share the file with the client's.
      await(scheduler, database.run([](sql::Connection& c) { c.exec("DELETE FROM rules"); }));
      await(scheduler, database.close());
    }
    {
      Floor bare(path.string());
      auto t0 = Clock::now();
      const double c0 = processMs();
      // Made inside the timed part on purpose: the client receives rules without order keys and
      // returns them with keys, so its figures include that work as well.
      std::vector<std::string> keys = indexing().generateNKeys(n);
      bare.write(1, rules, keys);
      auto back = bare.read(1);
      floor.push_back(ms(t0, Clock::now()));
      floorCpu.push_back(processMs() - c0);
      if (back.size() != rules.size()) out.ordered = false;
    }
    std::filesystem::remove(path);
  }
  // Interference from the machine can only add time, so the minimum is the steadiest figure. It is
  // taken per column: the wall and CPU times printed together may stem from different rounds.
  // Needs at least one round.
  auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  out.ours = best(ours);
  out.batch = best(batch);
  out.floor = best(floor);
  out.oursCpu = best(oursCpu);
  out.batchCpu = best(batchCpu);
  out.floorCpu = best(floorCpu);
  return out;
}

// The maps are keyed by the names in kEdits. ok stays true only if the load gave the expected
// number of rules and every edit changed the holder's revision.
struct Edits {
  double loadMs = 0, bytesPerRule = 0;
  std::map<std::string, double> uiMs;       // UI-thread CPU per edit, publish to re-read
  std::map<std::string, double> publishMs;  // the call itself, until the list is published
  std::map<std::string, double> writtenMs;  // wall time until written and read back
  bool ok = true;
};

// These names look up the actions in edits() and must match their keys exactly: an unknown name
// would insert an empty function, and calling it throws. The vector also fixes the order in which
// the edits run and print.
const std::vector<std::string> kEdits{"put (edit)", "put (new)", "order", "delAll (one)",
                                      "insertAfterEach"};

// Fills a file with n rules, loads them through the holder, then runs each kind of edit `rounds`
// times on that one holder. n must be at least 1, as it is a divisor and the edits index into the
// list.
Edits edits(int n, int rounds) {
  Edits out;
  async::VirtualScheduler scheduler;
  auto path = benchFile("holder");
  db::Database database([p = path.string()] { return p; });
  await(scheduler, database.profilesDao().put(profileRow(1)));
  auto rows = makeRules(n, 1000);
  await(scheduler,
        database.run([&](sql::Connection& c) { db::RulesDao::setProfileRules(c, 1, rows); }));
  // Freed before the first heap reading. Were the rows released later, their memory would be
  // subtracted from the holder's growth.
  rows = {};
  malloc_trim(0);
  {
    // The container uses the database by pointer, so it lives in an inner block and is gone before
    // the database is.
    state::Container container({databaseProvider.overrideWithValue(&database)}, scheduler);
    const double heap0 = heapBytes();
    auto t0 = Clock::now();
    // The clock covers subscribing and the drain that follows, up to the loaded list. The
    // subscription is kept for the whole block, so the holder stays watched during the edits.
    auto sub = container.listen(profileRulesProvider(1), [](const auto*, const auto&) {});
    scheduler.runUntilIdle();
    out.loadMs = ms(t0, Clock::now());
    // Growth of the heap shared out over the rules: 60,000,000 more bytes at 200,000 rules would
    // be 300 each. At 1,000 rules fixed costs weigh far more, so compare the large sizes with one
    // another.
    out.bytesPerRule = (heapBytes() - heap0) / n;
    auto& holder = container.notifier(profileRulesProvider(1));
    out.ok = holder.value().size() == static_cast<std::size_t>(n);
    // Far above the loaded ids, which start at 1000 and end at 400,999 for 400,000 rules, so a new
    // rule does not hit an existing one.
    std::int64_t nextId = 10'000'000;
    std::map<std::string, std::function<void()>> run{
        {"put (edit)",
         [&] {
           // A copy, so the published list is not touched before put(). The target flips between
           // PROXY and DIRECT from round to round, which makes every put a real change.
           Rule r = holder.value()[static_cast<std::size_t>(n / 2)];
           r.ruleTarget = *r.ruleTarget == "DIRECT" ? "PROXY" : "DIRECT";
           holder.put(r);
         }},
        {"put (new)",
         [&] {
           Rule r;
           r.id = nextId++;
           r.content = "new.example.com";
           holder.put(r);
         }},
        {"order",
         [&] { holder.order(static_cast<std::size_t>(n / 2), static_cast<std::size_t>(n / 3)); }},
        {"delAll (one)",
         [&] { holder.delAll({holder.value()[static_cast<std::size_t>(n / 4)].id}); }},
        {"insertAfterEach", [&] {
           // The rule to insert after is looked up again each round, so its id is one that the
           // list holds at that moment.
           Rule r;
           r.id = nextId++;
           r.content = "after.example.com";
           holder.insertAfterEach({{holder.value()[static_cast<std::size_t>(n / 5)].id, r}});
         }}};
    // The edits build on one another: every kind starts from the list the earlier ones left, which
    // differs from n by a few rows at most.
    for (const auto& name : kEdits) {
      std::vector<double> ui, publish, written;
      for (int round = 0; round < rounds; ++round) {
        // Compared after the drain, to catch an edit that did nothing and would therefore look
        // fast.
        const auto revision = holder.revision();
        auto w0 = Clock::now();
        const double c0 = threadMs();
        // c1 is read when the call returns and c2 after the drain, so publish is contained in ui.
        // Both are CPU time of this thread; written is wall time and includes waiting for the
        // database worker.
        run[name]();
        const double c1 = threadMs();
        scheduler.runUntilIdle();
        const double c2 = threadMs();
        written.push_back(ms(w0, Clock::now()));
        publish.push_back(c1 - c0);
        ui.push_back(c2 - c0);
        out.ok = out.ok && holder.revision() != revision;
      }
      out.uiMs[name] = median(ui);
      out.publishMs[name] = median(publish);
      out.writtenMs[name] = median(written);
    }
  }
  std::filesystem::remove(path);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  // With no arguments the four standard sizes are measured.
  if (sizes.empty()) sizes = {25000, 100000, 200000, 400000};
  // Gathers the correctness checks and decides the exit code. A slow figure never fails the run;
  // the targets are only printed.
  bool ok = true;

  std::printf(
      "Write + read of one profile's rules (best of 5), against bare SQLite with the same schema "
      "(target: ours/floor <= 1.00):\n");
  std::printf("%8s | %10s %10s %10s %7s %7s | %10s %10s %10s %7s %7s\n", "rules", "ours ms",
              "batch ms", "floor ms", "ours/f", "batch/f", "ours CPU", "batch CPU", "floor CPU",
              "ours/f", "batch/f");
  for (int n : sizes) {
    // The 5 has to agree with "best of 5" in the heading above.
    auto w = writeAndRead(n, 5);
    ok = ok && w.ordered;
    std::printf("%8d | %10.1f %10.1f %10.1f %7.2f %7.2f | %10.1f %10.1f %10.1f %7.2f %7.2f%s\n", n,
                w.ours, w.batch, w.floor, w.ours / w.floor, w.batch / w.floor, w.oursCpu,
                w.batchCpu, w.floorCpu, w.oursCpu / w.floorCpu, w.batchCpu / w.floorCpu,
                w.ordered ? "" : "  WRONG ORDER");
  }

  std::printf("\nRule-list holder: load and memory\n");
  std::printf("%8s %12s %14s\n", "rules", "load ms", "heap B/rule");
  std::map<int, Edits> measured;
  const int kFloor = 1000;
  // The reference for every ratio in the last table.
  measured[kFloor] = edits(kFloor, 7);
  // Keyed by size, so a size given twice keeps its later result, and the load table prints in
  // ascending order. Passing 1000 replaces the reference itself, and its ratios become 1.00.
  for (int n : sizes) measured[n] = edits(n, 5);
  for (const auto& [n, e] : measured) {
    ok = ok && e.ok;
    std::printf("%8d %12.1f %14.0f%s\n", n, e.loadMs, e.bytesPerRule, e.ok ? "" : "  WRONG");
  }

  std::printf(
      "\nOne edit, UI-thread CPU from the call to the re-read (median), against the same edit at "
      "%d rules (target: under 2 ms at 200,000):\n",
      kFloor);
  std::printf("%-16s %8s %10s %10s %8s %12s %12s %10s %8s\n", "edit", "rules", "UI ms", "floor ms",
              "ratio", "publish ms", "written ms", "floor ms", "ratio");
  // Taken once the map is complete; the lookups below find existing sizes and add nothing.
  const Edits& floor = measured[kFloor];
  for (const auto& name : kEdits) {
    // A ratio near 1 means that the edit does not get dearer as the list grows: 0.30 ms at 200,000
    // rules against 0.25 ms at 1,000 prints 1.20.
    for (int n : sizes) {
      const Edits& e = measured[n];
      std::printf("%-16s %8d %10.3f %10.3f %8.2f %12.3f %12.1f %10.1f %8.2f\n", name.c_str(), n,
                  e.uiMs.at(name), floor.uiMs.at(name), e.uiMs.at(name) / floor.uiMs.at(name),
                  e.publishMs.at(name), e.writtenMs.at(name), floor.writtenMs.at(name),
                  e.writtenMs.at(name) / floor.writtenMs.at(name));
    }
  }
  std::printf("\ncheck: %s\n", ok ? "ok" : "WRONG");
  return ok ? 0 : 1;
}
