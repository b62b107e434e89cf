/*
 * Joins printed log entries into one text, directly or on the shared worker pool.
 */
#include "common/log_tasks.h"

#include "platform/async/worker_pool.h"

namespace tw {

std::string logsText(const std::vector<Log>& logs) {
  std::string out;
  for (size_t i = 0; i < logs.size(); ++i) {
    if (i > 0) out += '\n';
    out += logs[i].printed();
  }
  return out;
}

// Taken by value, so the caller may change its own list while the worker runs.
async::Future<std::string> encodeLogsTask(std::vector<Log> logs) {
  return async::WorkerPool::shared().run(
      [](const std::vector<Log>& entries) { return logsText(entries); }, std::move(logs));
}

}  // namespace tw
