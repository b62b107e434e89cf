// subtractCidrsTask: the CIDR subtraction of cidr.h, run on a background worker.
#pragma once

#include <string>
#include <vector>

#include "platform/async/future.h"

namespace tw {

// The lists are copied into the worker; the result completes on the caller's scheduler.
async::Future<std::vector<std::string>> subtractCidrsTask(std::vector<std::string> included,
                                                          std::vector<std::string> excluded);

}  // namespace tw
