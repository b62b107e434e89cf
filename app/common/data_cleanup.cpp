/*
 * Finds files whose profile, script or provider is gone, and wipes the data folder on request. The
 * search only reports paths and deletes nothing; it compares the names on disk with the ids and
 * file names in the input, so that input must be complete or files in use are listed too. The wipe
 * runs in a fixed order: preferences, database, then files on the worker pool.
 */
#include "common/data_cleanup.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/file_ext.h"
#include "platform/async/worker_pool.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Path = AppPath::Path;

// The decimal id an entry's name starts with ("12.yaml" -> 12); none for any other name.
std::optional<int64_t> leadingId(const std::string& name) {
  const std::string token = name.substr(0, name.find('.'));
  // A leading zero or sign is refused, so "012.yaml" does not pass for profile 12.
  if (token.empty() || token.front() == '0' || token.front() == '-' || token.front() == '+')
    return std::nullopt;
  int64_t id = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
  // The whole token must be digits that fit: "12a.yaml" stops early and a number beyond int64_t
  // reports an error, and both give none.
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return id;
}

// Appends the direct children of folder for which keep says false. A missing folder adds nothing,
// and an error on the way ends the listing with what was found so far. Directory order is
// unspecified, so each batch is sorted to give a stable result.
template <class Keep>
void collect(const Path& folder, Keep keep, std::vector<Path>& out) {
  std::error_code ec;
  std::vector<Path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!keep(it->path().filename().string(), *it)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

// is_directory follows links, so the second test is needed to turn away a link that points to a
// folder.
bool isOwnDirectory(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec) && !entry.is_symlink(ec);
}

// Everything the client keeps for the user goes (database with its journals, profiles,
// providers and their caches, scripts, geo data, settings), so the next start is a fresh one.
// Only the lock stays: this process still holds it. Links are removed, never followed.
void deleteData(const Path& home, const Path& lockFile) {
  std::error_code ec;
  std::vector<Path> entries;
  for (fs::directory_iterator it(home, ec), end; !ec && it != end; it.increment(ec))
    if (it->path() != lockFile) entries.push_back(it->path());
  for (const Path& entry : entries) safeDeletePath(entry);
}

}  // namespace

std::vector<Path> findOrphanedFiles(const ShakingProfileInput& input, const AppPath& paths) {
  std::vector<Path> out;
  const auto ofProfile = [&](const std::string& name, const fs::directory_entry&) {
    const auto id = leadingId(name);
    return id && input.profileIds.contains(*id);
  };
  collect(paths.profilesPath(), ofProfile, out);
  const Path cacheDir = paths.providerCacheDirPath();
  collect(
      paths.getProvidersRootPath(),
      [&](const std::string& name, const fs::directory_entry& entry) {
        // The cache folder lives among the profile folders and has no id, so it is let through by
        // path. Other folders must be named by the bare id: "12" stays for profile 12, "12.old" is
        // listed although its leading id matches.
        if (entry.path() == cacheDir) return isOwnDirectory(entry);
        return isOwnDirectory(entry) && ofProfile(name, entry) &&
               std::to_string(*leadingId(name)) == name;
      },
      out);
  collect(
      cacheDir,
      [&](const std::string& name, const fs::directory_entry&) {
        static constexpr std::string_view kCompiled = ".mrs";
        if (input.providerFileNames.contains(name)) return true;
        // A compiled file lives as long as its source: "ads.yaml.mrs" stays while "ads.yaml" is
        // known.
        return name.ends_with(kCompiled) &&
               input.providerFileNames.contains(name.substr(0, name.size() - kCompiled.size()));
      },
      out);
  collect(
      paths.scriptsPath(),
      [&](const std::string& name, const fs::directory_entry&) {
        const auto id = leadingId(name);
        return id && input.scriptIds.contains(*id);
      },
      out);
  return out;
}

async::Future<std::vector<Path>> shakingProfileTask(ShakingProfileInput input, AppPath paths) {
  return async::WorkerPool::shared().run(
      [](const ShakingProfileInput& in, const AppPath& p) { return findOrphanedFiles(in, p); },
      std::move(input), std::move(paths));
}

async::Future<void> clearAppData(Preferences& preferences, DatabaseCloser closeDatabase,
                                 const AppPath& paths) {
  // If the preferences cannot be cleared, nothing else is touched and the caller gets the error.
  try {
    preferences.clearPreferences();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
  async::Future<void> closed;
  // A closer that throws directly is turned into a failed future, so both kinds of failure reach
  // the same handler. That one logs and goes on: the files are deleted even when closing failed.
  try {
    closed = closeDatabase ? closeDatabase() : async::makeReadyFuture();
  } catch (...) {
    closed = async::makeFailedFuture<void>(std::current_exception());
  }
  return closed
      .catchError([](std::exception_ptr error) {
        commonPrint().log("close database failed: " + compactError(error), LogLevel::warning);
      })
      .then([home = paths.homeDirPath(), lock = paths.lockFilePath()] {
        // Runs only after the close has ended, so the database files are not removed during it.
        // Home and lock are captured as copies because paths is a reference that may be gone by
        // then.
        return async::WorkerPool::shared().run(deleteData, home, lock);
      });
}

}  // namespace tw
