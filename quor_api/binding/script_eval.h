// evaluateScript: runs a profile script over a configuration in the library's sandboxed engine.
#pragma once

#include <string>

#include "platform/async/future.h"

namespace tw::quor {

// The configuration `main(config)` returns, as JSON text; fails with BridgeTextError
// holding the library's reason (a syntax error, a thrown error, the time limit, a size cap).
async::Future<std::string> evaluateScript(const std::string& script, const std::string& config);

}  // namespace tw::quor
