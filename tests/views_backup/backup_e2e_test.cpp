// Backup and restore through the page's operations and the real backup action: to a local file
// chosen in the file chooser and to a WebDAV server on loopback over TLS, data changed, restored
// from each, and found back; a restore that fails on the way loses nothing, and one that would
// inflate past any backup stops at its bound and says so.
#include <QGuiApplication>
#include <QDeadlineTimer>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "../actions/action_fixture.h"
#include "../common/dav_test_server.h"
#include "../support/recording_dialogs.h"
#include "../support/recording_view_host.h"
#include "actions/backup_action.h"
#include "common/backup_archive.h"
#include "database/database.h"
#include "l10n/app_localizations.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "platform/prefs/preferences.h"
#include "providers/config/settings_providers.h"
#include "providers/database/database_provider.h"
#include "views/backup/backup_view_model.h"
#include "views/shared/file_picker.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// The statics let each fixture share one application, since Qt allows only one per process. The
// application keeps references to argc and argv, so these are static too and live as long as it
// does.
QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "test_views_backup_e2e";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  DavTestServer::trustCertificate();
  return app;
}

// A missing file reads as empty text rather than throwing, so a comparison with expected contents
// fails with a plain mismatch.
std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode and the unformatted iterators keep each byte, whitespace included, as an archive
// needs.
std::string slurpBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The parent directories come first because ofstream does not
// create them, and the temporary stream closes at the end of its statement, so the text is on disk
// for the next reader.
void put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Fixture that joins a page, a database on disk, a WebDAV server and a scripted file picker.
// Members are built in the order they are declared, so the application exists before the server
// and dbPath before the constructor uses it.
struct BackupEndToEnd : ActionTest {
  QGuiApplication& app = application();
  // The process id keeps test processes that run side by side apart. Tests within one process
  // share the path, so the file is removed both before and after each of them.
  fs::path dbPath =
      fs::temp_directory_path() / ("tw_backup_e2e_" + std::to_string(::getpid()) + ".sqlite");
  std::unique_ptr<db::Database> db;
  // The same account is written to davSettingProvider in the constructor; the two must agree for
  // the server to accept the page.
  DavTestServer server{QStringLiteral("alice"), QStringLiteral("s3cret")};
  // The picker's one answer for saving and for opening, so a local restore reads the very file the
  // local backup wrote.
  fs::path chosen = home / "Downloads" / "chosen.zip";
  // One entry for each choice the picker answered: the title alone for an open, the title, a space
  // and the proposed name for a save. A choice that fails under noPortal leaves no entry.
  std::vector<QString> pickerTitles;
  // As on a desktop without the file-chooser portal: every choice fails.
  bool noPortal = false;
  std::unique_ptr<backup::BackupViewModel> page;

  BackupEndToEnd() {
    // The tests compare literal English texts such as "Restore successful", so the language is
    // fixed before the page exists.
    l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
    fs::remove(dbPath);
    db = std::make_unique<db::Database>([p = dbPath.string()] { return p; });
    ports->desktop.preferences = Preferences::openIn(home);
    ports->desktop.preferences->setVersion(1);
    fs::create_directories(paths->tempPath());
    fs::create_directories(chosen.parent_path());
    // The provider gets a bare pointer while the fixture keeps ownership, so the database must
    // outlive the container. The picker's lambdas capture this and read noPortal at each call,
    // which lets a test set it after construction.
    state::Container& bench = containerWith(
        {databaseProvider.overrideWithValue(db.get()),
         views::filePickerProvider.overrideWith([this](state::Ref&) {
           views::FilePicker picker;
           picker.save = [this](const QString& title, const QString& name) {
             if (noPortal)
               return async::makeFailedFuture<std::optional<std::string>>(
                   std::runtime_error("no file-chooser portal answers"));
             pickerTitles.push_back(title + " " + name);
             return async::makeReadyFuture(std::optional<std::string>(chosen.string()));
           };
           picker.open = [this](const QString& title) {
             if (noPortal)
               return async::makeFailedFuture<std::optional<std::string>>(
                   std::runtime_error("no file-chooser portal answers"));
             pickerTitles.push_back(title);
             return async::makeReadyFuture(std::optional<std::string>(chosen.string()));
           };
           return std::make_shared<const views::FilePicker>(std::move(picker));
         })});
    // The account names only the base path and the file; the backup is then found under
    // /dav/Tarnwick/mine.zip.
    bench.notifier(davSettingProvider)
        .setValue(DAVProps{server.url(QStringLiteral("/dav")).toStdString(), "alice", "s3cret",
                           "mine.zip"});
    page = std::make_unique<backup::BackupViewModel>(&bench);
  }
  // The order matters. The page points to the container, so it goes first; the scheduler then
  // finishes queued work while the database is still there. The database closes only after the
  // container's side is released, and its file is removed last.
  ~BackupEndToEnd() override {
    page.reset();
    scheduler.runUntilIdle();
    keep.clear();
    c.reset();
    db.reset();
    fs::remove(dbPath);
  }
  // For work that needs nothing but the test's scheduler, such as database calls. It does not turn
  // Qt's loop, so a future that waits for the network belongs in settle instead.
  template <class T>
  T done(async::Future<T> f) {
    scheduler.runUntilIdle();
    return f.value();
  }
  void done(async::Future<void> f) {
    scheduler.runUntilIdle();
    f.value();
  }

