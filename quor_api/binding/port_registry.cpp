/*
 * Carries messages from library threads to handlers on the scheduler that opened each port.
 * deliver() looks up the port, waits while its backlog is full, and posts a task that runs the
 * handler. One mutex guards the port table, the backlogs and the hold-off count; handlers run
 * without it, so they may open or close ports.
 */
#include "port_registry.h"

#include <chrono>

namespace tw::quor {

PortRegistry& PortRegistry::instance() {
  static auto* registry =
      new PortRegistry;  // never destroyed: library threads may post during exit
  return *registry;
}

// Needs a scheduler on the calling thread. For a single-use port, beginExternal() is matched by
// one endExternal(), in deliver() or close(), whichever removes the entry. Such a port takes one
// message, so it has no backlog.
std::int64_t PortRegistry::open(Handler handler, bool singleUse) {
  auto& scheduler = async::Scheduler::require();
  auto link = scheduler.link();
  if (singleUse) link->beginExternal();
  std::lock_guard lock(mutex_);
  const std::int64_t port = next_++;
  ports_.emplace(port, Entry{std::make_shared<Handler>(std::move(handler)), std::move(link),
                             singleUse, singleUse ? nullptr : std::make_shared<Backlog>()});
  return port;
}

PortRegistry::HoldOff::HoldOff() {
  auto& registry = instance();
  {
    std::lock_guard lock(registry.mutex_);
    ++registry.holdOffs_;
  }
  // Wakes posters already waiting, so they see the raised count and go on.
  registry.caughtUp_.notify_all();
}

PortRegistry::HoldOff::~HoldOff() {
  auto& registry = instance();
  std::lock_guard lock(registry.mutex_);
  --registry.holdOffs_;
}

std::size_t PortRegistry::backlog(std::int64_t port) {
  std::lock_guard lock(mutex_);
  const auto it = ports_.find(port);
  return it == ports_.end() || !it->second.backlog ? 0 : it->second.backlog->messages;
}

void PortRegistry::handled(const std::shared_ptr<Backlog>& backlog, std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    --backlog->messages;
    backlog->bytes -= bytes;
  }
  caughtUp_.notify_all();
}

void PortRegistry::close(std::int64_t port) {
  // Declared outside the lock so that the entry, and perhaps the handler's captures, are destroyed
  // after the mutex is released.
  Entry gone;
  {
    std::lock_guard lock(mutex_);
    const auto it = ports_.find(port);
    if (it == ports_.end()) return;
    gone = std::move(it->second);
    ports_.erase(it);
    if (gone.backlog) gone.backlog->closed = true;
  }
  caughtUp_.notify_all();
  if (gone.singleUse) gone.link->endExternal();
}

bool PortRegistry::deliver(std::int64_t port, std::vector<std::uint8_t> message) {
  std::shared_ptr<Handler> handler;
  std::shared_ptr<async::detail::SchedulerLink> link;
  std::shared_ptr<Backlog> backlog;
  bool singleUse = false;
  const std::size_t bytes = message.size();
  {
    std::unique_lock lock(mutex_);
    const auto it = ports_.find(port);
    if (it == ports_.end()) return false;
    // Copied out because waiting releases the mutex, and a close() meanwhile would invalidate the
    // iterator.
    handler = it->second.handler;
    link = it->second.link;
    singleUse = it->second.singleUse;
    backlog = it->second.backlog;
    // Erased under the lock, so a second message finds no port and returns false.
    if (singleUse) ports_.erase(it);
    if (backlog) {
      const auto full = [&] {
        return backlog->messages >= kMaxBacklogMessages || backlog->bytes >= kMaxBacklogBytes;
      };
      // Never on the port's own thread: it is the one that would have to catch up.
      const bool ownThread = async::Scheduler::current() == link->target();
      // The limits are tested before adding, so one message larger than the byte limit still
      // enters an empty backlog. A close ends the wait, but the message is still posted.
      while (!ownThread && full() && !backlog->closed && holdOffs_ == 0)
        caughtUp_.wait_for(lock, std::chrono::milliseconds(20));
      ++backlog->messages;
      backlog->bytes += bytes;
    }
  }
  const bool posted =
      link->post([this, handler, backlog, bytes, message = std::move(message)]() mutable {
        // Taken off before the handler runs, so the backlog counts waiting messages, not the one
        // being handled.
        if (backlog) handled(backlog, bytes);
        (*handler)(std::move(message));
      });
  // The task will not run, so its share is taken back here.
  if (!posted && backlog) handled(backlog, bytes);
  if (singleUse) link->endExternal();
  return posted;
}

std::int32_t PortRegistry::post(std::int64_t port, const std::uint8_t* message,
                                std::int32_t length) {
  // The copy lets the task outlive this call. A null pointer or a length of zero or less delivers
  // an empty message.
  std::vector<std::uint8_t> copy;
  if (message && length > 0) copy.assign(message, message + length);
  return instance().deliver(port, std::move(copy)) ? 1 : 0;
}

}  // namespace tw::quor
