#include "core/core_controller_instance.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/base/app_path.h"

namespace tw::core {

CoreService& coreService() {
  // Never freed: the exit sequence closes it, and late callers then fail cleanly.
  static CoreService* service = CoreService::create().release();
  return *service;
}

CoreController& coreController() {
  static CoreController* controller = [] {
    CoreController::Paths paths;
    paths.homeDir = appPath().homeDirPath();
    paths.loadAsset = loadAppAsset;
    paths.profilePath = [](const std::string& id) { return appPath().getProfilePath(id); };
    // On Linux the owner's permissions already cover the data directory: nothing to grant.
    return new CoreController(coreService(), std::move(paths));
  }();
  return *controller;
}

std::string loadAppAsset(const std::string& name) {
  const auto path = appPath().executableDirPath() / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing application asset " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tw::core
