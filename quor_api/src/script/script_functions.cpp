// Bridge function 24: evaluateScript.

#include "../bridge/registry.h"
#include "quor_api/script.h"
#include "script_engine.h"

namespace quor::script {
namespace {

const bridge::FunctionRegistrar evaluate(
    QUOR_FN_EVALUATE_SCRIPT, bridge::AsyncHandler([](wire::Reader& in) -> bridge::AsyncJob {
      // Read in the order they were written on the wire, script first; swapping these two would
      // run the configuration as code.
      std::string script = in.text();
      std::string config = in.text();
      // The job outlives this handler's locals, so it takes both strings by move and not by
      // reference.
      return [script = std::move(script), config = std::move(config)] {
        try {
          const std::string result = evaluateScript(script, config);
          return bridge::successReply([&](wire::Writer& w) { w.text(result); });
        } catch (const ScriptError& e) {
          // The script's own failure becomes an error reply.
          return bridge::errorReply(e.what());
        }
      };
    }));

}  // namespace
}  // namespace quor::script
