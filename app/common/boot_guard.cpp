/*
 * Both hooks do no work of their own and return ready futures at once; the profile id is ignored.
 */
#include "common/boot_guard.h"

#include "base/installed.h"

namespace tw {

async::Future<BootDecision> BootGuard::evaluate(std::optional<int64_t>) {
  return async::makeReadyFuture(BootDecision::cleanStart());
}

async::Future<void> BootGuard::exit() { return async::makeReadyFuture(); }

BootGuard& bootGuard() { return Installed<BootGuard>::require("the boot guard"); }

}  // namespace tw
