/*
 * Builds one archive from a database snapshot, the settings and the data files, and puts such an
 * archive back. Both directions run inside withWorkDir, which makes a work folder, awaits the body
 * and removes the folder whether the body succeeded or failed. A backup hands the finished
 * archive's path to the caller. A restore fetches and unpacks into a staging folder, then changes
 * files, database and settings in that order, so a failed database step can still undo the files.
 */
#include "actions/backup_action.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/backup_archive.h"
#include "common/backup_entries.h"
#include "base/app_path.h"
#include "base/decode_salvaging.h"
#include "base/message_exception.h"
#include "base/not_available.h"
#include "base/unique_id.h"
#include "database/clash_providers_dao.h"
#include "database/database.h"
#include "database/profiles_dao.h"
#include "database/scripts_dao.h"
#include "l10n/app_localizations.h"
#include "platform/async/combinators.h"
#include "platform/async/worker_pool.h"
#include "platform/sql/connection.h"
#include "providers/config/settings_providers.h"
#include "providers/database/database_provider.h"

namespace tw {

namespace fs = std::filesystem;

const state::NotifierProvider<BackupAction> backupActionProvider("backupActionProvider",
                                                                 state::Lifetime::keepAlive);

namespace {

// Checks the link itself, not its target, so a dangling link is removed too. Errors are dropped,
// so a failed clean-up does not replace the caller's own result.
void removeIfExists(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) fs::remove_all(path, ec);
}

// The data files a restore overwrote, and how to put them back.
struct StagedCopies {
  // The same relative entry is joined to both folders: `home` holds the live file, `replaced` the
  // earlier one.
  fs::path home, replaced;
  std::vector<std::pair<std::string, bool>> copied;  // entry, whether a file was there before

  // Files that existed come back from `replaced`; files the restore introduced are deleted. An
  // error on one entry is ignored so that the others are still tried. This works only while the
  // staging folder exists.
  void putBack() const {
    for (const auto& [entry, existed] : copied) {
      const fs::path destination = home / fs::path(entry);
      std::error_code ec;
      if (existed)
        fs::copy_file(replaced / fs::path(entry), destination, fs::copy_options::overwrite_existing,
                      ec);
      else
        removeIfExists(destination);
    }
  }
};

// The list comes from the restored rows, not from what the archive holds, so an archived file that
// no row accounts for is not copied.
std::vector<std::string> entriesOf(const db::RestoreData& data) {
  std::vector<int64_t> profileIds, scriptIds;
  std::vector<RuleProviderFile> providers;
  for (const auto& p : data.profiles) profileIds.push_back(p.id);
  for (const auto& s : data.scripts) scriptIds.push_back(s.id);
  for (const auto& p : data.providers) providers.push_back({p.url, p.fileName()});
  return BackupEntries::of(profileIds, providers, scriptIds);
}

// Copies each staged data file over its place, saving what it replaces under "replaced". On a
// failure everything copied so far is put back before the failure passes on.
StagedCopies copyStagedFiles(const db::RestoreData& data, const fs::path& staging,
                             const fs::path& home) {
  StagedCopies copies{home, staging / "replaced", {}};
  StagedBackup staged;
  staged.stagingDir = staging;
  try {
    for (const std::string& entry : entriesOf(data)) {
      const std::optional<fs::path> source = staged.stagedFile(entry);
      // A row whose file the archive lacks is skipped, and a file already in its place stays.
      if (!source) continue;
      const fs::path destination = home / fs::path(entry);
      const bool existed = fs::exists(destination);
      if (existed) {
        const fs::path saved = copies.replaced / fs::path(entry);
        fs::create_directories(saved.parent_path());
        fs::copy_file(destination, saved, fs::copy_options::overwrite_existing);
      }
      // Recorded after the old file is saved and before it is overwritten. If the copy below fails
      // halfway, putBack still covers this entry and has a complete earlier file to use.
      copies.copied.emplace_back(entry, existed);
      fs::create_directories(destination.parent_path());
      fs::copy_file(*source, destination, fs::copy_options::overwrite_existing);
    }
  } catch (...) {
    copies.putBack();
    throw;
  }
  return copies;
}

std::string restoreFailureText(const BackupException& e) {
  const auto l10n = currentAppLocalizations();
  switch (e.failure()) {
    case BackupFailure::newerVersion:
      return l10n->backupFromNewerVersion().toStdString();
    case BackupFailure::tooLarge:
      return l10n->backupTooLarge().toStdString();
    case BackupFailure::invalid:
      break;
  }
  return l10n->invalidBackupFile().toStdString();
}

}  // namespace

