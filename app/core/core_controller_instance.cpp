/*
 * Looks up the installed service and controller, and builds a controller whose paths come from
 * appPath(). The accessors ask Installed on each call and keep nothing here. The caller owns the
 * controller that the factory returns; it holds a reference to `service`, so the service has to
 * outlive it.
 */
#include "core/core_controller_instance.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/app_path.h"
#include "base/installed.h"

namespace tw::core {

CoreService& coreService() { return Installed<CoreService>::require("the core service"); }

CoreController& coreController() {
  return Installed<CoreController>::require("the core controller");
}

std::unique_ptr<CoreController> makeAppCoreController(CoreService& service) {
  CoreController::Paths paths;
  paths.homeDir = appPath().homeDirPath();
  paths.loadAsset = loadAppAsset;
  paths.profilePath = [](const std::string& id) { return appPath().getProfilePath(id); };
  // On Linux the owner's permissions already cover the data directory: nothing to grant.
  return std::make_unique<CoreController>(service, std::move(paths));
}

std::string loadAppAsset(const std::string& name) {
  const auto path = appPath().executableDirPath() / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing application asset " + path.string());
  std::ostringstream bytes;
  // An empty asset yields an empty string, not an exception: inserting nothing only sets the
  // stream's fail bit.
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tw::core
