// Common and store actions: traffic reads, mode and toggle, debounced saves and clearing all data.
#include <fstream>

#include "action_fixture.h"
#include "actions/common_action.h"
#include "actions/store_action.h"
#include "actions/system_action.h"
#include "providers/app/list_holders.h"
#include "database/clash_providers_dao.h"
#include "database/database.h"
#include "database/profiles_dao.h"
#include "database/scripts_dao.h"
#include "actions/stored_ids_ports.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Keeps each configuration handed to the save port, so a test can count the writes and look at
// their content. The port is replaced in the constructor, before a container exists.
struct CommonStoreTest : ActionTest {
  std::vector<Config> saved;
  CommonStoreTest() {
    ports->desktop.saveConfig = [this](const Config& config) {
      saved.push_back(config);
      return async::makeReadyFuture();
    };
  }
  // Makes a one-byte file under home along with its parent directories. The clean-up tests look
  // only at whether a file exists, so the content does not matter.
  void touch(const std::filesystem::path& relative) {
    std::filesystem::create_directories((home / relative).parent_path());
    std::ofstream(home / relative) << "x";
  }
};

TEST_F(CommonStoreTest, AFailedCurrentReadStillStoresTheTotal) {
  // Only the current read fails; the fake's total read has no failure switch and still answers.
  fake->trafficFailure = std::make_exception_ptr(core::CoreMethodException("boom", "no traffic"));
  auto done = action(commonActionProvider).updateTraffic();
  scheduler.runUntilIdle();
  // The action takes the failure in: its own future succeeds and the error goes to the log.
  ASSERT_TRUE(done.hasValue());
  // A failed read adds no sample at all, not one filled with zeros.
  EXPECT_TRUE(read(trafficsProvider).empty());
  EXPECT_EQ(read(totalTrafficProvider), (Traffic{10, 20}));
  EXPECT_TRUE(logged("updateTraffic error: "));
  // The busy mark has to be cleared on the failure path as well as on success.
  EXPECT_FALSE(action(commonActionProvider).trafficBusy());
}

// Each case writes its own starting mode, so the order of the cases does not matter. Direct is
// only a starting point here: the switch leads from it to rule and never back.
TEST_F(CommonStoreTest, UpdateModeFlipsRuleAndGlobalAndLeavesDirectForRule) {
  struct Case {
    Mode from, to;
  };
  for (const Case& k : {Case{Mode::rule, Mode::global}, Case{Mode::global, Mode::rule},
                        Case{Mode::direct, Mode::rule}}) {
    setPatch([&](PatchClashConfig& p) { p.mode = k.from; });
    action(commonActionProvider).updateMode();
    EXPECT_EQ(read(patchClashConfigProvider).mode, k.to);
  }
}

TEST_F(CommonStoreTest, ToggleBeforeStartUpStartsWithAFullSetUp) {
  // initProvider has not been set, so start-up counts as not done and this toggle sends a full
  // setupConfig as well as startListener.
  action(commonActionProvider).toggleRunning();
  scheduler.runUntilIdle();
  EXPECT_EQ(fake->count("setupConfig"), 1);
  EXPECT_EQ(fake->count("startListener"), 1);
  // A run time with a value means the proxy is on; the second toggle finds it set and stops
  // instead of starting.
  EXPECT_TRUE(read(runTimeProvider).has_value());
  action(commonActionProvider).toggleRunning();
  scheduler.runUntilIdle();
  EXPECT_EQ(fake->count("stopListener"), 1);
  EXPECT_FALSE(read(runTimeProvider).has_value());
}

TEST_F(CommonStoreTest, SettingsChangesWithinTheWindowWriteOnceTheLastDocument) {
  auto& store = action(storeActionProvider);
  // The three requests come at 0, 100 and 200 ms. The advance after the loop takes the clock from
  // 300 to 900 ms, which is 700 ms after the last request and past the end of the window.
  for (int port : {7001, 7002, 7003}) {
    setPatch([port](PatchClashConfig& p) { p.mixedPort = port; });
    store.savePreferencesDebounce();
    scheduler.advance(100ms);
  }
  scheduler.advance(600ms);
  // Stops the test when nothing was saved, since saved[0] on an empty vector would be undefined.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].patchClashConfig.mixedPort, 7003);
}

