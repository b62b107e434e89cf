// BridgeHandler: encodes a call into a library buffer, dispatches it and decodes the reply.
#pragma once

// Sync calls block the caller until the library returns. Async calls return a future
// completed on the calling scheduler when the reply reaches its port. Stream calls
// hand the library a sink port and return its events at once; events that arrive
// before anybody listens are kept.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge_errors.h"
#include "event_stream.h"
#include "library_loader.h"
#include "platform/async/future.h"
#include "quor_api/wire_codec.h"

namespace tw::quor {

// Appends to a buffer the library owns; frees it, and drops the counts of handles
// already encoded, unless the buffer was handed to a dispatcher.
class LibraryBufferSink {
 public:
  explicit LibraryBufferSink(const LibraryEntryPoints& entry);
  ~LibraryBufferSink();
  LibraryBufferSink(const LibraryBufferSink&) = delete;
  LibraryBufferSink& operator=(const LibraryBufferSink&) = delete;

  void append(const void* data, std::size_t size);
  // Undo for a raised handle count, run only when the call is abandoned.
  void onAbandon(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

  struct Buffer {
    std::uint8_t* ptr;
    std::int32_t capacity;
    std::int32_t length;
  };
  // The buffer now belongs to the dispatcher, with the handle counts in it.
  Buffer release();

 private:
  const LibraryEntryPoints& entry_;
  std::uint8_t* ptr_ = nullptr;
  std::int32_t capacity_ = 0;
  std::int32_t length_ = 0;
  std::vector<std::function<void()>> undo_;
};

using ArgWriter = ::quor::wire::BasicWriter<LibraryBufferSink>;
using ReplyReader = ::quor::wire::Reader;
using Encoder = std::function<void(ArgWriter&, LibraryBufferSink&)>;
// Turns a function's error value into the exception to throw; empty when it has none.
using ErrorDecoder = std::function<std::exception_ptr(ReplyReader&)>;

std::exception_ptr textErrorDecoder(ReplyReader& reader);

namespace detail {
// Reads the outcome byte; for anything but success it throws what the outcome stands for.
void checkOutcome(ReplyReader& reader, const std::uint8_t* data, std::size_t size,
                  const ErrorDecoder& error);
}  // namespace detail

class BridgeHandler {
 public:
  explicit BridgeHandler(std::shared_ptr<QuorLibrary> library) : library_(std::move(library)) {}

  template <class Ok>
  auto callSync(std::int32_t id, const Encoder& encode, Ok ok, const ErrorDecoder& error = {})
      -> decltype(ok(std::declval<ReplyReader&>()));

  template <class T, class Ok>
  async::Future<T> callAsync(std::int32_t id, const Encoder& encode, Ok ok,
                             const ErrorDecoder& error = {});

  template <class T, class Ok>
  EventStream<T> callStream(std::int32_t id, const Encoder& encode, Ok ok);

  const LibraryEntryPoints& entry() const { return library_->entryPoints(); }

 private:
  // Encodes with the sync-call rule: the binding's own errors pass, others become panics.
  LibraryBufferSink::Buffer encodeSync(const Encoder& encode, LibraryBufferSink& sink);
  void dispatchAsync(std::int32_t id, const Encoder& encode,
                     std::function<void(std::vector<std::uint8_t>)> onReply);

  std::shared_ptr<QuorLibrary> library_;
};

}  // namespace tw::quor

#include "bridge_handler_impl.h"
