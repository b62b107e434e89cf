/*
 * Forwards the server's operations to the generated API of the library singleton and decodes the
 * events it sends back.
 */
#include "ipc_server.h"

#include "quor_lib.h"

namespace tw::quor {

std::string toString(IpcEventKind kind) {
  switch (kind) {
    case IpcEventKind::connected:
      return "IpcEventKind.connected";
    case IpcEventKind::message:
      return "IpcEventKind.message";
    case IpcEventKind::disconnected:
      return "IpcEventKind.disconnected";
    case IpcEventKind::failed:
      return "IpcEventKind.failed";
  }
  // Reached only by a value outside the four enumerators, such as one made by a cast.
  return "IpcEventKind.unknown";
}

// Fields are read in wire order: kind, client id, payload, message. Changing the order of these
// reads would misread every later field.
IpcEvent decodeIpcEvent(ReplyReader& reader) {
  IpcEvent event;
  const std::int32_t kind = reader.i32();
  // Checked before the cast, so position 3 becomes failed and 4 throws. A new enumerator needs
  // this bound raised too.
  if (kind < 0 || kind > 3)
    throw ::quor::wire::DecodeError("unknown IpcEventKind position " + std::to_string(kind));
  event.kind = static_cast<IpcEventKind>(kind);
  event.clientId = reader.optional([&] { return reader.u32(); });
  event.payload = reader.bytes();
  event.message = reader.optional([&] { return reader.text(); });
  return event;
}

// Failures before the call starts also arrive through the future.
async::Future<std::shared_ptr<IpcServer>> IpcServer::bind(const std::string& path) {
  try {
    return QuorLib::instance().api().crateApiIpcIpcServerBind(path);
  } catch (...) {
    return async::makeFailedFuture<std::shared_ptr<IpcServer>>(std::current_exception());
  }
}

async::Future<void> IpcServerImpl::close() {
  try {
    return QuorLib::instance().api().crateApiIpcIpcServerImplClose(*this);
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

// Returns a stream, not a future, so a failure to start is thrown to the caller.
EventStream<IpcEvent> IpcServerImpl::events() {
  return QuorLib::instance().api().crateApiIpcIpcServerImplEvents(*this);
}

void IpcServerImpl::send(const std::uint8_t* data, std::size_t size) {
  QuorLib::instance().api().crateApiIpcIpcServerImplSend(*this, data, size);
}

}  // namespace tw::quor
