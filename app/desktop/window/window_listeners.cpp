#include "desktop/window/window_listeners.h"

#include <algorithm>

namespace tw {

void WindowListeners::add(WindowListener* listener) {
  if (listener) listeners_.push_back(listener);
}

void WindowListeners::remove(WindowListener* listener) {
  // Only the first registration goes, as a listener added twice is called twice.
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

bool WindowListeners::contains(const WindowListener* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void WindowListeners::dispatch(WindowEvent event) {
  const auto snapshot = listeners_;
  for (WindowListener* l : snapshot) {
    if (contains(l)) deliverWindowEvent(*l, event);
  }
}

}  // namespace tw
