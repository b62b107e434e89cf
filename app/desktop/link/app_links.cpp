#include "desktop/link/app_links.h"

#include <algorithm>

#include "base/installed.h"

namespace tw {

std::function<void()> AppLinks::listen(Listener onLink) {
  const std::uint64_t id = nextId_++;
  listeners_.emplace_back(id, std::move(onLink));
  while (!waiting_.empty()) {
    std::string uri = std::move(waiting_.front());
    waiting_.pop_front();
    add(std::move(uri));
  }
  return [this, id] {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  };
}

void AppLinks::add(std::string uri) {
  if (listeners_.empty()) {
    waiting_.push_back(std::move(uri));
    return;
  }
  // A listener may unsubscribe (or subscribe) while handling the link.
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) {
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere) listener(uri);
  }
}

AppLinks& appLinks() { return Installed<AppLinks>::require("the link stream"); }

}  // namespace tw
