#include "actions/proxies_action.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/unique_id.h"
#include "core/core_method_exception.h"
#include "l10n/app_localizations.h"
#include "platform/async/retry.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/state/proxies/delay_holders.h"
#include "providers/state/proxies/real_selection.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw {

const state::NotifierProvider<ProxiesAction> proxiesActionProvider("proxiesActionProvider",
                                                                   state::Lifetime::keepAlive);

namespace {

std::string tagKey(FunctionTag tag) { return std::string(Enum<FunctionTag>::name(tag)); }

std::string changeProxyFailedText() {
  try {
    if (auto l10n = currentAppLocalizations()) return l10n->changeProxyFailedTip().toStdString();
  } catch (...) {
  }
  return "Failed to switch proxy; the previous selection has been restored";
}

void logCoreFailure(const std::string& line, const std::exception_ptr& failure) {
  commonPrint().log(line + compactError(failure), core::coreFailureLogLevel(failure));
}

}  // namespace

ProxiesAction::ProxiesAction() : delayPool_(kDelayPoolSize) {}

std::monostate ProxiesAction::build(state::Ref& ref) {
  ref.onDispose([this] { cancelFlushTimer(); });
  ref.listen(coreStatusProvider, [this](const CoreStatus*, const CoreStatus& next) {
    if (next != CoreStatus::connected) cancelDelayTests();
  });
  return {};
}

std::string ProxiesAction::currentSelectedName(const std::string& groupName) const {
  const auto profile = currentProfile();
  if (!profile) return {};
  const std::string* name = profile->selectedMap.find(groupName);
  return name ? *name : std::string();
}

async::Future<void> ProxiesAction::updateGroups() {
  std::exception_ptr failure;
  try {
    auto& groups = container().notifier(groupsProvider);
    auto fetched = async::retry([this] { return fetchGroups(); },
                                [](const std::vector<Group>& list) { return list.empty(); });
    std::vector<Group> list = co_await fetched;
    groups.setValue(std::move(list));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) logCoreFailure("updateGroups failed: ", failure);
}

async::Future<std::vector<Group>> ProxiesAction::fetchGroups() {
  const ProxiesSortType sortType = read(proxiesStyleSettingProvider).sortType;
  DelayMap delays = read(delayDataSourceProvider);
  std::string testUrl = read(patchClashConfigProvider).testUrl;
  const auto profile = currentProfile();
  OrderedMap<std::string> selected = profile ? profile->selectedMap : OrderedMap<std::string>();
  std::exception_ptr failure;
  try {
    auto groups = proxiesCore().getProxiesGroups(std::move(testUrl), std::move(delays),
                                                 std::move(selected), sortType);
    co_return co_await groups;
  } catch (...) {
    failure = std::current_exception();
  }
  logCoreFailure("updateGroups error: ", failure);
  co_return std::vector<Group>();
}

void ProxiesAction::updateGroupsDebounce() {
  debouncer().call(tagKey(FunctionTag::updateGroups), [this] { return updateGroups(); });
}

void ProxiesAction::changeProxyDebounce(const std::string& groupName,
                                        const std::string& proxyName) {
  if (!previousSelections_.contains(groupName))
    previousSelections_[groupName] = currentSelectedName(groupName);
  updateCurrentSelectedMap(groupName, proxyName);
  debouncer().call(
      tagKey(FunctionTag::changeProxy) + ":" + groupName,
      [this, groupName, proxyName] { return changeProxyThenReload(groupName, proxyName); });
}

async::Future<void> ProxiesAction::changeProxyThenReload(std::string groupName,
                                                         std::string proxyName) {
  co_await changeProxy(std::move(groupName), std::move(proxyName));
  updateGroupsDebounce();
}

