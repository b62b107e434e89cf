// DesktopCoreTransportBinding: the stable face over whichever IPC transport is current.
#pragma once

// The RPC client and the lifecycle hold the binding for the whole run; its events and
// frames streams outlive every transport it forwards from, so `replace` swaps the
// transport without the listeners noticing anything but the events.

#include <memory>
#include <optional>

#include "core/desktop/ipc_core_transport.h"

namespace tw::core {

class DesktopCoreTransportBinding {
 public:
  explicit DesktopCoreTransportBinding(std::shared_ptr<IpcCoreTransport> transport);
  ~DesktopCoreTransportBinding();
  DesktopCoreTransportBinding(const DesktopCoreTransportBinding&) = delete;
  DesktopCoreTransportBinding& operator=(const DesktopCoreTransportBinding&) = delete;

  EventStream<DesktopTransportEvent> events() const { return events_.stream(); }
  EventStream<Frame> frames() const { return frames_.stream(); }

  DesktopTransportState state() const { return current_->state(); }
  async::Future<void> open() { return current_->open(); }
  void send(const std::uint8_t* data, std::size_t size) { current_->send(data, size); }
  void send(const Frame& bytes) { current_->send(bytes); }
  async::Future<TransportConnected> waitUntilConnected(async::Duration timeout) {
    return current_->waitUntilConnected(timeout);
  }
  const std::shared_ptr<IpcCoreTransport>& transport() const { return current_; }

  async::Future<void> replace(std::shared_ptr<IpcCoreTransport> transport);
  async::Future<void> close();

 private:
  void bindCurrent();
  void unbind();
  async::Future<void> doClose();

  std::shared_ptr<IpcCoreTransport> current_;
  StreamController<DesktopTransportEvent> events_;
  StreamController<Frame> frames_;
  Subscription eventForward_;
  Subscription frameForward_;
  bool closed_ = false;
  std::optional<async::Future<void>> closing_;
};

}  // namespace tw::core
