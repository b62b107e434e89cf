/*
 * Sends a script and its configuration to the library as one asynchronous call and returns the
 * reply text as a future.
 */
#include "script_eval.h"

#include "quor_api/script.h"
#include "quor_lib.h"

namespace tw::quor {

async::Future<std::string> evaluateScript(const std::string& script, const std::string& config) {
  try {
    return QuorLib::instance().api().handler().callAsync<std::string>(
        QUOR_FN_EVALUATE_SCRIPT,
        [&](ArgWriter& w, LibraryBufferSink&) {
          w.text(script);
          w.text(config);
        },
        [](ReplyReader& r) { return r.text(); }, textErrorDecoder);
  } catch (...) {
    // A throw while starting the call also arrives through the future.
    return async::makeFailedFuture<std::string>(std::current_exception());
  }
}

}  // namespace tw::quor
