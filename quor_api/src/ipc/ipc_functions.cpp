// Bridge functions 1 to 4 (the socket server) and the IpcServer handle's reference counts.

#include <charconv>
#include <stdexcept>

#include "../bridge/messaging.h"
#include "../bridge/registry.h"
#include "ipc_server.h"
#include "quor_api/ipc.h"

namespace quor::ipc {
namespace {

using bridge::AsyncHandler;
using bridge::AsyncJob;
using bridge::FunctionRegistrar;
using bridge::Ref;
using bridge::SyncHandler;

// What the library reports as the native memory one server stands for.
constexpr std::int32_t kServerSizeHint = 128 * 1024;

// A handle argument carries one count that the call now owns.
Ref<IpcServer> takeServer(wire::Reader& in) {
  return Ref<IpcServer>::adopt(bridge::HandleRegistry<IpcServer>::instance().checked(in.u64()));
}

std::int64_t takeSink(wire::Reader& in) {
  const std::string text = in.text();
  std::int64_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size())
    throw wire::DecodeError("event sink is not a port number: " + text);
  return port;
}

const FunctionRegistrar bindFunction(QUOR_FN_IPC_SERVER_BIND,
                                     AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                       return [path = in.text()] {
                                         try {
                                           auto server = IpcServer::bind(path);
                                           const auto address =
                                               reinterpret_cast<std::uintptr_t>(server.leak());
                                           return bridge::successReply([&](wire::Writer& w) {
                                             w.u64(address);
                                             w.i32(kServerSizeHint);
                                           });
                                         } catch (const std::runtime_error& e) {
                                           return bridge::errorReply(e.what());
                                         }
                                       };
                                     }));

const FunctionRegistrar closeFunction(QUOR_FN_IPC_SERVER_CLOSE,
                                      AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                        return [server = takeServer(in)] {
                                          server->close();
                                          return bridge::successReply();
                                        };
                                      }));

const FunctionRegistrar eventsFunction(QUOR_FN_IPC_SERVER_EVENTS,
                                       AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                         auto server = takeServer(in);
                                         const std::int64_t sink = takeSink(in);
                                         return [server = std::move(server), sink] {
                                           try {
                                             server->subscribe(sink);
                                           } catch (const std::runtime_error& e) {
                                             bridge::postToPort(sink, bridge::errorReply(e.what()));
                                           }
                                           return bridge::successReply();
                                         };
                                       }));

const FunctionRegistrar sendFunction(QUOR_FN_IPC_SERVER_SEND, SyncHandler([](wire::Reader& in) {
                                       const auto server = takeServer(in);
                                       const std::int32_t length = in.i32();
                                       if (length < 0 ||
                                           static_cast<std::size_t>(length) > in.remaining())
                                         throw wire::DecodeError("send payload is cut short");
                                       try {
                                         server->send(in.rest(), static_cast<std::size_t>(length));
                                       } catch (const std::runtime_error& e) {
                                         return bridge::errorReply(e.what());
                                       }
                                       return bridge::successReply();
                                     }));

}  // namespace
}  // namespace quor::ipc

extern "C" {

void nbgen_quor_api_increment_strong_count_IpcServer(const void* handle) {
  try {
    quor::bridge::HandleRegistry<quor::ipc::IpcServer>::instance()
        .checked(reinterpret_cast<std::uintptr_t>(handle))
        ->retain();
  } catch (const std::exception&) {
    // An unknown address: nothing to count.
  }
}

void nbgen_quor_api_decrement_strong_count_IpcServer(const void* handle) {
  try {
    quor::bridge::HandleRegistry<quor::ipc::IpcServer>::instance()
        .checked(reinterpret_cast<std::uintptr_t>(handle))
        ->release();
  } catch (const std::exception&) {
  }
}

}  // extern "C"
