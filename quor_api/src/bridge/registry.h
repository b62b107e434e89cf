// The table of numbered bridge functions that each area of the library fills at load time.
#pragma once

// An area registers its functions with a static FunctionRegistrar in its own source
// file, so adding an area never touches the dispatcher. Arguments are decoded on the
// caller's thread; async work then runs on the library's worker pool and posts its reply.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "quor_api/wire_codec.h"

namespace quor::bridge {

using Bytes = std::vector<std::uint8_t>;

// A synchronous function: decodes its arguments and returns the whole reply.
using SyncHandler = std::function<Bytes(wire::Reader&)>;
// An asynchronous or stream function: decodes its arguments and returns the job that
// produces the reply on a worker thread.
using AsyncJob = std::function<Bytes()>;
using AsyncHandler = std::function<AsyncJob(wire::Reader&)>;

struct FunctionEntry {
  SyncHandler sync;
  AsyncHandler async;
};

void registerSync(std::int32_t id, SyncHandler handler);
void registerAsync(std::int32_t id, AsyncHandler handler);
const FunctionEntry* findFunction(std::int32_t id);

struct FunctionRegistrar {
  FunctionRegistrar(std::int32_t id, SyncHandler handler) { registerSync(id, std::move(handler)); }
  FunctionRegistrar(std::int32_t id, AsyncHandler handler) {
    registerAsync(id, std::move(handler));
  }
};

// Reply builders: the outcome byte, then the value.
template <class F>
Bytes successReply(F&& writeValue) {
  wire::VectorSink sink;
  wire::Writer writer(sink);
  writer.outcome(wire::Outcome::Success);
  writeValue(writer);
  return std::move(sink.bytes);
}
Bytes successReply();
Bytes errorReply(std::string_view text);
Bytes panicReply(std::string_view text);
Bytes endOfStreamReply();

}  // namespace quor::bridge
