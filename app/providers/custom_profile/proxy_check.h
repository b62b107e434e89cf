// The core's check of one proxy definition while it is edited: sent 400 ms after the last change
// of the definition, keeping only the newest check's answer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/async/generation.h"
#include "platform/async/scheduler.h"
#include "platform/state/container.h"
#include "record/json.h"

namespace tw {

class ProxyCheck {
 public:
  static constexpr async::Duration delay{400};

  // `changed` runs whenever error() changes. Answers arriving after destruction are dropped.
  ProxyCheck(state::Container& container, std::function<void()> changed,
             async::Scheduler& scheduler = async::Scheduler::require());
  ~ProxyCheck();
  ProxyCheck(const ProxyCheck&) = delete;
  ProxyCheck& operator=(const ProxyCheck&) = delete;

  // Call with every held definition: only a changed one (or the first) restarts the wait, and
  // an answer about an earlier one is dropped from then on. A failed call is no complaint.
  void update(const Json& definition);
  // The core's complaint about the newest definition it answered for; empty when none.
  const std::string& error() const { return error_; }

  // For a save, without the wait: the complaint ("" when accepted), or the failure's short text
  // when the core could not be asked. It does not touch error().
  async::Future<std::string> checkNow(const Json& definition);

 private:
  void run(async::Generation::Token token, Json definition);
  void setError(std::string error);

  state::Container& container_;
  std::function<void()> changed_;
  async::Scheduler& scheduler_;
  async::Generation generation_;
  async::Timer timer_;
  std::optional<Json> last_;
  std::string error_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw
