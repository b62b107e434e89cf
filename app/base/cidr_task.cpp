/*
 * Hands subtractCidrs to the shared worker pool: both lists are moved into the call, and the
 * lambda captures nothing, so it depends on no caller state.
 */
#include "base/cidr_task.h"

#include "base/cidr.h"
#include "platform/async/worker_pool.h"

namespace tw {

async::Future<std::vector<std::string>> subtractCidrsTask(std::vector<std::string> included,
                                                          std::vector<std::string> excluded) {
  return async::WorkerPool::shared().run(
      [](const std::vector<std::string>& inc, const std::vector<std::string>& exc) {
        return subtractCidrs(inc, exc);
      },
      std::move(included), std::move(excluded));
}

}  // namespace tw
