// Backup and restore: a full round trip of rows, data files and settings, a restore whose
// database step fails putting every file back, the archive's failures as their texts, and no
// leftovers in the temporary or the data folder.
#include <fstream>
#include <sstream>

#include "database/clash_providers_dao.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/scripts_dao.h"
#include "library_fixture.h"
#include "platform/prefs/preferences.h"
#include "actions/backup_action.h"
#include "providers/config/settings_providers.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Each case fills a small library, runs the backup action with callbacks that deliver or fetch the
// archive, and compares files, rows and settings with their earlier state. `library` writes the
// rows and their files, `keepAt` copies the finished archive out of the temporary folder, and
// `from` offers that copy to a later restore. Between backup and restore a test edits or deletes
// things, so that the final state tells which values came from the archive.
std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folder first because an output stream does not create one and would fail
// without a sound. An existing file is truncated, which lets the tests reuse this to overwrite a
// data file after the backup.
void put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

struct BackupTest : LibraryTest {
  // Lies directly under `home` and not in the temporary folder, so the kept archive does not count
  // in `tempIsEmpty`.
  fs::path saved = home / "saved.zip";
  ClashProvider local = ClashProvider::create("mine");

  BackupTest() {
    ports->desktop.preferences = Preferences::openIn(home);
    ports->desktop.preferences->setVersion(1);
    // Made up front because `fs::is_empty` throws on a path that does not exist.
    fs::create_directories(paths->tempPath());
    local.id = 31;
  }
  BackupAction& backups() { return act(backupActionProvider); }
  // Rows and files of a small library: a file profile, a script and a local rule provider.
  void library() {
    Profile p;
    p.id = 11;
    p.label = "home";
    done(db->profilesDao().put(db::toRow(p)));
    put(paths->getProfilePath("11"), "proxies: []\n");
    Script s = Script::create("fix");
    s.id = 21;
    done(db->scriptsDao().put(s));
    put(s.path(*paths), "main();");
    done(db->clashProvidersDao().put(local));
    put(local.path(*paths), "payload: [a.example]\n");
    put(local.compiledPath(*paths), "compiled");
  }
  // Copies the archive instead of noting its path, since the temporary folder has to be empty once
  // the backup ends. The ready `true` reports a completed delivery; a `false` in its place makes
  // the backup itself yield false.
  BackupAction::Deliver keepAt(fs::path target) {
    return [target](fs::path archive) {
      fs::copy_file(archive, target, fs::copy_options::overwrite_existing);
      return async::makeReadyFuture(true);
    };
  }
  // Ignores the path it is offered and answers with the given archive. An empty optional in its
  // place means that nothing was picked.
  BackupAction::Fetch from(fs::path archive) {
    return [archive](fs::path) { return async::makeReadyFuture(std::optional<fs::path>(archive)); };
  }
  bool tempIsEmpty() const { return fs::is_empty(paths->tempPath()); }
};

TEST_F(BackupTest, ARoundTripBringsBackRowsFilesAndSettings) {
  library();
  setPatch([](PatchClashConfig& p) { p.mixedPort = 7999; });
  ASSERT_TRUE(done(backups().backup(keepAt(saved))));
  EXPECT_TRUE(tempIsEmpty());

  // Everything changes or goes after the backup.
  put(paths->getProfilePath("11"), "edited\n");
  // The throwaway script serves to find the scripts folder; the file itself is named after the
  // stored script's id, 21.
  fs::remove(Script::create("x").path(*paths).parent_path() / "21.js");
  done(db->run([](sql::Connection& c) { c.exec("DELETE FROM scripts"); }));
  // The archive holds port 7999, so reading 7999 after the restore instead of 1234 proves that the
  // settings came from it.
  setPatch([](PatchClashConfig& p) { p.mixedPort = 1234; });

  ASSERT_TRUE(done(backups().restore(RestoreOption::all, from(saved))));
  EXPECT_EQ(slurp(paths->getProfilePath("11")), "proxies: []\n");
  EXPECT_EQ(slurp(paths->scriptsPath() / "21.js"), "main();");
  EXPECT_EQ(done(db->scriptsDao().ids().get()), (std::vector<int64_t>{21}));
  EXPECT_EQ(read(patchClashConfigProvider).mixedPort, 7999);
  // The restored local source is compiled again on first use.
  EXPECT_TRUE(fs::exists(local.path(*paths)));
  // Nothing in the test deletes the compiled file after `library` wrote it, so its absence shows
  // that the restore removed it.
  EXPECT_FALSE(fs::exists(local.compiledPath(*paths)));
  EXPECT_TRUE(tempIsEmpty());
}

TEST_F(BackupTest, ProfilesOnlyLeavesTheSettingsAsTheyAre) {
  library();
  setPatch([](PatchClashConfig& p) { p.mixedPort = 7999; });
  done(backups().backup(keepAt(saved)));
  setPatch([](PatchClashConfig& p) { p.mixedPort = 1234; });
  ASSERT_TRUE(done(backups().restore(RestoreOption::onlyProfiles, from(saved))));
  EXPECT_EQ(read(patchClashConfigProvider).mixedPort, 1234);
}

TEST_F(BackupTest, ACancelledSaveOrPickLeavesNothingBehind) {
  library();
  EXPECT_FALSE(done(backups().backup([](fs::path) { return async::makeReadyFuture(false); })));
  // A cancelled pick ends in a plain false, not in an error, so `done` can read the value without
  // throwing.
  EXPECT_FALSE(done(backups().restore(RestoreOption::all, [](fs::path) {
    return async::makeReadyFuture(std::optional<fs::path>());
  })));
  EXPECT_TRUE(tempIsEmpty());
  EXPECT_FALSE(fs::exists(home / "backup.zip"));
}

TEST_F(BackupTest, AnArchiveThatIsNoBackupFailsWithTheCatalogText) {
  put(saved, "not a zip");
  // The future is kept and driven by hand because `done` would rethrow the failure before its text
  // could be checked.
  auto f = backups().restore(RestoreOption::all, from(saved));
  scheduler.runUntilIdle();
  ASSERT_TRUE(f.hasError());
  try {
    f.value();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid backup file");
  }
  EXPECT_TRUE(tempIsEmpty());
}

TEST_F(BackupTest, AFailingDatabaseStepPutsEveryDataFileBack) {
  library();
  done(backups().backup(keepAt(saved)));
  // Differs from the archived "proxies: []", so the check at the end can tell the pre-restore
  // content from the restored one.
  put(paths->getProfilePath("11"), "edited\n");
  // The rollback has to leave this file absent too: putting files back includes removing those
  // that did not exist before the restore.
  fs::remove(paths->scriptsPath() / "21.js");
  // The database step fails: a trigger refuses every new script row.
  done(db->run([](sql::Connection& c) {
    c.exec("DELETE FROM scripts");
    c.exec("CREATE TRIGGER refuse BEFORE INSERT ON scripts BEGIN SELECT RAISE(ABORT, 'no'); END");
  }));
  auto f = backups().restore(RestoreOption::all, from(saved));
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.hasError());
  f.ignore();
  EXPECT_EQ(slurp(paths->getProfilePath("11")), "edited\n");
  EXPECT_FALSE(fs::exists(paths->scriptsPath() / "21.js"));
  EXPECT_TRUE(tempIsEmpty());
}

}  // namespace
}  // namespace tw::test
