// initApp: the library's own start, awaited last by the App's QuorLib.init.

#include "quor_api/init.h"
#include "registry.h"
#include "worker_pool.h"

namespace quor::bridge {
namespace {

const FunctionRegistrar initApp(QUOR_FN_INIT_APP, AsyncHandler([](wire::Reader&) -> AsyncJob {
                                  // Reaching a worker proves the pool runs; areas with start-up
                                  // work of their own (hot keys, scripts) hook in here.
                                  return [] { return successReply(); };
                                }));

}  // namespace
}  // namespace quor::bridge
