// The run's one core service and one core controller, made on first use and kept until exit.
#pragma once

#include <string>

#include "core/core_controller.h"

namespace tw::core {

// The global core service: the run's socket path, the core next to the executable.
CoreService& coreService();
// The global controller over it; what coreHandlerProvider hands out.
CoreController& coreController();

// An application asset ("assets/data/GEOIP.dat") read from beside the executable; throws
// std::runtime_error naming the file when it is missing.
std::string loadAppAsset(const std::string& name);

}  // namespace tw::core
