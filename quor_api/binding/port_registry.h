// Reply ports: where the library's replies and stream events land on the App's event loop.
#pragma once

// The library posts from its own threads; the registry copies each message and hands
// it to the scheduler that opened the port, so handlers always run on that thread and
// in posting order. A single-use port counts as outstanding work of its scheduler until
// its reply has arrived, so the test scheduler waits for it when running until idle.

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

  static PortRegistry& instance();

  // Opens a port on the current scheduler. A single-use port closes after one message.
  std::int64_t open(Handler handler, bool singleUse);
  void close(std::int64_t port);

  // The host post function handed to the library.
  static std::int32_t post(std::int64_t port, const std::uint8_t* message, std::int32_t length);

 private:
  struct Entry {
    std::shared_ptr<Handler> handler;
    std::shared_ptr<async::detail::SchedulerLink> link;
    bool singleUse;
  };
  bool deliver(std::int64_t port, std::vector<std::uint8_t> message);

  std::mutex mutex_;
  std::int64_t next_ = 1;
  std::unordered_map<std::int64_t, Entry> ports_;
};

}  // namespace tw::quor
