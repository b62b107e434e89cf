/*
 * Gives listeners one lasting pair of event and frame streams while the transport behind them can
 * be swapped. Whatever the current transport emits, errors included, is forwarded into these
 * streams. Replacing moves the forwarding to the new transport, and closing ends the streams for
 * good.
 */
#include "desktop_core_transport_binding.h"

namespace tw::core {

DesktopCoreTransportBinding::DesktopCoreTransportBinding(
    std::shared_ptr<IpcCoreTransport> transport)
    : current_(std::move(transport)) {
  bindCurrent();
}

DesktopCoreTransportBinding::~DesktopCoreTransportBinding() = default;

void DesktopCoreTransportBinding::bindCurrent() {
  // The controllers are shared states: the lambdas stay valid however long the stream lives.
  auto events = events_;
  auto frames = frames_;
  eventForward_ =
      current_->events().listen([events](const DesktopTransportEvent& e) mutable { events.add(e); },
                                [events](std::exception_ptr e) mutable { events.addError(e); });
  frameForward_ =
      current_->frames().listen([frames](const Frame& f) mutable { frames.add(f); },
                                [frames](std::exception_ptr e) mutable { frames.addError(e); });
}

void DesktopCoreTransportBinding::unbind() {
  eventForward_.cancel();
  frameForward_.cancel();
}

async::Future<void> DesktopCoreTransportBinding::replace(
    std::shared_ptr<IpcCoreTransport> transport) {
  if (closed_) throw StateError("IPC transport binding is closed");
  // Listeners stay subscribed across the swap and will not hear the old transport's own
  // disconnect, so the loss is announced to them first.
  if (current_->state() == DesktopTransportState::connected)
    events_.add(
        TransportFailed{std::make_exception_ptr(StateError("Connected IPC transport was replaced")),
                        "DesktopCoreTransportBinding::replace"});
  // Forwarding moves before the old transport's close is awaited, so its late events stay out and
  // early ones from the new transport get through.
  unbind();
  auto old = std::exchange(current_, std::move(transport));
  bindCurrent();
  std::exception_ptr error;
  try {
    co_await old->close();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);
}

async::Future<void> DesktopCoreTransportBinding::close() {
  if (!closing_) closing_ = doClose();
  return *closing_;
}

async::Future<void> DesktopCoreTransportBinding::doClose() {
  // Set ahead of the wait, so a replacement is refused while closing is still under way.
  closed_ = true;
  unbind();
  std::exception_ptr error;
  try {
    co_await current_->close();
  } catch (...) {
    error = std::current_exception();
  }
  events_.close();
  frames_.close();
  if (error) std::rethrow_exception(error);
}

}  // namespace tw::core
