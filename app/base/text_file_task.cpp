/*
 * Runs readTextFile on the shared worker pool, with the path moved into the call, and returns a
 * future of its result.
 */
#include "base/text_file_task.h"

#include "platform/async/worker_pool.h"

namespace tw {

async::Future<std::optional<std::string>> readTextFileTask(Path file) {
  return async::WorkerPool::shared().run([](const Path& p) { return readTextFile(p); },
                                         std::move(file));
}

}  // namespace tw
