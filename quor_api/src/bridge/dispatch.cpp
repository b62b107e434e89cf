// The dispatchers and byte buffers of the C face.

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "messaging.h"
#include "quor_api/bridge.h"
#include "quor_api/content_hash.h"
#include "registry.h"
#include "worker_pool.h"

using quor::bridge::Bytes;

namespace {

// Takes the argument buffer and frees it whatever happens.
struct ArgumentBuffer {
  uint8_t* ptr;
  int32_t len;
  ~ArgumentBuffer() { std::free(ptr); }
  quor::wire::Reader reader() const {
    // A null pointer or a length of zero or less gives an empty reader, so a negative length is
    // never cast to a huge size and the first read throws DecodeError.
    return quor::wire::Reader(ptr, ptr && len > 0 ? static_cast<std::size_t>(len) : 0);
  }
};

std::string unknownFunction(int32_t id) { return "unknown bridge function " + std::to_string(id); }

// Turns whatever the body throws into a panic reply, so no exception crosses the C boundary or
// escapes a pool job's handler.
Bytes runGuarded(const std::function<Bytes()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return quor::bridge::panicReply(e.what());
  } catch (...) {
    return quor::bridge::panicReply("unknown failure");
  }
}

}  // namespace

extern "C" {

QuorSyncReply quor_api_dispatch_sync(int32_t func_id, uint8_t* ptr, int32_t /*cap*/, int32_t len) {
  const ArgumentBuffer args{ptr, len};
  const Bytes reply = runGuarded([&]() -> Bytes {
    const auto* entry = quor::bridge::findFunction(func_id);
    if (!entry || !entry->sync) return quor::bridge::panicReply(unknownFunction(func_id));
    auto reader = args.reader();
    return entry->sync(reader);
  });
  // An empty reply still gets one byte, so a null pointer in the result means the allocation
  // failed.
  auto* out = static_cast<uint8_t*>(std::malloc(reply.empty() ? 1 : reply.size()));
  if (!out) return QuorSyncReply{nullptr, 0};
  std::memcpy(out, reply.data(), reply.size());
  return QuorSyncReply{out, static_cast<int32_t>(reply.size())};
}

void quor_api_dispatch_async(int32_t func_id, int64_t port, uint8_t* ptr, int32_t /*cap*/,
                             int32_t len) {
  quor::bridge::AsyncJob job;
  Bytes early;
  {
    // This scope frees the argument buffer before the job is queued, so a job must own what it
    // decoded and keep no pointer from the reader.
    const ArgumentBuffer args{ptr, len};
    early = runGuarded([&]() -> Bytes {
      const auto* entry = quor::bridge::findFunction(func_id);
      if (!entry || !entry->async) return quor::bridge::panicReply(unknownFunction(func_id));
      auto reader = args.reader();
      job = entry->async(reader);
      return {};
    });
  }
  // An unknown id, or a throw while decoding, leaves the job empty; its panic reply is posted from
  // the calling thread without entering the pool.
  if (!job) {
    quor::bridge::postToPort(port, early);
    return;
  }
  quor::bridge::WorkerPool::shared().submit(
      [port, job = std::move(job)] { quor::bridge::postToPort(port, runGuarded(job)); });
}

void quor_api_free_sync_reply(uint8_t* ptr, int32_t /*len*/) { std::free(ptr); }

uint8_t* quor_api_new_byte_buffer(int32_t len) {
  return static_cast<uint8_t*>(std::malloc(len > 0 ? static_cast<std::size_t>(len) : 1));
}

uint8_t* quor_api_grow_byte_buffer(uint8_t* ptr, int32_t /*old_len*/, int32_t new_len) {
  // If this returns null, the old block is still allocated and still the caller's. The minimum of
  // one byte avoids realloc with size zero, which may free the block.
  return static_cast<uint8_t*>(
      std::realloc(ptr, new_len > 0 ? static_cast<std::size_t>(new_len) : 1));
}

void quor_api_free_byte_buffer(uint8_t* ptr, int32_t /*cap*/) { std::free(ptr); }

int32_t quor_api_content_hash(void) { return quor::kContentHash; }

}  // extern "C"