async::Future<bool> BackupAction::withWorkDir(
    std::function<async::Future<bool>(std::filesystem::path)> body) {
  const AppPath& paths = ports().appPaths();
  const fs::path workDir = paths.tempPath() / ("backup" + uniqueId());
  fs::create_directories(workDir);
  // The failure is held back so that the clean-up below runs on both paths, then passes on
  // unchanged.
  std::exception_ptr failure;
  bool answer = false;
  try {
    auto running = body(workDir);
    answer = co_await running;
  } catch (...) {
    failure = std::current_exception();
  }
  removeIfExists(workDir);
  // Earlier versions staged in the data folder itself.
  removeIfExists(paths.homeDirPath() / "backup.zip");
  removeIfExists(paths.homeDirPath() / "restore");
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

// Fails before anything is written when no settings store is bound, because the archive's config
// map needs the version from it.
async::Future<fs::path> BackupAction::createArchive(fs::path workDir) {
  const auto& preferences = ports().desktop.preferences;
  if (!preferences) throw NotAvailableError("The settings store");
  db::Database& db = *read(databaseProvider);
  const fs::path snapshot = workDir / "database.sqlite";
  // VACUUM INTO writes a consistent copy of the live database, including changes still in a
  // write-ahead log, which copying the file alone could miss. It refuses a target that already has
  // content, hence the fresh work folder.
  auto vacuum =
      db.run([snapshot](sql::Connection& c) { c.execute("VACUUM INTO ?", snapshot.string()); });
  co_await vacuum;
  auto profilesRead = db.profilesDao().ids().get();
  auto scriptsRead = db.scriptsDao().ids().get();
  auto providersRead = db.clashProvidersDao().query().get();
  // The three reads are all started before the wait, and the archive's entry list needs every one
  // of them.
  auto all =
      async::whenAllOf(std::move(profilesRead), std::move(scriptsRead), std::move(providersRead));
  const auto [profileIds, scriptIds, providers] = co_await all;
  std::vector<RuleProviderFile> files;
  for (const auto& p : providers) files.push_back({p.url, p.fileName()});

  BackupRequest request;
  request.archivePath = workDir / "backup.zip";
  request.configMap = read(configProvider).toJson();
  request.configMap["version"] = preferences->getVersion();
  request.databaseSnapshotPath = snapshot;
  request.entries = BackupEntries::of(profileIds, files, scriptIds);
  request.homeDirPath = ports().appPaths().homeDirPath();
  // The request is captured by value, so the worker's task does not depend on this coroutine's
  // frame.
  auto writing = async::WorkerPool::shared().run([request] { writeBackupArchive(request); });
  co_await writing;
  co_return request.archivePath;
}

// `deliver` must be done with the archive when its future completes, since the work folder is
// removed right after. The lambda's captures outlive its suspensions because withWorkDir holds the
// body until it has finished.
async::Future<bool> BackupAction::backup(Deliver deliver) {
  return withWorkDir([this, deliver](fs::path workDir) -> async::Future<bool> {
    auto creating = createArchive(workDir);
    const fs::path archive = co_await creating;
    auto delivering = deliver(archive);
    co_return co_await delivering;
  });
}

// A BackupException from the fetch or from unpacking becomes a message in the user's language;
// other failures pass on as they are. A cancelled fetch answers false before any data is touched.
async::Future<bool> BackupAction::restore(RestoreOption option, Fetch fetch) {
  return withWorkDir([this, option, fetch](fs::path workDir) -> async::Future<bool> {
    std::optional<std::string> refusal;
    std::optional<fs::path> archive;
    try {
      // A download larger than any backup is refused as it arrives, in the same words.
      auto fetching = fetch(workDir / "download.zip");
      archive = co_await fetching;
    } catch (const BackupException& e) {
      refusal = restoreFailureText(e);
    }
    if (refusal) throw MessageException(*refusal);
    if (!archive) co_return false;
    const fs::path staging = workDir / "staging";
    std::optional<StagedBackup> staged;
    try {
      auto reading = async::WorkerPool::shared().run(
          [request = RestoreRequest(*archive, staging)] { return readBackupArchive(request); });
      staged = co_await reading;
    } catch (const BackupException& e) {
      refusal = restoreFailureText(e);
    }
    if (refusal) throw MessageException(*refusal);
    db::RestoreData data;
    if (staged->databasePath) {
      auto rows = async::WorkerPool::shared().run(
          [path = staged->databasePath->string()] { return db::readBackup(path); });
      data = co_await rows;
    }
    std::optional<Json> configMap;
    // Anything but a JSON object counts as no settings, and applyRestore then leaves the current
    // ones alone.
    if (staged->configMap.is_object()) configMap = staged->configMap;
    auto applying = applyRestore(std::move(configMap), std::move(data), option, staging);
    co_await applying;
    co_return true;
  });
}

// `staging` must outlast this call, because the files to put back on a failure are kept inside it.
async::Future<void> BackupAction::applyRestore(std::optional<Json> configMap, db::RestoreData data,
                                               RestoreOption option, fs::path staging) {
  std::optional<Config> settings;
  // Settings are decoded before any file or row changes, so a failure here leaves the data as it
  // was. With onlyProfiles the map is ignored even when present.
  if (option != RestoreOption::onlyProfiles && configMap) {
    settings = decodeSalvaging<Config>("config", *configMap,
                                       [](const Json& j) { return Config::strictFromJson(j); });
  }
  const bool isOverride = read(appSettingProvider).restoreStrategy == RestoreStrategy::override;
  db::Database& db = *read(databaseProvider);
  auto beforeRead = db.clashProvidersDao().query().get();
  // Read before the restore, since afterwards the providers it removed can no longer be listed.
  const std::vector<ClashProvider> before = co_await beforeRead;
  const AppPath& paths = ports().appPaths();
  const StagedCopies copies = copyStagedFiles(data, staging, paths.homeDirPath());

  std::exception_ptr failure;
  try {
    auto restoring = db::restore(db, data, isOverride);
    co_await restoring;
  } catch (...) {
    failure = std::current_exception();
  }
  // The files are undone only for a failed database step. Once the rows are in, they belong with
  // the new files, so a later failure leaves both in place.
  if (failure) {
    copies.putBack();
    std::rethrow_exception(failure);
  }

  // Providers the restore took away leave their caches behind otherwise.
  auto namesRead = db.clashProvidersDao().fileNames().get();
  const std::vector<std::string> fileNames = co_await namesRead;
  const std::set<std::string> kept(fileNames.begin(), fileNames.end());
  for (const ClashProvider& p : before) {
    // Matched by file name, not by id. With a and b before and a and c after, b's source and
    // compiled copy go, and a's source stays.
    if (kept.contains(p.fileName())) continue;
    removeIfExists(p.path(paths));
    removeIfExists(p.compiledPath(paths));
  }
  // A restored local source is compiled again on first use.
  for (const ClashProvider& p : data.providers)
    if (p.url.empty()) removeIfExists(p.compiledPath(paths));

  if (!settings) co_return;
  Config next = *settings;
  const VpnProps& local = read(vpnSettingProvider);
  // Two parts fall back to the settings in use: access control when the backup lists no packages,
  // and davProps when the backup has none.
  if (!next.vpnProps.accessControlProps.hasPackages())
    next.vpnProps.accessControlProps = local.accessControlProps;
  if (!next.davProps) next.davProps = read(davSettingProvider);
  writeConfig(container(), next);
}

}  // namespace tw
