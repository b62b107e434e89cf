#include "actions/resources_action.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "database/clash_providers_dao.h"
#include "database/database.h"
#include "database/icons_dao.h"
#include "database/scripts_dao.h"
#include "l10n/app_localizations.h"
#include "models/app/file_info.h"
#include "platform/async/combinators.h"
#include "actions/clash_providers_action.h"
#include "actions/geo_resource_action.h"
#include "actions/icon_sets_action.h"
#include "actions/scripts_action.h"
#include "actions/updating_track.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/database_provider.h"
#include "providers/errors/user_facing_error.h"
#include "providers/global_state.h"

namespace tw {

const state::NotifierProvider<ResourcesAction> resourcesActionProvider("resourcesActionProvider",
                                                                       state::Lifetime::keepAlive);

async::Future<void> ResourcesAction::updateIconSet(IconSet set) {
  auto* c = &container();
  const std::string key = set.updatingKey();
  return trackUpdating(c->notifier(updatingKeysProvider), key, [c, set] {
    return c->notifier(iconSetsActionProvider).sync(set).then([](const IconSet&) {});
  });
}

async::Future<void> ResourcesAction::updateRuleProvider(ClashProvider provider) {
  auto* c = &container();
  const std::string key = provider.updatingKey();
  return trackUpdating(c->notifier(updatingKeysProvider), key, [c, provider] {
    return c->notifier(clashProvidersActionProvider)
        .putProvider(provider, std::nullopt, provider, true)
        .then([](const ClashProvider&) {});
  });
}

async::Future<void> ResourcesAction::updateScript(Script script) {
  // The scripts action marks the script busy itself.
  return container().notifier(scriptsActionProvider).updateScript(std::move(script));
}

namespace {

// What updateAll shares with its item runs, which may finish in any order.
struct UpdateAllJob {
  std::shared_ptr<const AppLocalizations> l10n;
  std::vector<UpdatingMessage> messages;
};

std::string failureText(const UpdateAllJob& job, const std::exception_ptr& error) {
  return userFacingErrorMessage(error, *job.l10n);
}

async::Future<void> runOne(std::shared_ptr<UpdateAllJob> job, bool busy, std::string label,
                           std::function<async::Future<void>()> operation) {
  if (busy) co_return;
  auto running = failureOf(std::move(operation));
  const std::exception_ptr failure = co_await running;
  if (failure) job->messages.push_back({std::move(label), failureText(*job, failure)});
}

}  // namespace

async::Future<std::vector<UpdatingMessage>> ResourcesAction::updateAll() {
  auto job = std::make_shared<UpdateAllJob>();
  job->l10n = currentAppLocalizations();
  db::Database& db = *read(databaseProvider);
  auto iconSetsRead = db.iconSetsDao().query().get();
  auto scriptsRead = db.scriptsDao().query().get();
  auto providersRead = db.clashProvidersDao().query().get();
  auto all =
      async::whenAllOf(std::move(iconSetsRead), std::move(scriptsRead), std::move(providersRead));
  auto [iconSets, scripts, providers] = co_await all;

  auto* c = &container();
  const UpdatingKeySet busyKeys = read(updatingKeysProvider);
  const auto busy = [&busyKeys](const std::string& key) {
    return std::find(busyKeys.begin(), busyKeys.end(), key) != busyKeys.end();
  };
  std::vector<async::Future<void>> runs;
  for (const GeoResource file : Enum<GeoResource>::values()) {
    runs.push_back(
        runOne(job, busy(geoResourceUpdatingKey(file)), std::string(Enum<GeoResource>::name(file)),
               [c, file] {
                 return c->notifier(geoResourceActionProvider).updateGeoResource(file, false);
               }));
  }
  for (const IconSet& set : iconSets) {
    if (set.url.empty()) continue;
    runs.push_back(
        runOne(job, busy(set.updatingKey()), set.name, [this, set] { return updateIconSet(set); }));
  }
  for (const ClashProvider& provider : providers) {
    if (provider.url.empty()) continue;
    runs.push_back(runOne(job, busy(provider.updatingKey()), provider.label,
                          [this, provider] { return updateRuleProvider(provider); }));
  }
  for (const Script& script : scripts) {
    if (!script.url) continue;
    runs.push_back(runOne(job, busy(script.updatingKey()), script.label,
                          [this, script] { return updateScript(script); }));
  }
  auto finished = async::whenAll(std::move(runs));
  co_await finished;
  co_return job->messages;
}

async::Future<void> ResourcesAction::tryUpdate(std::string label,
                                               std::function<async::Future<void>()> operation) {
  auto running = failureOf(std::move(operation));
  const std::exception_ptr failure = co_await running;
  if (failure)
    commonPrint().log("auto update " + label + ": " + compactError(failure), LogLevel::warning);
}

async::Future<void> ResourcesAction::autoUpdate() {
  const PatchClashConfig patch = read(patchClashConfigProvider);
  if (!patch.geoAutoUpdate || running_) co_return;
  running_ = true;
  std::exception_ptr failure;
  try {
    const auto interval = std::chrono::hours(patch.geoUpdateInterval);
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(ports().wallClock());
    const auto due = [&](std::optional<DateTime> stamp) {
      return !stamp || *stamp + interval < now;
    };
    db::Database& db = *read(databaseProvider);

    auto iconSetsRead = db.iconSetsDao().query().get();
    const std::vector<IconSet> iconSets = co_await iconSetsRead;
    for (const IconSet& set : iconSets) {
      if (set.url.empty() || !due(set.lastUpdateTime)) continue;
      auto updating = tryUpdate(set.name, [this, set] { return updateIconSet(set); });
      co_await updating;
    }

    auto scriptsRead = db.scriptsDao().query().get();
    const std::vector<Script> scripts = co_await scriptsRead;
    for (const Script& script : scripts) {
      if (!script.url || !(script.lastUpdateTime.value() + interval < now)) continue;
      auto updating = tryUpdate(script.label, [this, script] { return updateScript(script); });
      co_await updating;
    }

    auto providersRead = db.clashProvidersDao().query().get();
    const std::vector<ClashProvider> providers = co_await providersRead;
    const AppPath& paths = ports().appPaths();
    for (const ClashProvider& provider : providers) {
      // Rule providers compile in the core: a core that went away ends the pass.
      if (read(coreStatusProvider) != CoreStatus::connected) break;
      if (provider.url.empty()) continue;
      const std::optional<FileInfo> info = getFileInfo(provider.path(paths));
      if (!due(info ? info->lastModified : std::nullopt)) continue;
      auto updating =
          tryUpdate(provider.label, [this, provider] { return updateRuleProvider(provider); });
      co_await updating;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  running_ = false;
  if (failure) std::rethrow_exception(failure);
}

void bindResourcesPorts(ActionPorts& ports, state::Container& container) {
  auto* c = &container;
  ports.neighbours.autoUpdateResources = [c] {
    return c->notifier(resourcesActionProvider).autoUpdate();
  };
}

}  // namespace tw
