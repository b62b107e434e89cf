// The container seeds of one run beyond its settings: the core behind the actions' facades, the
// desktop ports on this host, and the gateway's client and neighbours.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/future.h"

namespace tw {

class AppPath;
class AppUpdater;
class BootGuard;
class DesktopHost;
class Preferences;
namespace core {
class CoreController;
}
namespace db {
class Database;
}
namespace desktop {
class Request;
}
namespace state {
class Container;
struct Override;
}  // namespace state

// What the seeds reach; every one outlives the container they seed.
struct RunServices {
  const AppPath* paths = nullptr;
  core::CoreController* controller = nullptr;
  db::Database* database = nullptr;
  BootGuard* bootGuard = nullptr;
  desktop::Request* request = nullptr;
  std::shared_ptr<Preferences> preferences;
  DesktopHost* desktop = nullptr;
  // The update check, made at its first use.
  std::function<AppUpdater&(state::Container&)> updater;
  // Completes once the core's roots are trusted: the gateway's requests wait for it.
  std::function<async::Future<void>()> trustReady;
  // Completes once a fresh folder's settings are on disk (at once for a folder that had them):
  // a save of the settings waits for it, so the fresh write never lands over a newer save.
  std::function<async::Future<void>()> settingsWritten;
};

std::vector<state::Override> runOverrides(const RunServices& services);

}  // namespace tw