  // The network answers on Qt's loop, the action's steps on the test's scheduler.
  template <class T>
  T settle(async::Future<T> f) {
    // Thirty seconds bound the wait, so a reply that never comes is reported as a failure instead
    // of hanging the run.
    QDeadlineTimer deadline(30000);
    // Both loops take turns because each can wait for the other: a network reply arrives on Qt's
    // loop and queues a step on the scheduler, and that step may send the next request. The 20 ms
    // limit keeps a busy Qt loop from starving the scheduler.
    while (!f.isReady() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      scheduler.runUntilIdle();
    }
    EXPECT_TRUE(f.isReady());
    return f.value();
  }

  // A profile row with its file, and a setting.
  void data(const std::string& profile, int port) {
    // The row's id 11 and the file's name "11" belong together. A second call with the same id is
    // expected to leave one row, as expectData checks.
    Profile p;
    p.id = 11;
    p.label = "home";
    done(db->profilesDao().put(db::toRow(p)));
    put(paths->getProfilePath("11"), profile);
    setPatch([port](PatchClashConfig& c) { c.mixedPort = port; });
  }
  // Checks the three places data writes to: file, table and setting. The id list is compared
  // whole, so an extra row fails as well as a missing one.
  void expectData(const std::string& profile, int port) {
    EXPECT_EQ(slurp(paths->getProfilePath("11")), profile);
    EXPECT_EQ(done(db->profilesDao().ids().get()), (std::vector<int64_t>{11}));
    EXPECT_EQ(read(patchClashConfigProvider).mixedPort, port);
  }
  // Moves all three places away from what data wrote, so a restore that skips one is noticed: the
  // file gets other text, the table is emptied and the port becomes 1234, a value no test passes
  // to data.
  void changeEverything() {
    put(paths->getProfilePath("11"), "edited: true\n");
    done(db->run([](sql::Connection& c) { c.exec("DELETE FROM profiles"); }));
    setPatch([](PatchClashConfig& c) { c.mixedPort = 1234; });
  }
};

TEST_F(BackupEndToEnd, BackedUpLocallyAndToTheServerTheDataComesBackFromEach) {
  data("proxies: []\n", 7999);
  ASSERT_TRUE(settle(page->backupToChosenPlace())) << ::testing::PrintToString(log);
  ASSERT_TRUE(settle(page->backupToServer())) << ::testing::PrintToString(log);
  ASSERT_TRUE(fs::exists(chosen));
  ASSERT_TRUE(server.files.contains(QStringLiteral("/dav/Tarnwick/mine.zip")));
  // The picker joins title and name with a space, so this checks the dialog's title and the
  // proposed file name together.
  EXPECT_EQ(pickerTitles.front(), "Backup " + page->suggestedFileName());

  struct Source {
    const char* name;
    std::function<async::Future<bool>(backup::BackupViewModel&)> restore;
  };
  const std::vector<Source> sources{
      {"the server",
       [](backup::BackupViewModel& p) { return p.restoreFromServer(RestoreOption::all); }},
      {"the local file",
       [](backup::BackupViewModel& p) { return p.restoreFromChosenFile(RestoreOption::all); }},
  };
  // The data is changed again before each source; otherwise the second restore would pass on what
  // the first had brought back.
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    changeEverything();
    messenger.notifiers.clear();
    ASSERT_TRUE(settle(source.restore(*page)));
    expectData("proxies: []\n", 7999);
    EXPECT_EQ(messenger.notifiers, (std::vector<std::string>{"Restore successful"}));
    // Restoring everything includes the settings, and the server account must still hold its
    // password afterwards.
    EXPECT_EQ(read(davSettingProvider)->password, "s3cret");
  }
}

