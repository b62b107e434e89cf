/*
 * Turns core events into application state and turns state changes into core set-up work. start
 * registers the object as an event listener and installs the reactions, and stop undoes both.
 * Events arrive at the on... methods, which write to container notifiers or hand over to the
 * actions; notices go through the throttler or straight to the shell. Work that outlives a call
 * carries a copy of the shared alive_ flag and checks it before touching state, so nothing late
 * takes effect after stop.
 */
#include "manager/core_manager.h"

#include <stdexcept>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "l10n/app_localizations.h"
#include "providers/app/external_providers.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

namespace {
// Runs in the member initialiser list, before requireBound in the constructor body, because
// container_ is a reference and can't be bound to null.
state::Container& requireContainer(state::Container* c) {
  if (!c) throw std::invalid_argument("CoreManager needs a state container");
  return *c;
}

template <class P>
void increment(state::Container& c, const P& counter, std::size_t by = 1) {
  // The step is cast to the counter's own value type: a counter at 40 and a batch of 3 give 43.
  auto& n = c.notifier(counter);
  n.setValue(n.value() + static_cast<decltype(n.value())>(by));
}
}  // namespace

std::string tagKey(FunctionTag tag) { return std::string(Enum<FunctionTag>::name(tag)); }

// Reads deps_.container and not the parameter, which has been moved from by then. This relies on
// deps_ being declared before container_.
CoreManager::CoreManager(Deps deps)
    : deps_(std::move(deps)), container_(requireContainer(deps_.container)) {
  requireBound("CoreManager", {{"an event manager", deps_.events != nullptr},
                               {"a core", deps_.core != nullptr},
                               {"actions", deps_.actions != nullptr},
                               {"a shell", deps_.shell != nullptr},
                               {"a throttler", deps_.throttler != nullptr},
                               {"a debouncer", deps_.debouncer != nullptr},
                               {"the updateParams watch", bool(deps_.watches.updateParams)},
                               {"the setupPatch watch", bool(deps_.watches.setupPatch)},
                               {"the globalRules watch", bool(deps_.watches.globalRules)}});
}

CoreManager::~CoreManager() { stop(); }

void CoreManager::start() {
  if (started()) return;
  // Each start makes a new flag, so work left from an earlier run still holds the old false one
  // and stays dead after a restart.
  alive_ = std::make_shared<bool>(true);
  deps_.events->addListener(this);
  deps_.actions->ensureUpdatingAction();
  installReactions();
}

// The flag is set to false but kept, so copies held by pending callbacks see the change and a
// second stop returns early.
void CoreManager::stop() {
  if (!started()) return;
  *alive_ = false;
  deps_.events->removeListener(this);
  subscriptions_.clear();
}

void CoreManager::installReactions() {
  auto alive = alive_;
  subscriptions_.push_back(container_.listen(
      currentProfileIdProvider,
      [this, alive](const std::optional<int64_t>* previous, const std::optional<int64_t>& next) {
        // A missing previous value counts as a change; only a known, equal profile id is skipped.
        if (previous && *previous == next) return;
        // stop can come between this request and the frame, so the flag is tested before this is
        // used. The future is dropped because the action reports its own failures.
        deps_.shell->runAfterFrame([this, alive] {
          if (*alive) deps_.actions->fullSetup().ignore();
        });
      }));
  subscriptions_.push_back(
      deps_.watches.updateParams([this] { deps_.actions->updateConfigDebounce(); }));
  subscriptions_.push_back(
      deps_.watches.setupPatch([this](bool force) { deps_.actions->applyProfileDebounce(force); }));
  subscriptions_.push_back(
      deps_.watches.globalRules([this] { deps_.actions->applyIfGlobalRulesUsed(); }));
  subscriptions_.push_back(watchProjection(
      container_, appSettingProvider,
      [](const AppSettingProps& s) { return s.openLogs; })([this] { syncLogStream(); }));
  // Reacts to the turn to connected, not to repeats of it. A null previous also counts as that
  // turn, so a core found connected gets its log stream matched to openLogs.
  subscriptions_.push_back(container_.listen(
      coreStatusProvider,
      [this](const CoreStatus* previous, const CoreStatus& next) {
        if (next == CoreStatus::connected && (!previous || *previous != CoreStatus::connected))
          syncLogStream();
      },
      true));
}

// Reads both holders afresh, so the setting and the status can trigger it in either order. A
// change of openLogs while disconnected does nothing here and is picked up at the next connect.
void CoreManager::syncLogStream() {
  if (container_.read(coreStatusProvider) != CoreStatus::connected) return;
  if (container_.read(appSettingProvider).openLogs)
    deps_.core->startLog();
  else
    deps_.core->stopLog();
}

