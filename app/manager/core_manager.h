// CoreManager: starts set-up work when its inputs change and writes every core event into the
// application state.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/core_event_manager.h"
#include "enum/enum.h"
#include "manager/core_manager_ports.h"
#include "manager/state_watch.h"
#include "platform/async/debouncer.h"
#include "platform/async/throttler.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace tw {

// Keyed by the FunctionTag names, so the actions' own debounces join the same timers.
using TagDebouncer = async::Debouncer<std::string>;
using TagThrottler = async::Throttler<std::string>;
std::string tagKey(FunctionTag tag);

// Watches of holders the manager takes from outside; all three are required.
struct CoreManagerWatches {
  ChangeWatch updateParams;  // fires on every unequal value
  std::function<state::Subscription(std::function<void(bool force)>)> setupPatch;
  ChangeWatch globalRules;  // fires on a reload after the first load
};

// The set-up patch: force exactly when there was a previous patch and its test URL differs.
template <class P>
auto watchSetupPatch(state::Container& container, const P& provider) {
  return [&container, &provider](std::function<void(bool)> onChange) {
    return container.listen(provider, [onChange](const auto* previous, const auto& next) {
      if (previous && *previous == next) return;
      onChange(previous != nullptr && previous->patchConfig.testUrl != next.patchConfig.testUrl);
    });
  };
}

// An asynchronous rule list: fires when the previous state held a list and the new one
// holds loaded data, so the first load and the turn to loading count for nothing.
template <class P>
ChangeWatch watchGlobalRules(state::Container& container, const P& provider) {
  return [&container, &provider](std::function<void()> onChange) {
    return container.listen(provider, [onChange](const auto* previous, const auto& next) {
      if (previous && previous->hasValue() &&
          next.kind() == std::decay_t<decltype(next)>::Kind::data)
        onChange();
    });
  };
}

class CoreManager final : public core::CoreEventListener {
 public:
  static constexpr async::Duration kNotifierThrottle{3000};
  static constexpr async::Duration kDelayDebounce{5000};
  static constexpr async::Duration kLoadedDebounce{5000};

  struct Deps {
    state::Container* container = nullptr;
    core::CoreEventManager* events = nullptr;  // the run's event manager in the App
    std::shared_ptr<CoreManagerCore> core;
    std::shared_ptr<CoreManagerActions> actions;
    std::shared_ptr<CoreManagerShell> shell;
    // The application-wide services, shared by tag with the actions.
    TagThrottler* throttler = nullptr;
    TagDebouncer* debouncer = nullptr;
    CoreManagerWatches watches;
  };

  explicit CoreManager(Deps deps);
  ~CoreManager() override;
  CoreManager(const CoreManager&) = delete;
  CoreManager& operator=(const CoreManager&) = delete;

  // Registers with the event manager and installs the reactions; stop undoes both, and
  // work still under way then changes nothing.
  void start();
  void stop();
  bool started() const { return alive_ && *alive_; }

  // Starts or stops the core's log stream to match openLogs, only while connected.
  void syncLogStream();

  void onLog(const Log& log) override;
  void onDelay(const Delay& delay) override;
  void onRequest(const TrackerInfo& info) override;
  void onRequestTraffic(const core::RequestTraffic& traffic) override;
  void onDns(const DnsQuery& query) override;
  void onLoaded(const std::string& providerName) override;
  void onCrash(const std::string& message) override;
  void onGeoUpdate(const std::string& type, bool updating, bool skipped,
                   const std::optional<std::string>& error) override;
  void onRouteChanged(const RouteSnapshot& snapshot) override;
  void onDialerLoop(const std::string& dialerName) override;
  // A flood of logs, requests or DNS queries is one published list per batch.
  void onLogs(const std::vector<Log>& logs) override;
  void onRequests(const std::vector<TrackerInfo>& requests) override;
  void onDnsQueries(const std::vector<DnsQuery>& queries) override;

 private:
  void installReactions();
  void showThrottled(FunctionTag tag, std::string text);

  Deps deps_;
  state::Container& container_;
  std::shared_ptr<bool> alive_;
  std::vector<state::Subscription> subscriptions_;
};

}  // namespace tw