// A restore asks first which data comes back: profiles only brings the profiles back and leaves
// the settings as they are, everything brings both; a dismissed choice opens no file and restores
// nothing. Asked from the local and the server restore alike.
TEST_F(BackupEndToEnd, TheRestoreChoiceDecidesWhatComesBack) {
  data("proxies: []\n", 7999);
  ASSERT_TRUE(settle(page->backupToChosenPlace())) << ::testing::PrintToString(log);
  ASSERT_TRUE(settle(page->backupToServer())) << ::testing::PrintToString(log);
  const auto l10n = currentAppLocalizations();
  struct Case {
    const char* name;
    bool local;
    QVariant choice;  // the option's index; invalid: dismissed
    std::string profile;
    int port;
    std::vector<std::string> notices;
  };
  // The port tells the options apart. changeEverything leaves 1234 and the backup holds 7999, so
  // index 0 brings the profile back but keeps 1234, while index 1 brings back 7999 too. A
  // dismissed choice keeps both "edited: true" and 1234.
  const std::vector<Case> cases = {
      {"local, profiles only", true, 0, "proxies: []\n", 1234, {"Restore successful"}},
      {"local, everything", true, 1, "proxies: []\n", 7999, {"Restore successful"}},
      {"local, dismissed", true, QVariant(), "edited: true\n", 1234, {}},
      {"server, profiles only", false, 0, "proxies: []\n", 1234, {"Restore successful"}},
      {"server, everything", false, 1, "proxies: []\n", 7999, {"Restore successful"}},
      {"server, dismissed", false, QVariant(), "edited: true\n", 1234, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets its own dialogs, container and view model, so the count of shown dialogs
    // starts at zero. The view model points to the scoped container and, being declared after it,
    // is destroyed before it.
    auto dialogs = RecordingDialogs::make();
    state::Container scoped(container(), {RecordingDialogs::in(dialogs)});
    backup::BackupViewModel vm(&scoped);
    scheduler.runUntilIdle();
    changeEverything();
    messenger.notifiers.clear();
    pickerTitles.clear();
    if (k.local)
      vm.askRestoreLocal();
    else
      vm.askRestoreRemote();
    scheduler.runUntilIdle();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, RecordingDialogs::Kind::choose);
    EXPECT_EQ(dialogs->shown[0].title, l10n->restore());
    EXPECT_EQ(dialogs->shown[0].options,
              (QStringList{l10n->restoreOnlyConfig(), l10n->restoreAllData()}));
    EXPECT_TRUE(pickerTitles.empty()) << "no file is chosen before the choice";
    ASSERT_TRUE(dialogs->answer(k.choice));
    QDeadlineTimer deadline(30000);
    // No future is held here, so the first notice marks the end of the restore. A dismissed choice
    // gives no notice and skips the loop, which would otherwise run the full thirty seconds.
    while (messenger.notifiers.empty() && k.choice.isValid() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      scheduler.runUntilIdle();
    }
    // For a dismissed choice this is the only run after the answer, so anything it wrongly started
    // would show in the checks below.
    scheduler.runUntilIdle();
    EXPECT_EQ(messenger.notifiers, k.notices) << ::testing::PrintToString(log);
    // Only a local restore with a valid choice asks for a file; the server restore takes its file
    // from the account.
    EXPECT_EQ(pickerTitles.size(), k.local && k.choice.isValid() ? 1u : 0u);
    EXPECT_EQ(slurp(paths->getProfilePath("11")), k.profile);
    EXPECT_EQ(read(patchClashConfigProvider).mixedPort, k.port);
  }
}

// Without the file-chooser portal the page's own dialog chooses: it opens proposing the backup's
// name, the archive goes where it was answered, a cancel ends quietly, and the restore reads the
// file it chose.
TEST_F(BackupEndToEnd, WithoutTheFilePortalThePagesOwnDialogChooses) {
  noPortal = true;
  data("proxies: []\n", 7999);
  backup::BackupFileDialog* dialog = page->fileDialog();
  int requests = 0;
  QObject::connect(dialog, &backup::BackupFileDialog::requested, [&] { ++requests; });

  // The future cannot be settled yet, because it waits for the dialog's answer. The scheduler runs
  // just far enough for the request to appear, and the test then answers it.
  auto cancelled = page->backupToChosenPlace();
  scheduler.runUntilIdle();
  ASSERT_EQ(requests, 1);
  EXPECT_TRUE(dialog->saves());
  EXPECT_EQ(dialog->title(), "Backup");
  EXPECT_EQ(dialog->proposed().fileName(), page->suggestedFileName());
  // An empty URL stands for a cancel, and the operation then yields false.
  dialog->done(QUrl());
  EXPECT_FALSE(settle(cancelled));
  EXPECT_TRUE(messenger.notifiers.empty()) << "a cancel says nothing";

  // Differs from the picker's chosen path, so finding the archive here proves that the dialog's
  // answer was used.
  const fs::path place = home / "Documents" / "by-dialog.zip";
  fs::create_directories(place.parent_path());
  auto saved = page->backupToChosenPlace();
  scheduler.runUntilIdle();
  ASSERT_EQ(requests, 2);
  dialog->done(QUrl::fromLocalFile(QString::fromStdString(place.string())));
  ASSERT_TRUE(settle(saved)) << ::testing::PrintToString(log);
  ASSERT_TRUE(fs::exists(place));

  changeEverything();
  messenger.notifiers.clear();
  auto restored = page->restoreFromChosenFile(RestoreOption::all);
  scheduler.runUntilIdle();
  ASSERT_EQ(requests, 3);
  // The same dialog object serves both directions; saves() now tells that it opens a file.
  EXPECT_FALSE(dialog->saves());
  dialog->done(QUrl::fromLocalFile(QString::fromStdString(place.string())));
  ASSERT_TRUE(settle(restored));
  expectData("proxies: []\n", 7999);
  EXPECT_EQ(messenger.notifiers, (std::vector<std::string>{"Restore successful"}));
  EXPECT_TRUE(pickerTitles.empty()) << "no portal answered";
}

