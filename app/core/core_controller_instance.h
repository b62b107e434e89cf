// The run's core service and core controller: made and owned by the Application, reached
// through these accessors while it is installed.
#pragma once

#include <memory>
#include <string>

#include "core/core_controller.h"

namespace tw::core {

// The installed core service: the run's socket path, the core next to the executable.
CoreService& coreService();
// The installed controller over it; what coreHandlerProvider hands out.
CoreController& coreController();

// The production controller over `service`, with the data directory's paths.
std::unique_ptr<CoreController> makeAppCoreController(CoreService& service);

// An application asset ("assets/data/GEOIP.dat") read from beside the executable; throws
// std::runtime_error naming the file when it is missing.
std::string loadAppAsset(const std::string& name);

}  // namespace tw::core
