// CoreFailure: what a page may read of a failed core call (its code and detail) and the level to
// log it at, without the core's own exception type.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "base/common_print.h"
#include "record/json.h"

namespace tw {

struct CoreFailure {
  std::string code;
  std::optional<Json> detail;
};

// The code and detail of a failed core call; none for any other failure.
std::optional<CoreFailure> coreFailureOf(std::exception_ptr error);
// Debug for a time-out or an unavailable core, warning for anything else.
LogLevel coreFailureLevel(std::exception_ptr error);

}  // namespace tw
