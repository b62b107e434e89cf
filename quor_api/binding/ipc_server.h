// IpcServer: the App's binding of the library's local-socket server, with IpcEvent and
// IpcEventKind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge_handle.h"
#include "event_stream.h"
#include "platform/async/future.h"

namespace tw::quor {

enum class IpcEventKind { connected, message, disconnected, failed };

// "IpcEventKind.connected" and so on.
std::string toString(IpcEventKind kind);

struct IpcEvent {
  IpcEventKind kind = IpcEventKind::connected;
  std::optional<std::uint32_t> clientId;
  std::vector<std::uint8_t> payload;
  std::optional<std::string> message;

  bool operator==(const IpcEvent&) const = default;
};

IpcEvent decodeIpcEvent(ReplyReader& reader);

// One listening server. The library frames messages on the socket: each send() is one
// frame, each message event one whole frame from the client.
class IpcServer {
 public:
  virtual ~IpcServer() = default;

  // Listens at `path`; fails with BridgeTextError holding the library's reason.
  static async::Future<std::shared_ptr<IpcServer>> bind(const std::string& path);

  virtual async::Future<void> close() = 0;
  // Call once; events before the first listener are kept.
  virtual EventStream<IpcEvent> events() = 0;
  // Blocks until the frame is written; throws BridgeTextError on failure.
  virtual void send(const std::uint8_t* data, std::size_t size) = 0;
  void send(const std::vector<std::uint8_t>& payload) { send(payload.data(), payload.size()); }
};

class IpcServerImpl final : public IpcServer, public BridgeHandle {
 public:
  using BridgeHandle::BridgeHandle;

  async::Future<void> close() override;
  EventStream<IpcEvent> events() override;
  void send(const std::uint8_t* data, std::size_t size) override;
  using IpcServer::send;
};

}  // namespace tw::quor
