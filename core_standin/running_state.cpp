/*
 * Swaps in a new running configuration and tells the rest of the program. Shared state is read and
 * changed under state.mutex, while building, file writing, the listener and the route event run
 * after the lock is released.
 */
#include "running_state.h"

#include <algorithm>

#include "mixed_port.h"
#include "provider_files.h"
#include "rule_sets.h"

namespace standin {

// Copies path and document under the lock, so the disk write holds up no other thread.
void writeRunningFile(CoreState& state) {
  std::string path;
  Json config;
  {
    std::lock_guard lock(state.mutex);
    if (state.runningFile.empty()) return;
    path = state.runningFile;
    config = state.running.config();
  }
  // Written whole then renamed, so a reader never sees half of it.
  writeFileAtomically(path, config.dump() + "\n");
}

Json routeStamp(const CoreState& state) {
  return Json{{"core-epoch", state.coreEpoch}, {"route-version", state.routeVersion}};
}

std::string installRunning(CoreState& state, RunningConfig running, const Json& selected) {
  bool watching;
  Json stamp;
  {
    std::lock_guard lock(state.mutex);
    std::map<std::string, std::string> pinned;
    // Drops selections whose group or member is gone. This must run before `running` is moved into
    // the state.
    auto keep = [&](const std::string& group, const std::string& proxy) {
      const GroupEntry* g = running.group(group);
      if (g && g->member(proxy)) pinned[group] = proxy;
    };
    for (const auto& [group, proxy] : state.pinned) keep(group, proxy);
    // Applied second, so these override the carried-over selections.
    if (selected.is_object())
      for (const auto& [group, proxy] : selected.items())
        if (proxy.is_string()) keep(group, proxy.get<std::string>());
    state.pinned = std::move(pinned);
    state.running = std::move(running);
    state.loaded = true;
    ++state.routeVersion;
    watching = state.watchingRoutes;
    stamp = routeStamp(state);
  }
  writeRunningFile(state);
  const std::string error = syncListener(state);
  if (watching) state.push("routeChanged", stamp);
  return error;
}

std::string reloadRunning(CoreState& state) {
  Json config;
  std::string home;
  {
    std::lock_guard lock(state.mutex);
    if (!state.loaded) return {};
    config = state.running.config();
    home = state.homeDir;
  }
  try {
    // The build works on a copy and throws before installRunning changes anything.
    return installRunning(state, buildWithProviders(std::move(config), home), Json::object());
  } catch (const ConfigError& e) {
    return e.what();
  }
}

}  // namespace standin
