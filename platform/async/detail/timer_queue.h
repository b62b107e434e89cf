// TimerQueue: deadline-ordered timers of one scheduler; equal deadlines fire in arming order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

#include "platform/async/timer.h"

namespace tw::async::detail {

class TimerQueue {
 public:
  struct Entry {
    TimePoint deadline;
    std::uint64_t seq;
    std::shared_ptr<TimerState> state;
  };

  void push(TimePoint deadline, std::shared_ptr<TimerState> state);
  // Earliest deadline of a live timer; cancelled ones are dropped on the way.
  std::optional<TimePoint> nextDeadline();
  // Removes and returns the earliest live timer due at `now`.
  std::optional<Entry> popDue(TimePoint now);
  // Live timers (walks the queue; for tests and diagnostics).
  std::size_t liveCount() const;
  void clear();

 private:
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      if (a.deadline != b.deadline) return a.deadline > b.deadline;
      return a.seq > b.seq;
    }
  };
  void dropCancelled();
  std::priority_queue<Entry, std::vector<Entry>, Later> heap_;
  std::uint64_t nextSeq_ = 0;
};

// Runs a callback; an escaping exception is logged as uncaught instead of reaching the loop.
void runGuarded(Callback& cb) noexcept;

}  // namespace tw::async::detail
