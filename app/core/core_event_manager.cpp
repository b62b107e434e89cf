/*
 * Decodes core events and passes them to the registered listeners, merging runs of the same kind
 * on the way. sendEvent decodes the coalesced kinds at once and queues the result; other kinds are
 * queued raw and decoded at delivery. The first queued entry posts a drain, which takes the whole
 * queue and delivers it entry by entry. dispatchCoreEvent serves both ends, filling a collector
 * while queuing and calling the real listeners for single events. The queue and the listener list
 * have no lock, so calls belong on the event loop's thread.
 */
#include "core_event_manager.h"
#include "platform/async/installed.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "base/common_print.h"
#include "platform/async/scheduler.h"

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

// Each pair is stored as (download, upload). If an id occurs twice the later entry replaces the
// earlier one, and one malformed entry throws, which gives up the whole list.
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
      // An absent or null key leaves the Log member at its default; the same holds for the payload
      // below.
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

namespace {

// Adds first, then drops from the front, so the oldest entry gives way: the 5001st item leaves
// 5000, without the first. One removal is enough because each call adds one item.
template <class T>
void appendCapped(std::deque<T>& batch, T item) {
  batch.push_back(std::move(item));
  if (batch.size() > CoreEventManager::kMaxBatchEvents) batch.pop_front();
}

// Copies instead of moving, because the same batch is read again for the next listener.
template <class T>
std::vector<T> listOf(const std::deque<T>& batch) {
  return std::vector<T>(batch.begin(), batch.end());
}

void logDispatchFailure(CoreEventType type, const char* what) {
  commonPrint().log(
      "Unable to dispatch Core event " + std::string(Enum<CoreEventType>::name(type)) + ": " + what,
      LogLevel::error);
}

// The decoded entry of a coalesced kind; monostate for kinds delivered alone.
CoreEventManager::Batch decodedEntry(const CoreEvent& event) {
  // A throwaway listener that catches the decoded value, so queued batches follow the same
  // decoding rules as dispatchCoreEvent. The list kinds arrive as a deque of exactly one item,
  // which sendEvent relies on when it takes front().
  struct Collect : CoreEventListener {
    CoreEventManager::Batch out;
    void onLog(const Log& log) override { out = std::deque<Log>{log}; }
    void onRequest(const TrackerInfo& info) override { out = std::deque<TrackerInfo>{info}; }
    void onDns(const DnsQuery& query) override { out = std::deque<DnsQuery>{query}; }
    void onRequestTraffic(const RequestTraffic& traffic) override { out = traffic; }
  };
  switch (event.type) {
    case CoreEventType::log:
    case CoreEventType::request:
    case CoreEventType::dns:
    case CoreEventType::requestTraffic: {
      Collect collect;
      dispatchCoreEvent(event, collect);
      // A member of a local object is not moved implicitly on return; without std::move the batch
      // would be copied.
      return std::move(collect.out);
    }
    default:
      return std::monostate{};
  }
}

}  // namespace

CoreEventManager::CoreEventManager() = default;

// A posted or running drain holds its own copy of this flag, so it can still read false after the
// manager is gone and stop before touching a member.
CoreEventManager::~CoreEventManager() { *alive_ = false; }

CoreEventManager& CoreEventManager::instance() {
  return Installed<CoreEventManager>::require("the core event manager");
}

