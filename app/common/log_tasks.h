// Log export text: the printed form of log entries, built on a background worker.
#pragma once

#include <string>
#include <vector>

#include "models/app/log_entry.h"
#include "platform/async/future.h"

namespace tw {

// "Log(logLevel: LogLevel.info, payload: x, dateTime: y)" per entry, oldest first, joined by
// "\n" with none after the last; an empty list gives "".
std::string logsText(const std::vector<Log>& logs);

// logsText on the shared worker pool; the list is copied to the worker.
async::Future<std::string> encodeLogsTask(std::vector<Log> logs);

}  // namespace tw