TEST_F(CommonStoreTest, ClearDropsEveryProfilesCoreStateRemovesTheDataAndExitsWithoutSaving) {
  addProfile(3);
  // No profile 12 was added, yet its directory name is a positive number, so its core state is
  // cleared too. The name 0 is a number but must not lead to a call, and x and rules are not
  // numbers.
  for (const char* dir : {"providers/12", "providers/x", "providers/0", "providers/rules"}) {
    std::filesystem::create_directories(home / dir);
  }
  for (const char* file :
       {"profiles/3.yaml", "scripts/5.js", "providers/rules/abc", "config.yaml", "GEOIP.dat"})
    touch(file);
  // The lock file is the one entry in home that has to survive the clearing.
  touch(AppPath::kLockFile);
  int closed = 0;
  ports->desktop.closeDatabase = [&closed] {
    ++closed;
    return async::makeReadyFuture();
  };
  auto& store = action(storeActionProvider);
  // Leaves a write pending when the clearing starts. If it were not dropped, it would put settings
  // back after the data had been removed.
  store.savePreferencesDebounce();
  auto done = store.handleClear();
  // This is virtual time, so it costs no real waiting, yet it is long enough for the pending write
  // to show itself if it was still alive.
  scheduler.advance(5s);
  ASSERT_TRUE(done.hasValue());
  EXPECT_EQ(fake->count("clearEffect(3)"), 1);
  EXPECT_EQ(fake->count("clearEffect(12)"), 1);
  EXPECT_EQ(fake->count("clearEffect(0)"), 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(saved.empty());
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(home))
    left.push_back(e.path().filename().string());
  // Comparing the whole list catches any extra entry. Directory order is unspecified, which does
  // not matter with one expected name.
  EXPECT_EQ(left, std::vector<std::string>{AppPath::kLockFile});
  // Clearing ends in the exit sequence, which is why the core is closed exactly once.
  EXPECT_TRUE(action(systemActionProvider).exitCoordinator()->started());
  EXPECT_EQ(fake->count("close"), 1);
}

TEST_F(CommonStoreTest, ShakingRemovesOnlyFilesNothingOwns) {
  // Each owner comes from a different source: profile 3 is in the loaded list, profile 4 is known
  // only to the stored ids, and script 5 comes from the script ids. Files 6 and 7 appear in none
  // of them.
  addProfile(3);
  ports->data.storedProfileIds = [] { return async::makeReadyFuture(std::vector<int64_t>{4}); };
  ports->data.scriptIds = [] { return async::makeReadyFuture(std::vector<int64_t>{5}); };
  for (const char* file :
       {"profiles/3.yaml", "profiles/4.yaml", "profiles/6.yaml", "scripts/5.js", "scripts/7.js"}) {
    touch(file);
  }
  auto done = action(storeActionProvider).shakingStore();
  scheduler.runUntilIdle();
  ASSERT_TRUE(done.hasValue());
  for (const char* kept : {"profiles/3.yaml", "profiles/4.yaml", "scripts/5.js"})
    EXPECT_TRUE(std::filesystem::exists(home / kept));
  for (const char* gone : {"profiles/6.yaml", "scripts/7.js"})
    EXPECT_FALSE(std::filesystem::exists(home / gone));
}

TEST_F(CommonStoreTest, ShakingWithoutTheStoredIdsDeletesNothing) {
  // One of the three id reads fails while the other two answer with empty lists. Taken alone,
  // those empty lists would make both files look unowned, so the clean-up must have all the
  // answers before it deletes anything.
  ports->data.ruleProviderFileNames =
      unbound<async::Future<std::vector<std::string>>()>("Reading the stored rule providers");
  touch("profiles/6.yaml");
  touch("scripts/7.js");
  auto done = action(storeActionProvider).shakingStore();
  scheduler.runUntilIdle();
  EXPECT_TRUE(done.hasError());
  EXPECT_TRUE(std::filesystem::exists(home / "profiles/6.yaml"));
  EXPECT_TRUE(std::filesystem::exists(home / "scripts/7.js"));
}

// The App's own binding: every file a row of the database names survives the clean-up.
TEST_F(CommonStoreTest, ShakingKeepsEveryFileARowOfTheDatabaseNames) {
  const auto dbPath = home / "database.sqlite";
  // The lambda holds its own copy of the path, so the database can ask for it at a later time.
  db::Database database([p = dbPath.string()] { return p; });
  db::RawProfile row;
  row.id = 11;
  row.type = "file";
  row.label = "stored only";
  row.extendType = "standard";
  Script script;
  script.id = 12;
  script.label = "s";
  ClashProvider provider;
  provider.id = 13;
  provider.label = "rules";
  provider.url = "https://example.com/rules.yaml";
  // The rows are written asynchronously. They have to be in place before the clean-up reads the
  // ids, or the files they name would count as unowned.
  auto written = async::whenAll(std::vector<async::Future<void>>{
      database.profilesDao().put(row), database.scriptsDao().put(script),
      database.clashProvidersDao().put(provider)});
  scheduler.runUntilIdle();
  ASSERT_TRUE(written.hasValue());
  // Replaces the bench's empty id lists before the first action is read, which is what builds the
  // container. No profile is in the loaded list, so the row alone protects profiles/11.yaml.
  bindStoredIdPorts(*ports, database);

  // One provider row owns two files, the cache itself and the same name with .mrs added. Ids 99
  // and 98 have no row.
  const std::string cache = "providers/rules/" + provider.fileName();
  for (const std::string& file :
       std::vector<std::string>{"profiles/11.yaml", "scripts/12.js", cache, cache + ".mrs",
                                "profiles/99.yaml", "scripts/98.js"})
    touch(file);
  auto done = action(storeActionProvider).shakingStore();
  scheduler.runUntilIdle();
  ASSERT_TRUE(done.hasValue());
  for (const std::string& kept :
       std::vector<std::string>{"profiles/11.yaml", "scripts/12.js", cache, cache + ".mrs"})
    EXPECT_TRUE(std::filesystem::exists(home / kept)) << kept;
  for (const char* gone : {"profiles/99.yaml", "scripts/98.js"})
    EXPECT_FALSE(std::filesystem::exists(home / gone)) << gone;
}

}  // namespace
}  // namespace tw::test
