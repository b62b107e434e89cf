// Data-directory clean-up: finding orphaned profile, provider and script files, and clearing all
// data.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "platform/async/future.h"
#include "platform/prefs/preferences.h"

namespace tw {

// What is still in use; everything else in the data folders is an orphan.
struct ShakingProfileInput {
  std::set<int64_t> profileIds;
  std::set<std::string> providerFileNames;  // rule-provider cache names (ClashProvider::fileName)
  std::set<int64_t> scriptIds;
  bool operator==(const ShakingProfileInput&) const = default;
};

// The entries of the profiles, providers, provider-cache and scripts folders that belong to no
// profile, provider or script, each list sorted, in that folder order. An entry belongs to an
// id when its name up to the first "." is that id ("5.yaml", "5.yaml.123.tmp", folder "5");
// a cache entry when it is the file name or the name + ".mrs". Missing folders give nothing.
// Reads only; links are judged by their own name and never followed.
std::vector<AppPath::Path> findOrphanedFiles(const ShakingProfileInput& input,
                                             const AppPath& paths);

// findOrphanedFiles on the shared worker pool.
async::Future<std::vector<AppPath::Path>> shakingProfileTask(ShakingProfileInput input,
                                                             AppPath paths);

// Closes the application-wide database (the database layer passes it: this layer cannot link it).
using DatabaseCloser = std::function<async::Future<void>()>;

// Clears the preferences (a failure there fails the call), closes the database (a failure is
// logged "close database failed: <error>" at warning level), then deletes everything in the
// data folder but the instance lock: database and journals, profiles, providers, scripts, geo
// data. Links inside are removed themselves; nothing outside the folder is touched.
async::Future<void> clearAppData(Preferences& preferences, DatabaseCloser closeDatabase,
                                 const AppPath& paths);

}  // namespace tw
