// Core events: the listener interface, the run-wide event manager and the decoding of pushed
// callbacks.
#pragma once

// Events are delivered one at a time, in the order sent, on a later turn of the event
// loop, to the listeners registered at that moment. The data is decoded for each
// listener on its own; a decoding or listener failure is logged and the next listener
// still gets the event. An event sent while nobody listens is lost.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/app/core_event.h"
#include "models/app/core_params.h"
#include "models/app/dns_query.h"
#include "models/app/log_entry.h"
#include "models/app/route_records.h"
#include "models/app/tracker_info.h"
#include "quor_api/binding/event_stream.h"

namespace tw::core {

// (download, upload) per connection id.
using RequestTraffic = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;

class CoreEventListener {
 public:
  virtual ~CoreEventListener() = default;
  virtual void onLog(const Log&) {}
  virtual void onDelay(const Delay&) {}
  virtual void onRequest(const TrackerInfo&) {}
  virtual void onRequestTraffic(const RequestTraffic&) {}
  virtual void onDns(const DnsQuery&) {}
  virtual void onLoaded(const std::string& /*providerName*/) {}
  virtual void onCrash(const std::string& /*message*/) {}
  virtual void onGeoUpdate(const std::string& /*type*/, bool /*updating*/, bool /*skipped*/,
                           const std::optional<std::string>& /*error*/) {}
  virtual void onRouteChanged(const RouteSnapshot&) {}
  virtual void onDialerLoop(const std::string& /*dialerName*/) {}
};

// The events of a "message" callback's arguments, in order; failures are logged and skipped.
std::vector<CoreEvent> coreEventsOf(const Json& arguments);

// Decodes the event's data for its kind and calls the listener's operation; throws when
// the data has another form than the kind needs.
void dispatchCoreEvent(const CoreEvent& event, CoreEventListener& listener);

class CoreEventManager {
 public:
  CoreEventManager();
  CoreEventManager(const CoreEventManager&) = delete;
  CoreEventManager& operator=(const CoreEventManager&) = delete;

  static CoreEventManager& instance();

  void sendEvent(CoreEvent event);
  // The manager does not own listeners: each removes itself before it goes away.
  void addListener(CoreEventListener* listener);
  void removeListener(CoreEventListener* listener);

 private:
  void dispatch(const CoreEvent& event);

  quor::StreamController<CoreEvent> stream_;
  quor::Subscription subscription_;
  std::vector<CoreEventListener*> listeners_;
};

inline CoreEventManager& coreEventManager() { return CoreEventManager::instance(); }

}  // namespace tw::core
