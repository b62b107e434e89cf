// ProxiesAction: group reloads, the debounced proxy switch with roll-back, and pooled delay tests
// whose results and phases reach the delay state in batches.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/app/core_params.h"
#include "models/app/group.h"
#include "models/app/profile.h"
#include "platform/async/task_pool.h"
#include "platform/async/timer.h"
#include "actions/action_base.h"
#include "actions/proxies_core.h"

namespace tw {

// The members to test and the URL asked for (none: the patch's test URL).
struct DelayTestRequest {
  std::vector<Proxy> proxies;
  std::optional<std::string> testUrl;
};

class ProxiesAction : public ActionBase {
 public:
  static constexpr std::size_t kDelayPoolSize = 32;
  static constexpr async::Duration kFlushDelay{300};

  ProxiesAction();
  std::monostate build(state::Ref& ref) override;

  // Never throws: a failure is logged and the groups stay as they were.
  async::Future<void> updateGroups();
  void updateGroupsDebounce();
  void changeProxyDebounce(const std::string& groupName, const std::string& proxyName);
  async::Future<void> changeProxy(std::string groupName, std::string proxyName);

  async::Future<void> delayTest(std::vector<Proxy> proxies, std::optional<std::string> testUrl);
  async::Future<void> delayTestGroups(std::vector<Group> groups);
  async::Future<void> proxyDelayTest(Proxy proxy, std::optional<std::string> testUrl);
  void setDelay(Delay delay);
  void cancelDelayTests();

  void updateCurrentGroupName(const std::string& groupName);
  // Records the chosen proxy of a group in the current profile.
  async::Future<void> updateCurrentSelectedMap(const std::string& groupName,
                                               const std::string& proxyName);

  std::size_t runningJobs() const { return delayJobs_.size(); }

 private:
  struct DelayTestJob {
    std::set<std::string> keys;
    std::chrono::milliseconds timeout{0};
    std::set<std::string> started;
    bool cancelled = false;
  };
  struct DelayTestTarget {
    std::string proxyName;
    std::string testUrl;
    std::string key;
  };

  std::string currentSelectedName(const std::string& groupName) const;
  ProxiesCore& proxiesCore() const { return *read(proxiesCoreProvider); }
  async::Future<std::vector<Group>> fetchGroups();
  async::Future<void> changeProxyThenReload(std::string groupName, std::string proxyName);
  std::vector<DelayTestTarget> resolveDelayTestTargets(
      const std::vector<DelayTestRequest>& requests) const;
  async::Future<void> runDelayTests(std::vector<DelayTestRequest> requests);
  async::Future<void> runDelayTest(std::shared_ptr<DelayTestJob> job, DelayTestTarget target);
  void scheduleDelayFlush();
  void flushDelayResults();
  void cancelFlushTimer();

  async::TaskPool delayPool_;
  std::vector<std::shared_ptr<DelayTestJob>> delayJobs_;
  std::vector<Delay> pendingDelays_;
  std::vector<std::string> startedKeys_;
  std::vector<std::string> finishedKeys_;
  std::optional<async::Timer> flushTimer_;
  std::map<std::string, std::string> previousSelections_;
};

extern const state::NotifierProvider<ProxiesAction> proxiesActionProvider;

// Binds the neighbour ports this action serves (group reload, delay tests, current group).
void bindProxiesPorts(ActionPorts& ports, state::Container& container);

}  // namespace tw
