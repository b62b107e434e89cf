// Writes 200,000 rules for one profile in one batch and reads them back ordered, then loads
// them through the rule-list holder and edits one rule (the part that runs on the UI thread).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>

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
}  // namespace

int main() {
  constexpr int kRules = 200000;
  async::VirtualScheduler scheduler;
  auto path = std::filesystem::temp_directory_path() / "tw_bench_rules.sqlite";
  std::filesystem::remove(path);
  db::Database database([p = path.string()] { return p; });

  db::RawProfile profile;
  profile.id = 1;
  profile.type = "custom";
  profile.label = "bench";
  profile.extendType = "standard";
  if (const char* cache = std::getenv("TW_BENCH_CACHE_KIB")) {
    auto set = database.run(
        [n = std::string(cache)](sql::Connection& c) { c.exec("PRAGMA cache_size = -" + n); });
    scheduler.runUntilIdle();
    set.value();
  }
  auto put = database.profilesDao().put(profile);
  scheduler.runUntilIdle();
  put.value();

  auto t0 = Clock::now();
  std::vector<db::RawRule> rules;
  rules.reserve(kRules);
  for (int i = 0; i < kRules; ++i) {
    db::RawRule r;
    r.id = 1000 + i;
    r.ruleAction = i % 3 ? "DOMAIN_SUFFIX" : "IP_CIDR";
    r.content = "host" + std::to_string(i) + ".example.com";
    r.ruleTarget = "PROXY";
    rules.push_back(std::move(r));
  }
  auto t1 = Clock::now();
  double batchBuilt = 0;
  auto write = database.run([&rules, &batchBuilt](sql::Connection& c) {
    auto b0 = Clock::now();
    sql::Batch batch;
    db::RulesDao::setProfileRulesWithBatch(1, batch, rules);
    batchBuilt = ms(b0, Clock::now());
    batch.run(c);
  });
  scheduler.runUntilIdle();
  write.value();
  auto t2 = Clock::now();
  // As many rules for a second, empty profile, bound straight from the list in one
  // transaction (the holder's road).
  std::vector<db::RawRule> others = rules;
  for (auto& r : others) r.id += kRules;
  auto t2a = Clock::now();
  auto direct = database.run([&others](sql::Connection& c) {
    db::RawProfile second;
    second.id = 2;
    second.type = "custom";
    second.label = "bench 2";
    second.extendType = "standard";
    db::ProfilesDao::put(c, second);
    db::RulesDao::setProfileRules(c, 2, others);
  });
  scheduler.runUntilIdle();
  direct.value();
  auto t2b = Clock::now();
  auto read = database.rulesDao().queryProfileRules(1).get();
  scheduler.runUntilIdle();
  auto back = read.value();
  auto t3 = Clock::now();
  const double batchMs = ms(t1, t2), directMs = ms(t2a, t2b), readMs = ms(t2b, t3);

  bool ordered = back.size() == static_cast<std::size_t>(kRules);
  for (std::size_t i = 1; ordered && i < back.size(); ++i)
    ordered = *back[i - 1].order < *back[i].order;

  // The holder: rows become records on the worker; the UI thread only publishes.
  double holderLoad = 0, editPublish = 0, editWritten = 0;
  std::size_t held = 0;
  {
    state::Container container({databaseProvider.overrideWithValue(&database)}, scheduler);
    auto t4 = Clock::now();
    auto sub = container.listen(profileRulesProvider(1), [](const auto*, const auto&) {});
    scheduler.runUntilIdle();
    auto t5 = Clock::now();
    auto& holder = container.notifier(profileRulesProvider(1));
    held = holder.value().size();
    Rule edited = holder.value()[kRules / 2];
    edited.ruleTarget = "DIRECT";
    auto t6 = Clock::now();
    holder.put(edited);
    auto t7 = Clock::now();
    scheduler.runUntilIdle();
    auto t8 = Clock::now();
    holderLoad = ms(t4, t5);
    editPublish = ms(t6, t7);
    editWritten = ms(t6, t8);
  }
  ordered = ordered && held == static_cast<std::size_t>(kRules);
  std::printf("rules: %d\n", kRules);
  std::printf("build rows:        %8.1f ms\n", ms(t0, t1));
  std::printf("write (one batch): %8.1f ms (of which building the batch %.1f ms)\n", batchMs,
              batchBuilt);
  std::printf("write (direct):    %8.1f ms\n", directMs);
  std::printf("read back ordered: %8.1f ms\n", readMs);
  std::printf("write + read:      %8.1f ms (batch), %.1f ms (direct)\n", batchMs + readMs,
              directMs + readMs);
  std::printf("holder load:       %8.1f ms\n", holderLoad);
  std::printf("edit, UI thread:   %8.1f ms\n", editPublish);
  std::printf("edit, written:     %8.1f ms (with the re-read of all rules)\n", editWritten);
  std::printf("order check:       %s\n", ordered ? "ok" : "WRONG");
  std::filesystem::remove(path);
  return ordered ? 0 : 1;
}
