#include "mixed_port.h"

#include <fstream>

#include "dns_events.h"

namespace standin {

RouteDecision routeConnection(CoreState& state, const RouteTarget& target) {
  Route route;
  Egress egress;
  bool logging;
  {
    std::lock_guard lock(state.mutex);
    logging = state.logging;
    if (!state.loaded) return RouteDecision::direct();
    route = state.running.route(target.host, state.pinned, state.lastDelay);
    egress = egressOf(state.running, route, state.dialDirect);
  }
  // Outside the lock: the lookup may take a while.
  reportDnsQuery(state, target.host);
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
  if (egress.kind == Egress::Kind::direct)
    return RouteDecision::direct(route.rule, route.rulePayload);
  RouteDecision decision = RouteDecision::via(route.exit, route.rule, route.rulePayload);
  decision.upstream = egress.upstream;
  // Exit first, as the connection record shows it.
  decision.chains.assign(route.chain.rbegin(), route.chain.rend());
  return decision;
}

std::string syncListener(CoreState& state) {
  std::optional<BindFailure> bindFailure;
  const std::string error = syncListener(state, bindFailure);
  if (bindFailure && state.logging)
    state.push("log", Json{{"LogLevel", "error"},
                           {"Payload", "cannot listen on the mixed port " +
                                           std::to_string(bindFailure->port) + ": " +
                                           bindFailure->reason}});
  return error;
}

std::string syncListener(CoreState& state, std::optional<BindFailure>& bindFailure) {
  bindFailure.reset();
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
    // A listener left on another port must not stand in for the one asked for.
    state.listener->stop();
    bindFailure = BindFailure{settings.port, e.what()};
    return {};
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