// The WebDAV account's sheet opens by its id, to bind an account or to edit the bound one.
TEST_F(BackupEndToEnd, TheAccountSheetOpensByIdToBindOrToEdit) {
  RecordingViewHost host(container(), {views::PageId::BackupAccount});
  page->openAccountForm(false);
  page->openAccountForm(true);
  ASSERT_EQ(host.pages(), (std::vector<views::PageId>{views::PageId::BackupAccount,
                                                      views::PageId::BackupAccount}));
  // Mode 0 is the sheet for binding an account, mode 1 the one for editing it.
  EXPECT_EQ(host.shown[0].args.mode, 0);
  EXPECT_EQ(host.shown[1].args.mode, 1);
}

TEST_F(BackupEndToEnd, ARestoreThatFailsOnTheWayLosesNothing) {
  data("proxies: []\n", 7999);
  ASSERT_TRUE(settle(page->backupToServer())) << ::testing::PrintToString(log);
  // The archive holds an empty list and port 7999, the current data "[kept]" and 4321. A restore
  // that wrote even one part before failing would therefore show in expectData.
  data("proxies: [kept]\n", 4321);
  const QString remote = QStringLiteral("/dav/Tarnwick/mine.zip");
  struct Case {
    const char* name;
    std::function<void(DavTestServer&)> spoil;
    const char* shown;
  };
  // An archive of well under a megabyte whose one profile inflates to 200 MiB.
  const fs::path bombHome = home / "bomb";
  // 200 << 20 is 209,715,200 bytes of one letter, which compresses to almost nothing.
  put(bombHome / "profiles" / "1.yaml", std::string(200 << 20, 'a'));
  put(bombHome / "db.sqlite", "SQLite format 3");
  writeBackupArchive({bombHome / "bomb.zip",
                      {{"version", 1}},
                      bombHome / "db.sqlite",
                      {"profiles/1.yaml"},
                      bombHome});
  // The archive is kept in memory so that the directory with the large source file can go before
  // the cases run.
  const std::string bomb = slurpBytes(bombHome / "bomb.zip");
  fs::remove_all(bombHome);
  // 2u << 20 is 2,097,152 bytes, so the profile inflates to at least a hundred times the archive's
  // size.
  ASSERT_LT(bomb.size(), 2u << 20);
  // A null text means the case does not pin the wording of the failure, only that one notice
  // appears and that it is not the success.
  const std::vector<Case> cases{
      {"a file that is no backup", [&](DavTestServer& s) { s.files[remote] = "not a zip"; },
       "Invalid backup file"},
      {"an archive that inflates past any backup",
       [&](DavTestServer& s) { s.files[remote] = QByteArray::fromStdString(bomb); },
       "This file is larger than any Tarnwick backup can be, so nothing was restored."},
      {"a download cut half-way", [](DavTestServer& s) { s.truncateBodies = true; }, nullptr},
      {"a file the server no longer has", [&](DavTestServer& s) { s.files.remove(remote); },
       nullptr},
  };
  // Copied while the server's file is still the good backup, before a case spoils it.
  const QByteArray archive = server.files.value(remote);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Both the file and the flag are reset, since a spoiled state would carry over: the cut
    // download would otherwise cut the inflating archive, and the missing file would be met with
    // truncation still on.
    server.files[remote] = archive;
    server.truncateBodies = false;
    k.spoil(server);
    messenger.notifiers.clear();
    EXPECT_FALSE(settle(page->restoreFromServer(RestoreOption::all)));
    expectData("proxies: [kept]\n", 4321);
    ASSERT_EQ(messenger.notifiers.size(), 1u);  // the failure, and no success after it
    if (k.shown) {
      EXPECT_EQ(messenger.notifiers[0], k.shown);
    }
    EXPECT_NE(messenger.notifiers[0], "Restore successful");
    // A failed restore must also clear away what it downloaded or unpacked.
    EXPECT_TRUE(fs::is_empty(paths->tempPath()));
  }
}

}  // namespace
}  // namespace tw::test
