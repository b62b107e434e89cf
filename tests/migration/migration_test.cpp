/*
 * Runs Migration::run on a real preferences file in a temporary directory and checks the Config it
 * returns and what it leaves in the store. A test writes the file directly, opens it as
 * Preferences, runs the migration and often reads the document back through a newly opened store.
 * Two stored numbers steer the run: version tells legacy data from current and too new data, and
 * upgrade_version records which one-time steps are done. The hooks collect warnings and, in some
 * tests, replace the legacy conversion.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "common/migration.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

class MigrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs side by side out of each other's directory; the
    // removal below clears what an earlier run with the same name may have left.
    dir_ = fs::temp_directory_path() /
           ("tw_migration_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The same hook is given to Preferences in open(), so warnings_ holds messages from the store
    // as well as from the migration.
    hooks_.warn = [this](const std::string& line) { warnings_.push_back(line); };
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the store file as an older client would have left it.
  void store(const Json& values) { std::ofstream(dir_ / Preferences::kFileName) << values.dump(); }
  // The document is stored as a JSON string inside the outer object, not as a nested object. A
  // number that is not given is left out entirely, which is different from storing 0.
  void storeConfig(const Json& config, std::optional<int64_t> version,
                   std::optional<int64_t> upgrade = std::nullopt) {
    Json values = {{"config", config.dump()}};
    if (version) values["version"] = *version;
    if (upgrade) values["upgrade_version"] = *upgrade;
    store(values);
  }
  std::shared_ptr<Preferences> open() { return Preferences::openIn(dir_, hooks_.warn); }
  // Opens the store again rather than using the test's object. The dereference needs a document to
  // be there.
  Json storedConfig() { return *open()->getConfigMap(); }

  fs::path dir_;
  Migration::Hooks hooks_;
  std::vector<std::string> warnings_;
};

TEST_F(MigrationTest, FreshInstall) {
  auto prefs = open();
  const Config c = Migration::run(*prefs, hooks_);
  EXPECT_EQ(c, Config::realFromJson(nullptr));
  EXPECT_EQ(prefs->getVersion(), 1);
  EXPECT_EQ(Config::strictFromJson(storedConfig()), c);
  // A fresh install records the newest step number at once, so later starts have no steps left to
  // run on it.
  EXPECT_EQ(prefs->getUpgradeVersion(), Migration::kUpgradeVersion);
}

// Settings made after a fresh install are not taken for old data at the next start.
TEST_F(MigrationTest, SettingsMadeAfterAFreshInstallSurviveTheNextStart) {
  Config made = Migration::run(*open(), hooks_);
  // Direct mode and its hot key are exactly what the upgrade steps remove from old data, so they
  // would be lost here if the steps ran at the second start.
  made.patchClashConfig.mode = Mode::direct;
  HotKeyAction key;
  key.action = HotAction::directMode;
  made.hotKeyActions.push_back(key);
  ASSERT_TRUE(open()->saveConfig(made));
  EXPECT_EQ(Migration::run(*open(), hooks_), made);
  EXPECT_EQ(Config::strictFromJson(storedConfig()), made);
}

TEST_F(MigrationTest, NewerDataIsRefused) {
  storeConfig(Json::object(), 2);
  auto prefs = open();
  try {
    Migration::run(*prefs, hooks_);
    FAIL();
  } catch (const MigrationException& e) {
    EXPECT_STREQ(e.what(), "Local data version 2 is newer than 1.");
  }
}

TEST_F(MigrationTest, CurrentDocumentRunsUpgradeStepsOnce) {
  const Json doc = Json::parse(R"({"currentProfileId": 5,
      "hotKeyActions": [{"action": "directMode", "key": 1}, {"action": "view", "key": 2}],
      "patchClashConfig": {"mode": "direct"}})");
  // Version 1 without an upgrade number: the document is current but no step has run. The steps
  // turn the direct mode into rule, drop the directMode key, keep the view key and record 5.
  storeConfig(doc, 1);
  auto prefs = open();
  const Config c = Migration::run(*prefs, hooks_);
  EXPECT_EQ(c.currentProfileId, 5);
  EXPECT_EQ(c.patchClashConfig.mode, Mode::rule);
  ASSERT_EQ(c.hotKeyActions.size(), 1u);
  EXPECT_EQ(c.hotKeyActions[0].action, HotAction::view);
  EXPECT_EQ(prefs->getUpgradeVersion(), 5);
  EXPECT_EQ(Config::strictFromJson(storedConfig()), c);

  // Once applied, a stored direct mode (chosen again later) stays.
  Config again = c;
  again.patchClashConfig.mode = Mode::direct;
  prefs->saveConfig(again);
  EXPECT_EQ(Migration::run(*open(), hooks_).patchClashConfig.mode, Mode::direct);
}

TEST_F(MigrationTest, UnchangedDocumentIsNotRewritten) {
  storeConfig(Json::parse(R"({"currentProfileId": 5})"), 1);
  auto prefs = open();
  Migration::run(*prefs, hooks_);
  // The comparison is exact, so defaults filled in while reading must not be written back. The
  // step number is still recorded.
  EXPECT_EQ(storedConfig(), Json::parse(R"({"currentProfileId": 5})"));
  EXPECT_EQ(prefs->getUpgradeVersion(), 5);
}

TEST_F(MigrationTest, DamagedDocumentIsSalvaged) {
  // The upgrade number is already 5, so no step interferes. The text in currentProfileId costs
  // that one value, and excludeSSIDs is kept.
  storeConfig(Json::parse(R"({"currentProfileId": "x", "excludeSSIDs": ["a"]})"), 1, 5);
  const Config c = Migration::run(*open(), hooks_);
  EXPECT_FALSE(c.currentProfileId);
  EXPECT_EQ(c.excludeSSIDs, std::vector<std::string>{"a"});
}

TEST_F(MigrationTest, UndecodableDocumentReadsAsNone) {
  // The outer file is valid and only the text inside "config" is broken. It counts as no document
  // and gives the defaults, with a warning.
  store(Json{{"config", "{broken"}, {"version", 1}});
  const Config c = Migration::run(*open(), hooks_);
  EXPECT_EQ(c, Config::realFromJson(nullptr));
  ASSERT_FALSE(warnings_.empty());
  EXPECT_EQ(warnings_[0].rfind("getConfigMap error ", 0), 0u);
}

TEST_F(MigrationTest, LegacyDataIsConverted) {
  storeConfig(Json::parse(R"({"clashConfig": {"mixed-port": 7999}, "currentProfileId": 8})"),
              std::nullopt);
  bool restored = false;
  // Wraps the real conversion and replaces its restoreRows with a flag, which shows that the
  // migration calls it.
  hooks_.legacy = [&](const std::optional<Json>& stored) {
    LegacyMigration m = migrateLegacyDocument(stored);
    m.restoreRows = [&] { restored = true; };
    return m;
  };
  auto prefs = open();
  const Config c = Migration::run(*prefs, hooks_);
  EXPECT_TRUE(restored);
  EXPECT_EQ(c.patchClashConfig.mixedPort, 7999);
  EXPECT_EQ(c.currentProfileId, 8);
  EXPECT_EQ(prefs->getVersion(), 1);
  // The settings move from clashConfig to patchClashConfig, and the old key must be gone from the
  // saved document.
  const Json saved = storedConfig();
  EXPECT_FALSE(saved.contains("clashConfig"));
  EXPECT_EQ(saved["patchClashConfig"]["mixed-port"], 7999);
}

TEST_F(MigrationTest, OldestLayoutThatFailsStrictlyIsLegacy) {
  // The version says current, but themeProps has the wrong type and the document has a
  // proxiesStyle. Together these send it to the legacy hook, which here removes the bad member.
  storeConfig(Json::parse(R"({"proxiesStyle": {"type": "tab"}, "themeProps": 5})"), 1);
  int legacyRuns = 0;
  hooks_.legacy = [&](const std::optional<Json>& stored) {
    ++legacyRuns;
    LegacyMigration m;
    Json doc = *stored;
    doc.erase("themeProps");
    m.document = doc;
    return m;
  };
  Migration::run(*open(), hooks_);
  EXPECT_EQ(legacyRuns, 1);

  // Has proxiesStyle too but reads without error, so it is taken as current and the hook is not
  // called a second time.
  storeConfig(Json::parse(R"({"proxiesStyle": {"type": "tab"}, "currentProfileId": 2})"), 1);
  EXPECT_EQ(Migration::run(*open(), hooks_).currentProfileId, 2);
  EXPECT_EQ(legacyRuns, 1);
}

TEST_F(MigrationTest, FailedUpgradeSaveKeepsTheRecordBeforeTheSteps) {
  storeConfig(Json::parse(R"({"patchClashConfig": {"mode": "direct"}})"), 1);
  auto prefs = open();
  // A directory in the file's place makes every write fail.
  fs::remove(dir_ / Preferences::kFileName);
  // The store was opened earlier and has its document already. The entry inside keeps the
  // directory from being empty, so it cannot simply be replaced by a file.
  fs::create_directories(dir_ / Preferences::kFileName / "blocker");
  const Config c = Migration::run(*prefs, hooks_);
  // When the save fails, the result is the document before the steps and the number stays 0, so a
  // later start can run them again.
  EXPECT_EQ(c.patchClashConfig.mode, Mode::direct);
  EXPECT_EQ(prefs->getUpgradeVersion(), 0);
}

TEST_F(MigrationTest, FailedLegacySaveFailsTheMigration) {
  // Version 0 takes the legacy path. A failed save throws here, whereas a failed save of the
  // upgrade steps returns the old settings.
  storeConfig(Json::parse(R"({"currentProfileId": 1})"), 0);
  auto prefs = open();
  fs::remove(dir_ / Preferences::kFileName);
  fs::create_directories(dir_ / Preferences::kFileName / "blocker");
  try {
    Migration::run(*prefs, hooks_);
    FAIL();
  } catch (const MigrationException& e) {
    EXPECT_STREQ(e.what(), "Failed to save migrated preferences");
  }
}

TEST_F(MigrationTest, UnavailableStoreGivesDefaults) {
  // The whole file is unreadable, not just the document inside it. The migration does not throw
  // and returns the defaults.
  std::ofstream(dir_ / Preferences::kFileName) << "not json";
  auto prefs = open();
  EXPECT_EQ(Migration::run(*prefs, hooks_), Config::realFromJson(nullptr));
}

}  // namespace
}  // namespace tw
