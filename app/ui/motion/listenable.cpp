/*
 * Keeps listeners under rising ids, so map order is the order of adding, and notifies them from a
 * snapshot.
 */
#include "ui/motion/listenable.h"

#include <vector>

namespace tw::ui {

std::uint64_t Listenable::addListener(Listener listener) {
  const std::uint64_t id = nextId_++;
  listeners_.emplace(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void Listenable::removeListener(std::uint64_t id) { listeners_.erase(id); }

void Listenable::notifyListeners() {
  // The copy lets listeners add or remove entries without breaking the loop.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> snapshot(listeners_.begin(),
                                                                            listeners_.end());
  for (auto& [id, listener] : snapshot) {
    if (listeners_.count(id) != 0) (*listener)();
  }
}

}  // namespace tw::ui
