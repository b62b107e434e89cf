// Core events: the listener interface, the run-wide event manager and the decoding of pushed
// callbacks.
#pragma once

// Events are delivered in the order sent, on a later turn of the event loop, to the
// listeners registered when they are delivered. A run of consecutive log, request or DNS
// events reaches a listener as one batch, and a run of connection-traffic events as one
// merged map (the newest totals of each connection), so a core that floods us costs one
// state change per turn instead of one per event; a batch keeps only its newest
// kMaxBatchEvents entries, more than any list of them keeps. Other kinds go one at a time.
// A decoding failure is logged once and the event skipped; a listener failure is logged and
// the next listener still gets the event. An event sent while nobody listens is lost.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "models/app/core_event.h"
#include "models/app/core_params.h"
#include "models/app/dns_query.h"
#include "models/app/log_entry.h"
#include "models/app/route_records.h"
#include "models/app/tracker_info.h"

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
  // Batches of consecutive events of one kind, oldest first; the defaults hand each entry to
  // the single-event operation.
  virtual void onLogs(const std::vector<Log>& logs) {
    for (const auto& log : logs) onLog(log);
  }
  virtual void onRequests(const std::vector<TrackerInfo>& requests) {
    for (const auto& request : requests) onRequest(request);
  }
  virtual void onDnsQueries(const std::vector<DnsQuery>& queries) {
    for (const auto& query : queries) onDns(query);
  }
};

// The events of a "message" callback's arguments, in order; failures are logged and skipped.
std::vector<CoreEvent> coreEventsOf(const Json& arguments);

// Decodes the event's data for its kind and calls the listener's operation; throws when
// the data has another form than the kind needs.
void dispatchCoreEvent(const CoreEvent& event, CoreEventListener& listener);

class CoreEventManager {
 public:
  // The newest entries a batch keeps: above the longest list of logs (5000), requests (2000)
  // or DNS queries (3000) the state holds, so nothing that would be shown is dropped.
  static constexpr std::size_t kMaxBatchEvents = 5000;

  // One event of a kind delivered alone, or a batch of a coalesced kind.
  using Batch = std::variant<std::monostate, std::deque<Log>, std::deque<TrackerInfo>,
                             std::deque<DnsQuery>, RequestTraffic>;
  struct Pending {
    CoreEvent single;
    Batch batch;
  };

  CoreEventManager();
  ~CoreEventManager();
  CoreEventManager(const CoreEventManager&) = delete;
  CoreEventManager& operator=(const CoreEventManager&) = delete;

  static CoreEventManager& instance();

  void sendEvent(CoreEvent event);
  // The manager does not own listeners: each removes itself before it goes away.
  void addListener(CoreEventListener* listener);
  void removeListener(CoreEventListener* listener);

  // Entries waiting for the next delivery (a batch counts once); for tests of the bound.
  std::size_t pendingEntries() const { return pending_.size(); }

 private:
  void schedule();
  void drain();
  void deliver(const Pending& entry);

  std::deque<Pending> pending_;
  bool drainPosted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<CoreEventListener*> listeners_;
};

inline CoreEventManager& coreEventManager() { return CoreEventManager::instance(); }

}  // namespace tw::core
