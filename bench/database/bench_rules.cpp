// Writes 200,000 rules for one profile in one batch and reads them back ordered.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "database/database.h"
#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/sql/batch.h"

using namespace tw;
using Clock = std::chrono::steady_clock;

namespace {
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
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
  auto write = database.run([&rules](sql::Connection& c) {
    sql::Batch batch;
    db::RulesDao::setProfileRulesWithBatch(1, batch, rules);
    batch.run(c);
  });
  scheduler.runUntilIdle();
  write.value();
  auto t2 = Clock::now();
  auto read = database.rulesDao().queryProfileRules(1).get();
  scheduler.runUntilIdle();
  auto back = read.value();
  auto t3 = Clock::now();

  bool ordered = back.size() == static_cast<std::size_t>(kRules);
  for (std::size_t i = 1; ordered && i < back.size(); ++i) ordered = *back[i - 1].order < *back[i].order;
  std::printf("rules: %d\n", kRules);
  std::printf("build rows:        %8.1f ms\n", ms(t0, t1));
  std::printf("write (one batch): %8.1f ms\n", ms(t1, t2));
  std::printf("read back ordered: %8.1f ms\n", ms(t2, t3));
  std::printf("write + read:      %8.1f ms\n", ms(t1, t3));
  std::printf("order check:       %s\n", ordered ? "ok" : "WRONG");
  std::filesystem::remove(path);
  return ordered ? 0 : 1;
}
