// BootGuard: decides at start whether the last launches ended badly and the user should be told.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/async/future.h"

namespace tw {

enum class BootRecovery { none, interruptedLaunch, repeatedCrashes };

struct BootDecision {
  BootRecovery recovery = BootRecovery::none;
  int failures = 0;
  std::optional<int64_t> profileId;
  bool confirmed = false;
  bool operator==(const BootDecision&) const = default;

  static BootDecision cleanStart() { return {}; }
};

// On this desktop the core is a child process whose crash the core manager already reports, so
// the guard keeps no launch journal: every start is a clean one and the exit hook does nothing.
class BootGuard {
 public:
  async::Future<BootDecision> evaluate(std::optional<int64_t> currentProfileId);
  async::Future<void> exit();
};

BootGuard& bootGuard();  // the run's, installed by the Application

}  // namespace tw
