#include "port_registry.h"

namespace tw::quor {

PortRegistry& PortRegistry::instance() {
  static auto* registry =
      new PortRegistry;  // never destroyed: library threads may post during exit
  return *registry;
}

std::int64_t PortRegistry::open(Handler handler, bool singleUse) {
  auto& scheduler = async::Scheduler::require();
  auto link = scheduler.link();
  if (singleUse) link->beginExternal();
  std::lock_guard lock(mutex_);
  const std::int64_t port = next_++;
  ports_.emplace(port,
                 Entry{std::make_shared<Handler>(std::move(handler)), std::move(link), singleUse});
  return port;
}

void PortRegistry::close(std::int64_t port) {
  Entry gone;
  {
    std::lock_guard lock(mutex_);
    const auto it = ports_.find(port);
    if (it == ports_.end()) return;
    gone = std::move(it->second);
    ports_.erase(it);
  }
  if (gone.singleUse) gone.link->endExternal();
}

bool PortRegistry::deliver(std::int64_t port, std::vector<std::uint8_t> message) {
  std::shared_ptr<Handler> handler;
  std::shared_ptr<async::detail::SchedulerLink> link;
  bool singleUse = false;
  {
    std::lock_guard lock(mutex_);
    const auto it = ports_.find(port);
    if (it == ports_.end()) return false;
    handler = it->second.handler;
    link = it->second.link;
    singleUse = it->second.singleUse;
    if (singleUse) ports_.erase(it);
  }
  const bool posted = link->post(
      [handler, message = std::move(message)]() mutable { (*handler)(std::move(message)); });
  if (singleUse) link->endExternal();
  return posted;
}

std::int32_t PortRegistry::post(std::int64_t port, const std::uint8_t* message,
                                std::int32_t length) {
  std::vector<std::uint8_t> copy;
  if (message && length > 0) copy.assign(message, message + length);
  return instance().deliver(port, std::move(copy)) ? 1 : 0;
}

}  // namespace tw::quor
