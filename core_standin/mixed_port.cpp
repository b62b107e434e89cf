#include "mixed_port.h"

#include <fstream>

namespace standin {

RouteDecision routeConnection(CoreState& state, const RouteTarget& target) {
  Route route;
  bool logging;
  {
    std::lock_guard lock(state.mutex);
    logging = state.logging;
    if (!state.loaded) return RouteDecision::direct();
    route = state.running.route(target.host, state.pinned, state.lastDelay);
  }
  if (logging) {
    std::string chain;
    for (const auto& step : route.chain) chain += (chain.empty() ? "" : " -> ") + step;
    state.push("log", Json{{"LogLevel", "info"},
                           {"Payload",
                            "[" + target.type + "] " + target.sourceIP + ":" +
                                std::to_string(target.sourcePort) + " --> " + target.host + ":" +
                                std::to_string(target.port) + " match " + route.rule +
                                (route.rulePayload.empty() ? "" : "(" + route.rulePayload + ")") +
                                " using " + chain}});
  }
  if (route.exit == "REJECT") return RouteDecision::reject(route.rule, route.rulePayload);
  if (route.exit == "DIRECT" || state.dialDirect)
    return RouteDecision::direct(route.rule, route.rulePayload);
  return RouteDecision::via(route.exit, route.rule, route.rulePayload);
}

std::string syncListener(CoreState& state) {
  if (!state.listener) return {};
  ListenerSettings settings;
  bool wanted;
  std::string portFile;
  {
    std::lock_guard lock(state.mutex);
    const Json& config = state.running.config();
    wanted = state.loaded && state.listenerWanted && config.contains("mixed-port");
    portFile = state.portFile;
    if (wanted) {
      try {
        settings = ListenerSettings::fromConfig(config);
      } catch (const std::exception& e) {
        return std::string("mixed port: ") + e.what();
      }
    }
  }
  if (!wanted) {
    state.listener->stop();
    return {};
  }
  try {
    state.listener->start(settings);
  } catch (const std::exception& e) {
    return "cannot listen on the mixed port " + std::to_string(settings.port) + ": " + e.what();
  }
  if (!portFile.empty()) {
    // Written whole then renamed, so a reader never sees half a number.
    const std::string temporary = portFile + ".tmp";
    std::ofstream(temporary) << state.listener->port() << "\n";
    std::rename(temporary.c_str(), portFile.c_str());
  }
  return {};
}

}  // namespace standin
