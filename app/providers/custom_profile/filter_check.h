// The core's check of filter expressions, and the group editor's check of its two filters: sent
// 400 ms after the last change, keeping only the newest check's answer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/proxy_group.h"
#include "platform/async/future.h"
#include "platform/async/generation.h"
#include "platform/async/scheduler.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

namespace tw {

// One text per filter, in order: empty for an expression the core accepts, else its complaint
// (the core controller's validateFilters). The bootstrap binds it; unset, reading it fails,
// which checkFilters reports as a check that did not happen.
using FilterValidator =
    std::function<async::Future<std::vector<std::string>>(std::vector<std::string> filters)>;
extern const state::Provider<FilterValidator> filterValidatorProvider;

// All-empty input answers empty texts without asking the core. None when the core could not
// be asked, failed, or answered a list of another length.
async::Future<std::optional<std::vector<std::string>>> checkFilters(
    state::Container& container, std::vector<std::string> filters);

// The core's complaints about a group's filter and exclude filter, empty when none.
struct GroupFilterErrors {
  std::string filter;
  std::string excludeFilter;
  bool empty() const { return filter.empty() && excludeFilter.empty(); }
  bool operator==(const GroupFilterErrors&) const = default;
};
// An InvalidFilterIssue per complaint, labelled by its row ("filter", then "excludeFilter").
std::vector<CustomIssue> groupFilterIssues(const GroupFilterErrors& errors);

class GroupFilterCheck {
 public:
  static constexpr async::Duration delay{400};

  // `changed` runs whenever errors() changes. Answers arriving after destruction are dropped.
  GroupFilterCheck(state::Container& container, std::function<void()> changed,
                   async::Scheduler& scheduler = async::Scheduler::require());
  ~GroupFilterCheck();
  GroupFilterCheck(const GroupFilterCheck&) = delete;
  GroupFilterCheck& operator=(const GroupFilterCheck&) = delete;

  // Call with every new working copy: only a changed pair of filters (or the first call)
  // restarts the wait, and any answer of an earlier pair is dropped from then on.
  void update(const ProxyGroup& group);
  // A fresh check without the wait, for a save; none when the core gave no answer. It does
  // not touch errors().
  async::Future<std::optional<GroupFilterErrors>> checkNow(const ProxyGroup& group);

  const GroupFilterErrors& errors() const { return errors_; }
  bool pending() const { return pending_; }

 private:
  void setErrors(GroupFilterErrors errors);
  void run(async::Generation::Token token, std::vector<std::string> texts);

  state::Container& container_;
  std::function<void()> changed_;
  async::Scheduler& scheduler_;
  async::Generation generation_;
  async::Timer timer_;
  std::optional<std::pair<std::string, std::string>> last_;
  GroupFilterErrors errors_;
  bool pending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw
