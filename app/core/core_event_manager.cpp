#include "core_event_manager.h"
#include "platform/async/installed.h"

#include <algorithm>
#include <stdexcept>

#include "common/base/common_print.h"

namespace tw::core {
namespace {

const Json& requireObject(const Json& data, const char* kind) {
  if (!data.is_object())
    throw std::invalid_argument(std::string(kind) + " data must be an object, got " +
                                data.type_name());
  return data;
}

std::string requireText(const Json& data, const char* kind) {
  if (!data.is_string())
    throw std::invalid_argument(std::string(kind) + " data must be text, got " + data.type_name());
  return data.get<std::string>();
}

std::int64_t truncated(const Json& value, const char* key) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) return static_cast<std::int64_t>(value.get<double>());
  if (value.is_null()) return 0;
  throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
}

RequestTraffic requestTrafficOf(const Json& data) {
  if (!data.is_array()) throw std::invalid_argument("requestTraffic data must be a list");
  RequestTraffic traffic;
  for (const auto& entry : data) {
    requireObject(entry, "requestTraffic entry");
    const std::string id = requireText(entry.value("id", Json()), "requestTraffic id");
    traffic[id] = {truncated(entry.value("download", Json()), "download"),
                   truncated(entry.value("upload", Json()), "upload")};
  }
  return traffic;
}

}  // namespace

std::vector<CoreEvent> coreEventsOf(const Json& arguments) {
  return coreEventsFromData(
      arguments, [](const std::string& failure) { commonPrint().log(failure, LogLevel::error); });
}

void dispatchCoreEvent(const CoreEvent& event, CoreEventListener& listener) {
  const Json& data = event.data;
  switch (event.type) {
    case CoreEventType::log: {
      const auto& object = requireObject(data, "log");
      Log log;
      if (const auto it = object.find("LogLevel"); it != object.end() && !it->is_null())
        log.logLevel = Enum<LogLevel>::readStrict(*it);
      if (const auto it = object.find("Payload"); it != object.end() && !it->is_null())
        log.payload = requireText(*it, "log Payload");
      return listener.onLog(log);
    }
    case CoreEventType::delay:
      return listener.onDelay(fromJson<Delay>(requireObject(data, "delay")));
    case CoreEventType::request:
      return listener.onRequest(fromJson<TrackerInfo>(requireObject(data, "request")));
    case CoreEventType::requestTraffic:
      return listener.onRequestTraffic(requestTrafficOf(data));
    case CoreEventType::dns:
      return listener.onDns(fromJson<DnsQuery>(requireObject(data, "dns")));
    case CoreEventType::loaded:
      return listener.onLoaded(requireText(data, "loaded"));
    case CoreEventType::crash:
      return listener.onCrash(requireText(data, "crash"));
    case CoreEventType::geoUpdate: {
      const auto update = fromJson<GeoUpdateEvent>(requireObject(data, "geoUpdate"));
      return listener.onGeoUpdate(update.type, update.updating, update.skipped, update.error);
    }
    case CoreEventType::routeChanged:
      return listener.onRouteChanged(fromJson<RouteSnapshot>(requireObject(data, "routeChanged")));
    case CoreEventType::dialerLoop:
      return listener.onDialerLoop(requireText(data, "dialerLoop"));
  }
}

CoreEventManager::CoreEventManager() {
  subscription_ = stream_.stream().listen([this](const CoreEvent& event) { dispatch(event); });
}

CoreEventManager& CoreEventManager::instance() {
  return Installed<CoreEventManager>::require("the core event manager");
}

void CoreEventManager::sendEvent(CoreEvent event) { stream_.add(std::move(event)); }

void CoreEventManager::addListener(CoreEventListener* listener) { listeners_.push_back(listener); }

void CoreEventManager::removeListener(CoreEventListener* listener) {
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void CoreEventManager::dispatch(const CoreEvent& event) {
  const auto listeners = listeners_;  // changes during the dispatch count from the next event
  for (auto* listener : listeners) {
    try {
      dispatchCoreEvent(event, *listener);
    } catch (const std::exception& e) {
      commonPrint().log("Unable to dispatch Core event " +
                            std::string(Enum<CoreEventType>::name(event.type)) + ": " + e.what(),
                        LogLevel::error);
    }
  }
}

}  // namespace tw::core
