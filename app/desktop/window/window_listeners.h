// WindowListeners: the registered window listeners and the dispatch of one event to them.
#pragma once

#include <vector>

#include "desktop/window/window_listener.h"

namespace tw {

// Keeps registration order. A callback may add or remove listeners while an event is being
// dispatched: a removed one is not called any more, an added one only from the next event.
// The listeners are not owned. UI thread only.
class WindowListeners {
 public:
  void add(WindowListener* listener);
  void remove(WindowListener* listener);
  bool contains(const WindowListener* listener) const;
  std::size_t size() const { return listeners_.size(); }

  void dispatch(WindowEvent event);

 private:
  std::vector<WindowListener*> listeners_;
};

}  // namespace tw
