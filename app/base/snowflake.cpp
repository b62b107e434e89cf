/*
 * Packs time, worker and sequence into one number with time in the highest bits, so ids sort by
 * time. A mutex covers both the clock reading and the fields that remember the last id, so threads
 * take turns. A clock that steps back raises an exception.
 */
#include "base/snowflake.h"
#include "platform/async/installed.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace tw {
namespace {
int64_t systemMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
constexpr int64_t kSequenceMask = (1 << 12) - 1;
}  // namespace

// An empty clock falls back to system time; the mask keeps the worker within 10 bits, so 1024
// becomes 0.
Snowflake::Snowflake(Clock clock, int64_t workerId)
    : clock_(clock ? std::move(clock) : Clock(systemMs)), workerId_(workerId & 0x3FF) {}

int64_t Snowflake::id() {
  std::lock_guard lock(mutex_);
  int64_t now = clock_();
  if (now < lastMs_) {
    throw std::invalid_argument("Clock moved backwards. Refusing to generate id for " +
                                std::to_string(lastMs_ - now) + " milliseconds");
  }
  if (now == lastMs_) {
    // 4095 + 1 wraps to 0, which marks the millisecond as used up.
    sequence_ = (sequence_ + 1) & kSequenceMask;
    if (sequence_ == 0) {
      // 4096 ids in one millisecond: wait for the next one rather than repeat.
      while (now <= lastMs_) {
        std::this_thread::yield();
        now = clock_();
        if (now < lastMs_) {
          throw std::invalid_argument("Clock moved backwards. Refusing to generate id for " +
                                      std::to_string(lastMs_ - now) + " milliseconds");
        }
      }
    }
  } else {
    sequence_ = 0;
  }
  lastMs_ = now;
  // A clock before our epoch (not a real case) must still not give a negative id.
  const int64_t sinceEpoch = now > kEpochMs ? now - kEpochMs : 0;
  // One millisecond after the epoch, worker 1 and sequence 5 give 4194304 + 4096 + 5 = 4198405.
  return (sinceEpoch << 22) | (workerId_ << 12) | sequence_;
}

// Presence decides, not value: a given 0 is returned as it is.
int64_t Snowflake::buildId(std::optional<int64_t> given) { return given ? *given : id(); }

Snowflake& Snowflake::instance() { return Installed<Snowflake>::require("the id generator"); }

}  // namespace tw
