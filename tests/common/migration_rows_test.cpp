// The legacy migration's data unit: the converted document and the rows handed to the restore step.
#include "common/migration.h"
#include "common_test_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tw {
namespace {

using test::TempDir;

// Follows old stored settings through their conversion into a new document plus rows, and through
// Migration::run. migrateLegacyData fills in the document; the reader passed to legacyMigrator
// adds rows to that result, and the restorer receives the whole. After a successful restore the
// version becomes 1 and later runs skip the migrator, while a restorer that throws leaves version
// and settings as they were.
TEST(LegacyMigrator, DocumentAloneRestoresNothing) {
  const MigrationData data =
      migrateLegacyData(Json::parse(R"({"clashConfig": {"mixed-port": 1}})"));
  ASSERT_TRUE(data.configMap);
  EXPECT_EQ(*data.configMap, Json::parse(R"({"patchClashConfig": {"mixed-port": 1}})"));
  EXPECT_TRUE(data.rowsEmpty());
  EXPECT_FALSE(migrateLegacyData(std::nullopt).configMap);

  int restores = 0;
  const LegacyMigration m = legacyMigrator([&](const MigrationData&) { ++restores; })(std::nullopt);
  // With nothing stored there is neither a document nor a restore step, so both may be empty for a
  // caller.
  EXPECT_FALSE(m.document);
  EXPECT_FALSE(m.restoreRows);
}

TEST(LegacyMigrator, RunWritesTheReadersRowsThroughTheRestorer) {
  TempDir dir;
  // The settings are a JSON text stored as a string inside the JSON file, hence the nested
  // quoting. The temporary stream closes at the end of this statement, so the file is complete
  // before openIn reads it.
  std::ofstream(dir.path / Preferences::kFileName)
      << Json{{"config", R"({"clashConfig": {"mixed-port": 7999}, "currentProfileId": 3})"}}.dump();
  auto prefs = Preferences::openIn(dir.path);

  // Wraps the plain conversion and adds a profile with id 3, the one the document names as
  // current, so that the restorer has rows to receive.
  const auto read = [](const std::optional<Json>& stored) {
    MigrationData d = migrateLegacyData(stored);
    Profile p;
    p.id = 3;
    d.profiles.push_back(p);
    d.disabledRules.push_back(DisabledRule{3, 9});
    return d;
  };
  std::vector<MigrationData> restored;
  Migration::Hooks hooks;
  hooks.warn = [](const std::string&) {};
  hooks.legacy = legacyMigrator([&](const MigrationData& d) { restored.push_back(d); }, read);

  const Config c = Migration::run(*prefs, hooks);
  EXPECT_EQ(c.patchClashConfig.mixedPort, 7999);
  EXPECT_EQ(c.currentProfileId, 3);
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0].profiles.size(), 1u);
  EXPECT_EQ(restored[0].disabledRules, (std::vector<DisabledRule>{{3, 9}}));
  EXPECT_EQ(prefs->getVersion(), 1);

  // Once at version 1, the migrator is not asked again.
  Migration::run(*Preferences::openIn(dir.path), hooks);
  EXPECT_EQ(restored.size(), 1u);
}

TEST(LegacyMigrator, AFailedRestoreFailsTheRunAndKeepsTheOldData) {
  TempDir dir;
  std::ofstream(dir.path / Preferences::kFileName)
      << Json{{"config", R"({"currentProfileId": 3})"}}.dump();
  auto prefs = Preferences::openIn(dir.path);
  Migration::Hooks hooks;
  hooks.warn = [](const std::string&) {};
  hooks.legacy = legacyMigrator([](const MigrationData&) { throw std::runtime_error("disk full"); },
                                [](const std::optional<Json>& stored) {
                                  MigrationData d = migrateLegacyData(stored);
                                  // One default Script is enough to give the restorer a row, so
                                  // its exception arises within run.
                                  d.scripts.push_back(Script{});
                                  return d;
                                });
  EXPECT_THROW(Migration::run(*prefs, hooks), std::runtime_error);
  // The version must not advance before the rows are restored: at 0 the next run can migrate
  // again, at 1 it would skip the old data.
  EXPECT_EQ(prefs->getVersion(), 0);
  EXPECT_EQ(*prefs->getConfigMap(), Json::parse(R"({"currentProfileId": 3})"));
}

}  // namespace
}  // namespace tw
