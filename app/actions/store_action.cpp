/*
 * Saves the settings, removes files nothing refers to, and wipes the user's data. Settings changes
 * are gathered under one debounce key, and the configuration is read when the save fires. The
 * clean-up collects the ids and names still in use, has a task search for orphans, and deletes
 * those on the worker pool. Clearing cancels the waiting save first, drops the core's state per
 * profile, then deletes the data and exits without saving.
 */
#include "actions/store_action.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "common/data_cleanup.h"
#include "base/file_ext.h"
#include "platform/async/combinators.h"
#include "platform/async/worker_pool.h"
#include "actions/system_action.h"
#include "providers/config/settings_providers.h"

namespace tw {

const state::NotifierProvider<StoreAction> storeActionProvider("storeActionProvider",
                                                               state::Lifetime::keepAlive);

namespace {

const std::string kSaveKey(Enum<FunctionTag>::name(FunctionTag::savePreferences));

// A folder name that reads as a profile id: an integer of at least 1.
std::optional<int64_t> profileIdOfFolder(const std::string& name) {
  // The whole name must be the number: "42" gives 42, while "42a", "0", an empty name and one too
  // large for 64 bits give nothing.
  int64_t value = 0;
  const auto* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 1) return std::nullopt;
  return value;
}

// Turns a thrown failure into text, so one profile cannot fail the whole wait in handleClear; an
// empty answer means there is nothing to log.
async::Future<std::string> clearEffectOf(CoreFacade& core, int64_t id) {
  std::exception_ptr failure;
  std::string answer;
  try {
    answer = co_await core.clearEffect(id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) answer = "clearEffect(" + std::to_string(id) + ") failed: " + compactError(failure);
  co_return answer;
}

}  // namespace

void StoreAction::savePreferencesDebounce() {
  auto* self = this;
  debouncer().call(kSaveKey, [self] {
    const Config config = self->read(configProvider);
    return self->ports().desktop.saveConfig(config);
  });
}

async::Future<void> StoreAction::shakingStore() {
  const auto& data = ports().data;
  ShakingProfileInput input;
  for (const auto& p : data.profiles()) input.profileIds.insert(p.id);
  const auto stored = co_await data.storedProfileIds();
  // Both sources are joined, so a profile known only to memory or only to the table still counts
  // as in use. A failed read ends the task before anything is deleted.
  input.profileIds.insert(stored.begin(), stored.end());
  const auto scripts = co_await data.scriptIds();
  input.scriptIds.insert(scripts.begin(), scripts.end());
  const auto names = co_await data.ruleProviderFileNames();
  input.providerFileNames.insert(names.begin(), names.end());
  auto searching = shakingProfileTask(std::move(input), ports().appPaths());
  const auto orphans = co_await searching;
  std::vector<async::Future<void>> deletions;
  for (const auto& path : orphans) {
    deletions.push_back(
        async::WorkerPool::shared().run([](std::filesystem::path p) { safeDeletePath(p); }, path));
  }
  auto deleting = async::whenAll(std::move(deletions));
  co_await deleting;
}

async::Future<void> StoreAction::handleClear() {
  // A save firing later would write the settings back.
  debouncer().cancel(kSaveKey);
  const AppPath& paths = ports().appPaths();
  std::set<int64_t> ids;
  for (const auto& p : ports().data.profiles()) ids.insert(p.id);
  std::error_code ec;
  // Adds provider folders whose profile is no longer listed; a root folder that cannot be opened
  // yields no entries.
  for (const auto& entry : std::filesystem::directory_iterator(paths.getProvidersRootPath(), ec)) {
    if (!entry.is_directory(ec)) continue;
    if (auto id = profileIdOfFolder(entry.path().filename().string())) ids.insert(*id);
  }
  std::vector<async::Future<std::string>> clears;
  for (int64_t id : ids) clears.push_back(clearEffectOf(core(), id));
  auto dropping = async::whenAll(std::move(clears));
  const auto answers = co_await dropping;
  for (const auto& answer : answers) {
    if (!answer.empty()) commonPrint().log(answer, LogLevel::warning);
  }
  // Scripts, provider caches, the generated configuration and geo data go too, not only profiles.
  auto preferences = ports().desktop.preferences;
  if (!preferences) preferences = Preferences::openIn(paths.homeDirPath());
  auto clearing = clearAppData(*preferences, ports().desktop.closeDatabase, paths);
  co_await clearing;
  // False, because a save would put the configuration still in memory back on disk.
  co_await container().notifier(systemActionProvider).handleExit(false);
}

}  // namespace tw
