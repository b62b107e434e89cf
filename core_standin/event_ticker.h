// EventTicker: once a second, pushes the mixed port's new connections and their byte counts.
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core_state.h"

namespace standin {

class EventTicker {
 public:
  explicit EventTicker(CoreState& state);
  ~EventTicker();  // stops and joins
  EventTicker(const EventTicker&) = delete;
  EventTicker& operator=(const EventTicker&) = delete;

  // One round: a "request" event per connection not seen before, then one "requestTraffic"
  // event with the connections whose counts changed. The thread calls it; tests may too.
  void tick();

 private:
  CoreState& state_;
  std::set<std::string> seen_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace standin
