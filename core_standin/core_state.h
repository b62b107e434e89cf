// What the stand-in core keeps between calls, and the table of methods it serves.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "running_config.h"

namespace standin {

using Json = nlohmann::ordered_json;

// A method failure the client sees as {"code", "message", "details"}.
class MethodError : public std::runtime_error {
 public:
  MethodError(std::string code, const std::string& message, Json details = nullptr)
      : std::runtime_error(message), code_(std::move(code)), details_(std::move(details)) {}
  const std::string& code() const { return code_; }
  const Json& details() const { return details_; }

 private:
  std::string code_;
  Json details_;
};

class ProxyListener;
class TrafficCounters;
class BackgroundTasks;
class SyntheticLoad;

struct CoreState {
  std::mutex mutex;  // guards every field below that has no lock of its own
  std::string homeDir;
  std::string version;
  bool initialised = false;
  bool logging = false;

  RunningConfig running;                          // what setupConfig loaded
  bool loaded = false;                            // a configuration was set up
  std::map<std::string, std::string> pinned;      // group -> proxy the client selected
  std::map<std::string, std::int64_t> lastDelay;  // proxy -> last measured delay (ms, or below 1)
  std::map<std::string, Json>
      providerInfo;  // provider -> {"update-at", "subscription-info"} of its last fetch
  std::string defaultTestUrl = "https://www.gstatic.com/generate_204";  // setupConfig's "test-url"

  // Route stamps: one epoch per run, a version that grows with every routing change.
  std::int64_t coreEpoch = 0;
  std::int64_t routeVersion = 1;
  bool watchingRoutes = false;
  bool listenerWanted = true;  // stopListener turns the mixed port off until startListener

  // Set up by main; live as long as the state.
  TrafficCounters* counters = nullptr;
  ProxyListener* listener = nullptr;
  BackgroundTasks* tasks = nullptr;
  SyntheticLoad* synthetic = nullptr;  // made-up load of TARNWICK_CORE_CONNECTIONS / _LOG_RATE
  // Pushes one event object to the client ("type" and "data"); safe from any thread.
  std::function<void(const Json& event)> pushEvent;
  // Writes text to a fresh spill file and returns its absolute path (empty on failure).
  std::function<std::string(const std::string& stem, const std::string& text)> writeSpill;
  // Written when the loaded config's mixed port comes up; tests read it back
  // (TARNWICK_CORE_PORT_FILE).
  std::string portFile;
  std::string extraCaFile;  // TARNWICK_CORE_CA_FILE: one more CA the fetches trust
  bool dialDirect = false;  // TARNWICK_CORE_DIAL_DIRECT: other outbounds are dialled DIRECT
  std::string rulesFile;    // TARNWICK_CORE_RULES_FILE: the running rule lines, for tests

  void push(const std::string& type, Json data) const {
    if (pushEvent) pushEvent(Json{{"type", type}, {"data", std::move(data)}});
  }
};

// Answers a call that finishes on another thread: exactly one of the two, once.
struct Reply {
  std::function<void(Json result)> result;
  std::function<void(const std::string& code, const std::string& message)> error;
};

// A handler returns the result or throws MethodError. Handlers run on the reading thread.
using MethodHandler = std::function<Json(const Json& arguments, CoreState& state)>;
// A handler that answers later: it hands its work to state.tasks and answers through the reply.
using AsyncMethodHandler =
    std::function<void(const Json& arguments, CoreState& state, Reply reply)>;

class MethodTable {
 public:
  void add(const std::string& name, MethodHandler handler) { handlers_[name] = std::move(handler); }
  void addAsync(const std::string& name, AsyncMethodHandler handler) {
    async_[name] = std::move(handler);
  }
  const MethodHandler* find(const std::string& name) const {
    const auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
  }
  const AsyncMethodHandler* findAsync(const std::string& name) const {
    const auto it = async_.find(name);
    return it == async_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, MethodHandler> handlers_;
  std::map<std::string, AsyncMethodHandler> async_;
};

// The protocol-level methods: initialisation, the log switch and the memory figures.
void registerProtocolMethods(MethodTable& table);
// Configuration: validation, loading and merging of profiles, the running config.
void registerConfigMethods(MethodTable& table);
// Groups, selections, delay tests, proxy and filter checks, share links.
void registerProxyMethods(MethodTable& table);
// Traffic, connections and the mixed port.
void registerTrafficMethods(MethodTable& table);
// Providers, geo data and rule sets.
void registerResourceMethods(MethodTable& table);
// Route watching and checks, service checks and the outbound fetch.
void registerNetworkMethods(MethodTable& table);

}  // namespace standin