void CoreManager::showThrottled(FunctionTag tag, std::string text) {
  // The closure keeps its own shared pointer to the shell and doesn't capture this, so it doesn't
  // depend on the manager's lifetime.
  auto shell = deps_.shell;
  // The tag is the throttle key, so core error notices and dialer loop notices don't hold each
  // other back.
  deps_.throttler->call(
      tagKey(tag),
      [shell, text = std::move(text)] { shell->showNotifier(text, MessageLevel::error); },
      kNotifierThrottle, true);
}

void CoreManager::onLog(const Log& log) {
  container_.notifier(logsProvider).add(log);
  // The line itself is the core's own (Go) text: it stays in the logs, the toast says where.
  if (log.logLevel == LogLevel::error)
    showThrottled(FunctionTag::coreErrorNotifier,
                  currentAppLocalizations()->coreReportedError().toStdString());
}

void CoreManager::onLogs(const std::vector<Log>& logs) {
  container_.notifier(logsProvider).addAll(logs);
  for (const Log& log : logs) {
    if (log.logLevel != LogLevel::error) continue;
    showThrottled(FunctionTag::coreErrorNotifier,
                  currentAppLocalizations()->coreReportedError().toStdString());
    break;  // one toast says it for the whole batch
  }
}

void CoreManager::onRequests(const std::vector<TrackerInfo>& requests) {
  if (requests.empty()) return;
  container_.notifier(requestsProvider).appendAll(requests);
  // Counts the requests received, whatever the list keeps: a batch of 3 raises the counter by 3.
  increment(container_, requestCountProvider, requests.size());
}

void CoreManager::onDnsQueries(const std::vector<DnsQuery>& queries) {
  if (queries.empty()) return;
  container_.notifier(dnsQueriesProvider).appendAll(queries);
  increment(container_, dnsQueryCountProvider, queries.size());
}

void CoreManager::onDelay(const Delay& delay) {
  // The delay is stored at once; only the regrouping that follows from it waits for the debouncer.
  deps_.actions->setDelay(delay);
  auto alive = alive_;
  auto actions = deps_.actions;
  deps_.debouncer->call(
      tagKey(FunctionTag::updateDelay),
      [alive, actions] {
        if (*alive) actions->updateGroupsDebounce();
      },
      kDelayDebounce);
}

void CoreManager::onRequest(const TrackerInfo& info) {
  container_.notifier(requestsProvider).addRequest(info);
  increment(container_, requestCountProvider);
}

void CoreManager::onRequestTraffic(const core::RequestTraffic& traffic) {
  // Traffic belongs to a request already counted on arrival, so the counter stays as it is.
  container_.notifier(requestsProvider).updateTraffic(traffic);
}

void CoreManager::onDns(const DnsQuery& query) {
  container_.notifier(dnsQueriesProvider).addDnsQuery(query);
  increment(container_, dnsQueryCountProvider);
}

void CoreManager::onLoaded(const std::string& providerName) {
  auto alive = alive_;
  auto actions = deps_.actions;
  auto* debouncer = deps_.debouncer;
  auto* container = &container_;
  deps_.core->getExternalProvider(providerName)
      .onDone([alive, actions, debouncer, container, providerName](const auto& done) {
        // The error path runs before the flag test because it only writes to the log and touches
        // no state.
        if (done.hasError()) {
          done.ignore();
          commonPrint().log("Reading the loaded provider " + providerName +
                                " failed: " + compactError(done.error()),
                            LogLevel::warning);
          return;
        }
        if (!*alive) return;
        container->notifier(providersProvider).setProvider(done.value());
        debouncer->call(
            tagKey(FunctionTag::loadedProvider),
            [alive, actions] {
              // Tested a second time, since stop can also come during the debounce wait.
              if (*alive) actions->updateGroupsDebounce();
            },
            kLoadedDebounce);
      });
}

void CoreManager::onCrash(const std::string& message) {
  // Makes a repeated report harmless: the first one sets disconnected, and a second then returns
  // here without another log line or notice.
  if (container_.read(coreStatusProvider) != CoreStatus::connected) return;
  container_.notifier(coreStatusProvider).setValue(CoreStatus::disconnected);
  commonPrint().log("the core stopped: " + message, LogLevel::warning);
  if (deps_.shell->isForeground())
    deps_.shell->showContextNotifier(currentAppLocalizations()->coreStoppedError().toStdString(),
                                     MessageLevel::error);
}

void CoreManager::onGeoUpdate(const std::string& type, bool updating, bool skipped,
                              const std::optional<std::string>& error) {
  deps_.actions->handleGeoUpdate(type, updating, skipped, error);
}

void CoreManager::onRouteChanged(const RouteSnapshot& snapshot) {
  deps_.actions->applyRouteSnapshot(snapshot);
}

void CoreManager::onDialerLoop(const std::string& dialerName) {
  const auto l10n = currentAppLocalizations();
  // The throttle key is the tag and not the dialer's name, so loops of two dialers in quick
  // succession share one throttle.
  showThrottled(FunctionTag::dialerLoopNotifier,
                l10n->dialerProxyLoopStopped(QString::fromStdString(dialerName)).toStdString());
}

}  // namespace tw