async::Future<void> ProxiesAction::changeProxy(std::string groupName, std::string proxyName) {
  std::string rollback;
  if (auto it = previousSelections_.find(groupName); it != previousSelections_.end()) {
    rollback = it->second;
    previousSelections_.erase(it);
  } else {
    rollback = currentSelectedName(groupName);
  }
  auto selected = updateCurrentSelectedMap(groupName, proxyName);
  co_await selected;
  const std::string change = "changeProxy(" + groupName + " -> " + proxyName + ") ";
  ChangeProxyResult result;
  std::exception_ptr failure;
  try {
    ChangeProxyParams params;
    params.groupName = groupName;
    params.proxyName = proxyName;
    auto answer = proxiesCore().changeProxy(std::move(params));
    result = co_await answer;
    if (!result.message.empty()) throw std::runtime_error(result.message);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    logCoreFailure(change + "failed: ", failure);
    auto restored = updateCurrentSelectedMap(groupName, rollback);
    co_await restored;
    if (auto* messenger = globalState().messenger)
      messenger->showErrorNotifier(changeProxyFailedText());
    co_return;
  }
  if (!result.changed) co_return;
  try {
    auto reset = read(appSettingProvider).closeConnections ? proxiesCore().closeConnections()
                                                           : proxiesCore().resetConnections();
    co_await reset;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) logCoreFailure(change + "connection reset failed: ", failure);
}

async::Future<void> ProxiesAction::updateCurrentSelectedMap(const std::string& groupName,
                                                            const std::string& proxyName) {
  auto profile = currentProfile();
  if (!profile) return async::makeReadyFuture();
  const std::string* now = profile->selectedMap.find(groupName);
  if (now && *now == proxyName) return async::makeReadyFuture();
  profile->selectedMap.set(groupName, proxyName);
  return ports().data.putProfile(std::move(*profile));
}

void ProxiesAction::updateCurrentGroupName(const std::string& groupName) {
  auto profile = currentProfile();
  if (!profile || profile->currentGroupName == groupName) return;
  profile->currentGroupName = groupName;
  ports().data.putProfile(std::move(*profile));
}

std::vector<ProxiesAction::DelayTestTarget> ProxiesAction::resolveDelayTestTargets(
    const std::vector<DelayTestRequest>& requests) const {
  const std::vector<Group> groups = read(groupsProvider);
  const GroupIndex index(groups);
  const auto profile = currentProfile();
  const SelectedMap selected = profile ? profile->selectedMap : SelectedMap();
  std::vector<DelayTestTarget> targets;
  std::set<std::string> seen;
  for (const auto& request : requests) {
    const std::string url = read(realTestUrlProvider(TestUrlArg(request.testUrl)));
    for (const auto& proxy : request.proxies) {
      const SelectedProxyState state = computeRealSelectedProxyState(proxy.name, index, selected);
      if (state.proxyName.empty()) continue;
      DelayTestTarget target;
      target.proxyName = state.proxyName;
      target.testUrl = nonBlankOr(state.testUrl, url);
      target.key = delayTestKey(target.testUrl, target.proxyName);
      if (!seen.insert(target.key).second) continue;
      targets.push_back(std::move(target));
    }
  }
  return targets;
}

async::Future<void> ProxiesAction::runDelayTests(std::vector<DelayTestRequest> requests) {
  std::vector<DelayTestTarget> targets = resolveDelayTestTargets(requests);
  if (targets.empty()) co_return;
  auto job = std::make_shared<DelayTestJob>();
  job->timeout = std::chrono::milliseconds(read(appSettingProvider).delayTestTimeout);
  std::vector<std::string> acquired, started;
  const std::size_t idle = delayPool_.idleSlots();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    job->keys.insert(targets[i].key);
    acquired.push_back(targets[i].key);
    if (i < idle) {
      job->started.insert(targets[i].key);
      started.push_back(targets[i].key);
    }
  }
  delayJobs_.push_back(job);
  container().notifier(pendingDelayTestsProvider).apply(acquired, started);
  std::vector<async::Future<void>> runs;
  runs.reserve(targets.size());
  for (auto& target : targets)
    runs.push_back(delayPool_.run(
        [this, job, target = std::move(target)] { return runDelayTest(job, target); }));
  std::exception_ptr failure;
  try {
    auto all = async::whenAll(std::move(runs));
    co_await all;
  } catch (...) {
    failure = std::current_exception();
  }
  std::erase(delayJobs_, job);
  flushDelayResults();
  const std::set<std::string> remaining = std::move(job->keys);
  job->keys.clear();
  std::vector<std::string> finished, released;
  for (const auto& key : remaining)
    (job->started.contains(key) ? finished : released).push_back(key);
  if (!finished.empty() || !released.empty())
    container().notifier(pendingDelayTestsProvider).apply({}, {}, finished, released);
  if (failure) std::rethrow_exception(failure);
}

