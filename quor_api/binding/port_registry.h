// Reply ports: where the library's replies and stream events land on the App's event loop.
#pragma once

// The library posts from its own threads; the registry copies each message and hands
// it to the scheduler that opened the port, so handlers always run on that thread and
// in posting order. A single-use port counts as outstanding work of its scheduler until
// its reply has arrived, so the test scheduler waits for it when running until idle.
//
// Back-pressure: a stream port holds at most kMaxBacklogMessages messages (or
// kMaxBacklogBytes bytes) posted but not yet handled. A library thread that posts beyond
// that waits until the handler catches up, so a core that floods the socket is simply not
// read while the event loop is behind, and memory stays bounded. The wait never blocks the
// port's own thread, ends when the port closes, and is lifted while that thread is inside
// a call that may wait for a library thread (HoldOff), which could otherwise wait on us.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/async/scheduler.h"

namespace tw::quor {

class PortRegistry {
 public:
  using Handler = std::function<void(std::vector<std::uint8_t>)>;

  static constexpr std::size_t kMaxBacklogMessages = 256;
  static constexpr std::size_t kMaxBacklogBytes = 32u * 1024u * 1024u;

  static PortRegistry& instance();

  // While one lives, posts do not wait (see Back-pressure).
  class HoldOff {
   public:
    HoldOff();
    ~HoldOff();
    HoldOff(const HoldOff&) = delete;
    HoldOff& operator=(const HoldOff&) = delete;
  };

  // Messages of the port posted and not yet handled (0 for an unknown port).
  std::size_t backlog(std::int64_t port);

  // Opens a port on the current scheduler. A single-use port closes after one message.
  std::int64_t open(Handler handler, bool singleUse);
  void close(std::int64_t port);

  // The host post function handed to the library.
  static std::int32_t post(std::int64_t port, const std::uint8_t* message, std::int32_t length);

 private:
  struct Backlog {
    std::size_t messages = 0;
    std::size_t bytes = 0;
    bool closed = false;
  };
  struct Entry {
    std::shared_ptr<Handler> handler;
    std::shared_ptr<async::detail::SchedulerLink> link;
    bool singleUse;
    std::shared_ptr<Backlog> backlog;  // stream ports only; guarded by mutex_
  };
  bool deliver(std::int64_t port, std::vector<std::uint8_t> message);
  void handled(const std::shared_ptr<Backlog>& backlog, std::size_t bytes);

  std::mutex mutex_;
  std::condition_variable caughtUp_;
  int holdOffs_ = 0;  // guarded by mutex_
  std::int64_t next_ = 1;
  std::unordered_map<std::int64_t, Entry> ports_;
};

}  // namespace tw::quor
