// The start-up error screen's trace: where the failure surfaced, the failure's type and a stack.
#pragma once

#include <exception>
#include <string>

namespace tw {

std::string traceText(std::exception_ptr error);

}  // namespace tw
