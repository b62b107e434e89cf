// Template bodies of BridgeHandler.
#pragma once

#include "bridge_handler.h"
#include "port_registry.h"

namespace tw::quor {

// Blocks in dispatchSync, then decodes on the same thread. ok reads straight from the library's
// reply, which is freed when this function returns, so its result must not point into those bytes.
template <class Ok>
auto BridgeHandler::callSync(std::int32_t id, const Encoder& encode, Ok ok,
                             const ErrorDecoder& error)
    -> decltype(ok(std::declval<ReplyReader&>())) {
  LibraryBufferSink sink(entry());
  const auto buffer = encodeSync(encode, sink);
  const QuorSyncReply reply = entry().dispatchSync(id, buffer.ptr, buffer.capacity, buffer.length);
  // Frees the reply on every way out, including a throw from checkOutcome or ok.
  struct Release {
    const LibraryEntryPoints& entry;
    QuorSyncReply reply;
    ~Release() { entry.freeSyncReply(reply.ptr, reply.len); }
  } release{entry(), reply};
  if (!reply.ptr) throw BridgePanic("the library returned no reply");
  ReplyReader reader(reply.ptr, static_cast<std::size_t>(reply.len));
  detail::checkOutcome(reader, reply.ptr, static_cast<std::size_t>(reply.len), error);
  return ok(reader);
}

// Failures to encode or to open the port end up in the future, not in a throw to the caller.
// Unlike callSync, an encoder's exception keeps its own type here.
template <class T, class Ok>
async::Future<T> BridgeHandler::callAsync(std::int32_t id, const Encoder& encode, Ok ok,
                                          const ErrorDecoder& error) {
  async::Promise<T> promise;
  auto future = promise.future();
  try {
    dispatchAsync(id, encode,
                  [promise, ok = std::move(ok), error](std::vector<std::uint8_t> bytes) mutable {
                    try {
                      ReplyReader reader(bytes.data(), bytes.size());
                      detail::checkOutcome(reader, bytes.data(), bytes.size(), error);
                      if constexpr (std::is_void_v<T>) {
                        // A void call still runs ok, so whatever it checks in the reply can fail
                        // the future.
                        ok(reader);
                        promise.setValue();
                      } else {
                        promise.setValue(ok(reader));
                      }
                    } catch (...) {
                      promise.setError(std::current_exception());
                    }
                  });
  } catch (...) {
    promise.setError(std::current_exception());
  }
  return future;
}

// Uses two ports: a lasting one for the events and a single-use one for the reply to the call
// itself. The event port opens first because its number is part of the arguments.
template <class T, class Ok>
EventStream<T> BridgeHandler::callStream(std::int32_t id, const Encoder& encode, Ok ok) {
  auto controller =
      std::make_shared<StreamController<T>>(StreamController<T>::Mode::BufferUntilListened);
  // The handler needs its own port number, which exists only once open() returns. The shared cell
  // is filled then, before the library has been told the number.
  auto port = std::make_shared<std::int64_t>(0);
  *port = PortRegistry::instance().open(
      [controller, port, ok = std::move(ok)](std::vector<std::uint8_t> bytes) mutable {
        // Messages already posted when the stream ended still arrive here and are dropped.
        if (controller->isClosed()) return;
        auto finish = [&] {
          controller->close();
          PortRegistry::instance().close(*port);
        };
        try {
          ReplyReader reader(bytes.data(), bytes.size());
          const auto outcome = static_cast<::quor::wire::Outcome>(reader.u8());
          // Success is the one outcome that returns without finish(). An error, a panic, an
          // unknown outcome or a throw from ok adds one error event and then ends the stream.
          if (outcome == ::quor::wire::Outcome::Success) return controller->add(ok(reader));
          if (outcome == ::quor::wire::Outcome::EndOfStream) return finish();
          if (outcome == ::quor::wire::Outcome::Error)
            controller->addError(std::make_exception_ptr(BridgeError(reader.text())));
          else if (outcome == ::quor::wire::Outcome::Panic)
            controller->addError(std::make_exception_ptr(BridgePanic(reader.text())));
          else
            controller->addError(std::make_exception_ptr(
                std::runtime_error("unrecognised stream outcome " + std::to_string(int(outcome)))));
        } catch (...) {
          controller->addError(std::current_exception());
        }
        finish();
      },
      false);
  const std::int64_t sinkPort = *port;
  // The sink port follows the caller's own arguments as decimal text, so port 7 is sent as "7".
  // Holding encode by reference works because dispatchAsync runs the encoder before it returns.
  const Encoder withSink = [&encode, sinkPort](ArgWriter& w, LibraryBufferSink& s) {
    if (encode) encode(w, s);
    w.text(std::to_string(sinkPort));
  };
  try {
    // A successful reply needs no action, since events come through the sink port. A failed one
    // ends the stream; if the stream is already closed, the pushes and the second port close do
    // nothing.
    dispatchAsync(id, withSink, [controller, sinkPort](std::vector<std::uint8_t> bytes) {
      ReplyReader reader(bytes.data(), bytes.size());
      try {
        detail::checkOutcome(reader, bytes.data(), bytes.size(), {});
      } catch (...) {
        controller->addError(std::current_exception());
        controller->close();
        PortRegistry::instance().close(sinkPort);
      }
    });
  } catch (...) {
    // Nothing else would close the sink port, as the caller gets an exception and no stream.
    PortRegistry::instance().close(sinkPort);
    throw;
  }
  return controller->stream();
}

}  // namespace tw::quor
