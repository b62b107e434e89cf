// Traffic and connection methods, answered from the mixed port's counters, and the listener switch.

#include "core_state.h"
#include "mixed_port.h"
#include "synthetic_load.h"
#include "traffic_counters.h"

namespace standin {
namespace {

// Anything but a JSON true, such as null, a number or a string, selects all traffic.
bool onlyProxied(const Json& args) { return args.is_boolean() && args.get<bool>(); }

// Keeps the answer's shape the same when there are no counters.
Json zero() { return Json{{"up", 0}, {"down", 0}}; }

}  // namespace

// state.counters and state.synthetic may be null; the handlers that use them test first and
// otherwise answer with zeros, an empty list or false.
void registerTrafficMethods(MethodTable& table) {
  table.add("getTraffic", [](const Json& args, CoreState& state) {
    return state.counters ? state.counters->traffic(onlyProxied(args)) : zero();
  });
  table.add("getTotalTraffic", [](const Json& args, CoreState& state) {
    return state.counters ? state.counters->totalTraffic(onlyProxied(args)) : zero();
  });
  table.add("resetTraffic", [](const Json&, CoreState& state) {
    if (state.counters) state.counters->resetTraffic();
    return Json(true);
  });
  table.add("getConnections", [](const Json&, CoreState& state) {
    Json answer =
        state.counters
            ? state.counters->connectionsJson()
            : Json{{"downloadTotal", 0}, {"uploadTotal", 0}, {"connections", Json::array()}};
    // Also runs on the default answer, so the synthetic load is asked even without counters.
    if (state.synthetic) state.synthetic->addConnections(answer);
    return answer;
  });
  table.add("getConnectionCount", [](const Json&, CoreState& state) {
    return Json(state.counters ? state.counters->activeCount() : 0);
  });
  table.add("closeConnection", [](const Json& args, CoreState& state) {
    if (!args.is_string())
      throw MethodError("invalid_arguments", "closeConnection needs a connection id");
    const std::string id = args.get<std::string>();
    // The synthetic load is asked first; the counters see the id only if it did not close it.
    if (state.synthetic && state.synthetic->close(id)) return Json(true);
    return Json(state.counters && state.counters->closeConnection(id));
  });
  // One handler serves both method names below, and it answers true even when nothing was live.
  auto closeAll = [](const Json&, CoreState& state) {
    if (state.counters) state.counters->closeAll();
    if (state.synthetic) state.synthetic->closeAll();
    return Json(true);
  };
  table.add("closeConnections", closeAll);
  table.add("resetConnections", closeAll);
  // The stand-in resolves through the system, so it keeps no cache to clear.
  table.add("clearDnsCache", [](const Json&, CoreState&) { return Json(true); });
  table.add("startListener", [](const Json&, CoreState& state) {
    {
      // The inner scope releases the mutex before syncListener() runs; the flag has to be set by
      // then.
      std::lock_guard lock(state.mutex);
      state.listenerWanted = true;
    }
    // True only when the port is really up: without a loaded configuration it is not.
    std::optional<BindFailure> bindFailure;
    // A failure can come back in two ways: a filled bindFailure becomes a MethodError that carries
    // the port, while an error text alone makes the answer false.
    const std::string error = syncListener(state, bindFailure);
    if (bindFailure)
      throw MethodError("listen_failed",
                        "cannot listen on the mixed port " + std::to_string(bindFailure->port) +
                            ": " + bindFailure->reason,
                        Json{{"port", bindFailure->port}});
    return Json(error.empty() && state.listener && state.listener->running());
  });
  table.add("stopListener", [](const Json&, CoreState& state) {
    {
      std::lock_guard lock(state.mutex);
      state.listenerWanted = false;
    }
    // Here the answer rests on the error text alone: empty means true.
    return Json(syncListener(state).empty());
  });
}

}  // namespace standin