async::Future<void> ProxiesAction::runDelayTest(std::shared_ptr<DelayTestJob> job,
                                                DelayTestTarget target) {
  if (job->cancelled) co_return;
  if (!job->started.contains(target.key)) {
    startedKeys_.push_back(target.key);
    scheduleDelayFlush();
  }
  std::exception_ptr failure;
  try {
    auto answer = proxiesCore().getDelay(target.testUrl, target.proxyName, job->timeout);
    std::optional<Delay> result = co_await answer;
    if (result && !job->cancelled) setDelay(std::move(*result));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const core::CoreMethodException& e) {
      if (e.isCoreUnavailable()) job->cancelled = true;
    } catch (...) {
    }
    logCoreFailure("Delay test failed for " + target.proxyName + ": ", failure);
  }
  if (job->keys.erase(target.key)) {
    finishedKeys_.push_back(target.key);
    scheduleDelayFlush();
  }
}

void ProxiesAction::scheduleDelayFlush() {
  if (flushTimer_) return;
  flushTimer_ = async::Scheduler::require().timer(kFlushDelay, [this] { flushDelayResults(); });
}

void ProxiesAction::cancelFlushTimer() {
  if (!flushTimer_) return;
  flushTimer_->cancel();
  flushTimer_.reset();
}

void ProxiesAction::flushDelayResults() {
  cancelFlushTimer();
  if (!pendingDelays_.empty()) {
    std::vector<Delay> batch = std::move(pendingDelays_);
    pendingDelays_.clear();
    container().notifier(delayDataSourceProvider).setDelays(batch);
  }
  if (!startedKeys_.empty() || !finishedKeys_.empty()) {
    std::vector<std::string> started = std::move(startedKeys_);
    std::vector<std::string> finished = std::move(finishedKeys_);
    startedKeys_.clear();
    finishedKeys_.clear();
    container().notifier(pendingDelayTestsProvider).apply({}, started, finished);
  }
}

void ProxiesAction::setDelay(Delay delay) {
  pendingDelays_.push_back(std::move(delay));
  scheduleDelayFlush();
}

void ProxiesAction::cancelDelayTests() {
  for (auto& job : delayJobs_) {
    job->cancelled = true;
    job->keys.clear();
  }
  cancelFlushTimer();
  pendingDelays_.clear();
  startedKeys_.clear();
  finishedKeys_.clear();
  container().notifier(pendingDelayTestsProvider).clear();
}

async::Future<void> ProxiesAction::delayTest(std::vector<Proxy> proxies,
                                             std::optional<std::string> testUrl) {
  std::vector<DelayTestRequest> requests{{std::move(proxies), std::move(testUrl)}};
  co_await runDelayTests(std::move(requests));
  container().notifier(sortNumProvider).add();
}

async::Future<void> ProxiesAction::delayTestGroups(std::vector<Group> groups) {
  std::vector<DelayTestRequest> requests;
  for (auto& group : groups) requests.push_back({std::move(group.all), std::move(group.testUrl)});
  co_await runDelayTests(std::move(requests));
  container().notifier(sortNumProvider).add();
}

async::Future<void> ProxiesAction::proxyDelayTest(Proxy proxy, std::optional<std::string> testUrl) {
  std::vector<DelayTestRequest> requests{{{std::move(proxy)}, std::move(testUrl)}};
  return runDelayTests(std::move(requests));
}

void bindProxiesPorts(ActionPorts& ports, state::Container& container) {
  auto* c = &container;
  auto& n = ports.neighbours;
  n.updateGroups = [c] { return c->notifier(proxiesActionProvider).updateGroups(); };
  n.delayTestGroups = [c](const std::vector<Group>& groups) {
    c->notifier(proxiesActionProvider).delayTestGroups(groups);
  };
  n.cancelDelayTests = [c] { c->notifier(proxiesActionProvider).cancelDelayTests(); };
  n.updateCurrentGroupName = [c](const std::string& name) {
    c->notifier(proxiesActionProvider).updateCurrentGroupName(name);
  };
}

}  // namespace tw