void CoreEventManager::sendEvent(CoreEvent event) {
  if (listeners_.empty()) return;
  Batch entry;
  try {
    // Decoded before anything is queued, so a malformed event of a coalesced kind never takes a
    // place in the queue.
    entry = decodedEntry(event);
  } catch (const std::exception& e) {
    return logDispatchFailure(event.type, e.what());
  }
  // Kinds delivered alone never merge, and they also end the current run, since only the newest
  // entry can be joined.
  if (std::holds_alternative<std::monostate>(entry)) {
    pending_.push_back(Pending{std::move(event), std::monostate{}});
    return schedule();
  }
  // Joins the batch of the same kind when it is the newest entry, so the order of kinds holds.
  Batch* last = pending_.empty() ? nullptr : &pending_.back().batch;
  // Equal variant indexes mean the same kind. Logs A and B, a delay, then log C give three
  // entries: [A, B], the delay, [C]. An entry delivered alone has index 0 and cannot match here,
  // because monostate was handled above.
  if (last && last->index() == entry.index()) {
    if (auto* logs = std::get_if<std::deque<Log>>(&entry))
      appendCapped(std::get<std::deque<Log>>(*last), std::move(logs->front()));
    else if (auto* requests = std::get_if<std::deque<TrackerInfo>>(&entry))
      appendCapped(std::get<std::deque<TrackerInfo>>(*last), std::move(requests->front()));
    else if (auto* queries = std::get_if<std::deque<DnsQuery>>(&entry))
      appendCapped(std::get<std::deque<DnsQuery>>(*last), std::move(queries->front()));
    else  // connection totals only grow: the newest of each connection is all that counts
      for (auto& [id, totals] : std::get<RequestTraffic>(entry))
        std::get<RequestTraffic>(*last)[id] = totals;
    // No schedule() is needed: the joined entry is still in pending_, so the drain posted for it
    // has yet to run and will take this event too.
    return;
  }
  // The event stays beside its decoded batch because deliver reads its type when it logs a
  // failure. Events that join later leave only their decoded data.
  pending_.push_back(Pending{std::move(event), std::move(entry)});
  schedule();
}

void CoreEventManager::schedule() {
  if (drainPosted_) return;
  drainPosted_ = true;
  // A posted task, not a microtask: the messages already queued behind this one join the
  // batches first, which is what keeps a flood to one delivery per turn.
  async::Scheduler::require().post([this, alive = alive_] {
    if (*alive) drain();
  });
}

void CoreEventManager::addListener(CoreEventListener* listener) { listeners_.push_back(listener); }

// Erases one registration. addListener does not look for duplicates, so a listener added twice is
// called twice and needs two removals. An unknown pointer is ignored.
void CoreEventManager::removeListener(CoreEventListener* listener) {
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void CoreEventManager::drain() {
  // Cleared before delivery, so an event sent by a listener meanwhile posts a new drain; otherwise
  // it would stay queued with nothing to deliver it.
  drainPosted_ = false;
  auto alive = alive_;  // a listener may destroy the manager
  std::deque<Pending> entries;
  // Taking the queue out keeps the loop's container unchanged while listeners send events. Those
  // events start fresh entries in pending_ and wait for a later turn.
  entries.swap(pending_);
  for (const Pending& entry : entries) {
    deliver(entry);
    // Once a listener has destroyed the manager, the next deliver would read a freed listeners_;
    // the entries still left are dropped.
    if (!*alive) return;
  }
}

void CoreEventManager::deliver(const Pending& entry) {
  const auto listeners = listeners_;  // changes during the delivery count from the next entry
  for (auto* listener : listeners) {
    try {
      std::visit(
          [&](const auto& batch) {
            using B = std::decay_t<decltype(batch)>;
            // Single events are decoded here, once per listener. RequestTraffic is the one
            // alternative left for the final else, so a new type in Batch needs its own branch
            // before it.
            if constexpr (std::is_same_v<B, std::monostate>)
              dispatchCoreEvent(entry.single, *listener);
            else if constexpr (std::is_same_v<B, std::deque<Log>>)
              listener->onLogs(listOf(batch));
            else if constexpr (std::is_same_v<B, std::deque<TrackerInfo>>)
              listener->onRequests(listOf(batch));
            else if constexpr (std::is_same_v<B, std::deque<DnsQuery>>)
              listener->onDnsQueries(listOf(batch));
            else
              listener->onRequestTraffic(batch);
          },
          entry.batch);
    } catch (const std::exception& e) {
      // `entry` lives in drain's local queue, so its type can still be read if the listener
      // destroyed the manager before throwing.
      logDispatchFailure(entry.single.type, e.what());
    }
  }
}

}  // namespace tw::core
