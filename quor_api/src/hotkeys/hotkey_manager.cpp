#include "hotkey_manager.h"

#include <algorithm>
#include <utility>

#include "../bridge/messaging.h"
#include "../bridge/registry.h"

namespace quor::hotkeys {

HotKeyManager::HotKeyManager(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  backend_->onPress = [this](std::uint32_t id) { pressed(id); };
}

HotKeyManager::~HotKeyManager() {
  // The backend's thread must stop before this object goes.
  std::lock_guard lock(updateMutex_);
  backend_.reset();
}

HotKeyManager& HotKeyManager::shared() {
  // Destroyed with the library, which joins the backend's thread before unloading.
  static HotKeyManager manager(makeSystemBackend());
  return manager;
}

std::vector<Failure> HotKeyManager::setHotKeys(const std::vector<Spec>& specs) {
  std::lock_guard update(updateMutex_);
  auto failures = backend_->replace(specs);
  std::lock_guard lock(stateMutex_);
  registered_.clear();
  for (const auto& spec : specs)
    if (std::none_of(failures.begin(), failures.end(),
                     [&](const Failure& f) { return f.id == spec.id; }))
      registered_.push_back(spec.id);
  return failures;
}

void HotKeyManager::subscribe(std::int64_t port) {
  std::optional<std::int64_t> previous;
  {
    std::lock_guard lock(stateMutex_);
    previous = std::exchange(sink_, port);
  }
  // A new listener takes over; the old stream ends instead of going quiet.
  if (previous && *previous != port) bridge::postToPort(*previous, bridge::endOfStreamReply());
}

void HotKeyManager::pressed(std::uint32_t id) {
  std::optional<std::int64_t> sink;
  {
    std::lock_guard lock(stateMutex_);
    if (std::find(registered_.begin(), registered_.end(), id) == registered_.end())
      return;  // a press racing an update that dropped the key
    sink = sink_;
  }
  if (sink) bridge::postToPort(*sink, bridge::successReply([&](wire::Writer& w) { w.u32(id); }));
}

}  // namespace quor::hotkeys
