// IpcCoreTransport: one socket server at one path, from bind to close, as connection states and
// frames.
#pragma once

// Used once: after it failed or was closed a fresh transport takes its place. Server
// events turn into TransportReady/Connected/Disconnected/Failed on `events()`; message
// payloads go to `frames()` whole. Everything runs on the scheduler's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop/desktop_transport_event.h"
#include "platform/async/future.h"
#include "platform/async/timer.h"
#include "quor_api/binding/event_stream.h"
#include "quor_api/binding/ipc_server.h"

namespace tw::core {

using Frame = std::vector<std::uint8_t>;
using quor::EventStream;
using quor::StreamController;
using quor::Subscription;

class IpcCoreTransport : public std::enable_shared_from_this<IpcCoreTransport> {
 public:
  using BindServer =
      std::function<async::Future<std::shared_ptr<quor::IpcServer>>(const std::string& path)>;

  // `bind` defaults to the native server (quor::IpcServer::bind); tests pass a fake.
  static std::shared_ptr<IpcCoreTransport> create(std::string socketPath, BindServer bind = {});
  ~IpcCoreTransport();

  EventStream<DesktopTransportEvent> events() const { return events_.stream(); }
  EventStream<Frame> frames() const { return frames_.stream(); }
  DesktopTransportState state() const { return state_; }
  const std::string& socketPath() const { return socketPath_; }

  // Binds the server; repeated calls share one attempt.
  async::Future<void> open();
  // One frame to the connected core; throws StateError or the server's error.
  void send(const std::uint8_t* data, std::size_t size);
  void send(const Frame& bytes) { send(bytes.data(), bytes.size()); }
  async::Future<TransportConnected> waitUntilConnected(async::Duration timeout);
  async::Future<void> close();

 private:
  IpcCoreTransport(std::string socketPath, BindServer bind);
  async::Future<void> doOpen();
  void onServerEvent(const quor::IpcEvent& event);
  void fail(std::exception_ptr error, std::string stackTrace);
  async::Future<void> doClose();

  std::string socketPath_;
  BindServer bind_;
  StreamController<DesktopTransportEvent> events_;
  StreamController<Frame> frames_;
  std::shared_ptr<quor::IpcServer> server_;
  Subscription serverEvents_;
  std::optional<async::Future<void>> opening_;
  std::optional<async::Future<void>> closing_;
  DesktopTransportState state_ = DesktopTransportState::idle;
  std::optional<TransportConnected> connection_;
  std::optional<TransportFailed> failure_;
  int generation_ = 0;
};

}  // namespace tw::core
