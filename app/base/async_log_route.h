// AsyncLogRoute: while it lives, the async layer's log lines, error texts and unawaited failures
// go to the application logger; when it ends, the layer's own defaults are back.
#pragma once

namespace tw {

class AsyncLogRoute {
 public:
  AsyncLogRoute();
  ~AsyncLogRoute();
  AsyncLogRoute(const AsyncLogRoute&) = delete;
  AsyncLogRoute& operator=(const AsyncLogRoute&) = delete;
};

}  // namespace tw
