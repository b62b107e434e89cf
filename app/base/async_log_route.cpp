#include "base/async_log_route.h"

#include "base/common_print.h"
#include "platform/async/log_sink.h"

namespace tw {

AsyncLogRoute::AsyncLogRoute() { CommonPrint::installAsAsyncLogger(); }

// The routes lead into the run's logger; nothing may follow them once it is gone.
AsyncLogRoute::~AsyncLogRoute() {
  async::setLogHandler({});
  async::setErrorDescriber({});
  async::setUnhandledErrorReporter({});
}

}  // namespace tw
