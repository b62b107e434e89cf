// The handle types of the editor area, bound to the loaded library's reference-count exports.
#pragma once

#include <memory>
#include <string>

#include "bridge_handle.h"
#include "bridge_handler.h"

namespace tw::quor {

// The handle type `name` ("RopeBridge", "RopeUpload") of the library behind `handler`.
// Found through the library's own dispatcher, so it needs no hook in QuorLibApi; cached.
std::shared_ptr<const HandleType> editorHandleType(const BridgeHandler& handler,
                                                   const std::string& name);

}  // namespace tw::quor
