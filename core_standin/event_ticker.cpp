/*
 * Runs a thread that compares the live connections with those of the previous round and pushes
 * what is new or changed.
 */
#include "event_ticker.h"

#include <chrono>

#include "traffic_counters.h"

namespace standin {

EventTicker::EventTicker(CoreState& state) : state_(state) {
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    // False after a quiet second runs a round; true means stopping. The lock is released during
    // tick so the destructor can set the flag meanwhile.
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
      lock.unlock();
      tick();
      lock.lock();
    }
  });
}

EventTicker::~EventTicker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void EventTicker::tick() {
  if (!state_.counters) return;
  const Json live = state_.counters->connectionsJson();
  std::set<std::string> now;
  for (const auto& record : live.value("connections", Json::array())) {
    const std::string id = record.value("id", "");
    now.insert(id);
    if (!seen_.count(id)) state_.push("request", record);
  }
  // With a and b seen and b and c live, only c is pushed and b and c are remembered.
  seen_ = std::move(now);  // ended connections are forgotten
  if (Json changes = state_.counters->trafficChanges(); !changes.empty())
    state_.push("requestTraffic", std::move(changes));
}

}  // namespace standin
