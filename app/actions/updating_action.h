// UpdatingAction: discards the busy marks the core never cleared (core-scoped keys still busy
// after 180 seconds), sweeping every 30 seconds while anything is busy.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "platform/async/timer.h"
#include "actions/action_base.h"

namespace tw {

class UpdatingAction : public ActionBase {
 public:
  static constexpr std::chrono::seconds kSweepInterval{30};
  static constexpr std::chrono::seconds kStaleAge{180};

  std::monostate build(state::Ref& ref) override;

 private:
  void sweep();
  void cancelSweep();

  std::map<std::string, std::chrono::seconds> ages_;
  async::Timer sweepTimer_;
};

extern const state::NotifierProvider<UpdatingAction> updatingActionProvider;

}  // namespace tw
