/*
 * Drives one socket server from bind to close and turns its events into transport events and
 * frames. open() binds and subscribes, onServerEvent() then moves the state between ready and
 * connected, and fail() or close() ends that. A failed transport can still become closed, but
 * closed is final. The open and close futures are kept, so repeated calls share one run.
 */
#include "ipc_core_transport.h"

#include "base/common_print.h"
#include "platform/async/combinators.h"
#include "platform/async/log_sink.h"

namespace tw::core {
namespace {

std::exception_ptr closedError() {
  return std::make_exception_ptr(StateError("IPC transport is closed"));
}

}  // namespace

std::shared_ptr<IpcCoreTransport> IpcCoreTransport::create(std::string socketPath,
                                                           BindServer bind) {
  if (!bind) bind = [](const std::string& path) { return quor::IpcServer::bind(path); };
  // The constructor is private, so make_shared cannot reach it. Shared ownership is required
  // because doOpen() and doClose() call shared_from_this().
  return std::shared_ptr<IpcCoreTransport>(
      new IpcCoreTransport(std::move(socketPath), std::move(bind)));
}

IpcCoreTransport::IpcCoreTransport(std::string socketPath, BindServer bind)
    : socketPath_(std::move(socketPath)), bind_(std::move(bind)) {}

IpcCoreTransport::~IpcCoreTransport() = default;

// A closed transport refuses and a failed one hands back its stored error, so neither binds again.
async::Future<void> IpcCoreTransport::open() {
  if (state_ == DesktopTransportState::closed) return async::makeFailedFuture<void>(closedError());
  if (state_ == DesktopTransportState::failed && failure_)
    return async::makeFailedFuture<void>(failure_->error);
  if (!opening_) opening_ = doOpen();
  return *opening_;
}

async::Future<void> IpcCoreTransport::doOpen() {
  // Keeps the transport alive while the coroutine is suspended.
  auto self = shared_from_this();
  state_ = DesktopTransportState::starting;
  std::shared_ptr<quor::IpcServer> server;
  std::exception_ptr error;
  try {
    server = co_await bind_(socketPath_);
  } catch (...) {
    // Kept for later, so that bind and subscription failures leave through the same exit below.
    error = std::current_exception();
  }
  if (!error && state_ == DesktopTransportState::closed) {
    // Closed while binding: the server we just got must not outlive us.
    try {
      // A failure to close is dropped: the caller gets the closed error either way.
      co_await server->close();
    } catch (...) {
    }
    throw StateError("IPC transport is closed");
  }
  if (!error) {
    try {
      // The server and the state are in place before the ready event is added, so a listener
      // reacting to it finds both set.
      server_ = server;
      state_ = DesktopTransportState::ready;
      commonPrint().log("IPC Ready");
      events_.add(TransportReady{});
      // The callbacks hold a weak pointer, since a strong one could keep the transport alive
      // through its own server.
      std::weak_ptr<IpcCoreTransport> weak = self;
      serverEvents_ = server->events().listen(
          [weak](const quor::IpcEvent& event) {
            if (auto me = weak.lock()) me->onServerEvent(event);
          },
          [weak](std::exception_ptr e) {
            if (auto me = weak.lock()) me->fail(e, "IPC server event stream");
          },
          [weak] {
            // The end of the stream counts as a failure, unless close() has already set the state;
            // fail() then returns at once.
            if (auto me = weak.lock())
              me->fail(std::make_exception_ptr(StateError("IPC server stopped unexpectedly")),
                       "IPC server event stream");
          });
    } catch (...) {
      error = std::current_exception();
    }
  }
  if (error) {
    // fail() records and publishes the error, and the rethrow gives the same one to the caller of
    // open().
    fail(error, "IpcCoreTransport::open");
    std::rethrow_exception(error);
  }
}

void IpcCoreTransport::onServerEvent(const quor::IpcEvent& event) {
  if (state_ == DesktopTransportState::failed || state_ == DesktopTransportState::closed) return;
  switch (event.kind) {
    case quor::IpcEventKind::connected: {
      commonPrint().log(event.clientId ? "IPC Connected: " + std::to_string(*event.clientId)
                                       : "IPC Connected");
      // Generations count from 1: the first connection is 1 and the next 2, so a disconnect can be
      // matched to its connection.
      connection_ = TransportConnected{++generation_};
      state_ = DesktopTransportState::connected;
      events_.add(*connection_);
      break;
    }
    case quor::IpcEventKind::message:
      frames_.add(event.payload);
      break;
    case quor::IpcEventKind::disconnected: {
      // Without a recorded connection there is no generation to report.
      if (!connection_) return;
      if (event.message)
        commonPrint().log("IPC Disconnected: " + *event.message, LogLevel::warning);
      else
        commonPrint().log("IPC Disconnected");
      // Copied first, because reset() destroys the connection it is read from.
      const int generation = connection_->generation;
      connection_.reset();
      // Back to ready, as the server is kept and a later connect event is accepted.
      state_ = DesktopTransportState::ready;
      TransportDisconnected ended{generation, std::nullopt};
      if (event.message) ended.error = "IPC error: " + *event.message;
      events_.add(ended);
      break;
    }
    case quor::IpcEventKind::failed:
      fail(std::make_exception_ptr(StateError("IPC error: " + event.message.value_or(""))),
           "IPC server");
      break;
  }
}

// The first failure wins: later errors are dropped, so at most one TransportFailed goes out. The
// server stays held until close() closes it.
void IpcCoreTransport::fail(std::exception_ptr error, std::string stackTrace) {
  if (state_ == DesktopTransportState::failed || state_ == DesktopTransportState::closed) return;
  commonPrint().log("IPC error: " + async::describeError(error), LogLevel::debug);
  failure_ = TransportFailed{error, std::move(stackTrace)};
  connection_.reset();
  state_ = DesktopTransportState::failed;
  events_.add(*failure_);
}

// Only a closed transport or a missing server is refused here; with no client connected the call
// still goes on to the server.
void IpcCoreTransport::send(const std::uint8_t* data, std::size_t size) {
  if (state_ == DesktopTransportState::closed) throw StateError("IPC transport is closed");
  if (!server_) throw StateError("IPC transport is not open");
  server_->send(data, size);
}

// Answers from the current state when that settles the matter, and otherwise listens for a
// connection, a failure or the end of the events.
async::Future<TransportConnected> IpcCoreTransport::waitUntilConnected(async::Duration timeout) {
  if (state_ == DesktopTransportState::connected && connection_)
    return async::makeReadyFuture(*connection_);
  if (state_ == DesktopTransportState::failed && failure_)
    return async::makeFailedFuture<TransportConnected>(failure_->error);
  if (state_ == DesktopTransportState::closed)
    return async::makeFailedFuture<TransportConnected>(closedError());
  async::Promise<TransportConnected> promise;
  auto subscription = std::make_shared<Subscription>(events_.stream().listen(
      [promise](const DesktopTransportEvent& event) {
        if (const auto* connected = std::get_if<TransportConnected>(&event))
          promise.setValue(*connected);
        else if (const auto* failed = std::get_if<TransportFailed>(&event))
          promise.setError(failed->error);
      },
      {},
      [promise] {
        promise.setError(
            std::make_exception_ptr(StateError("IPC transport closed before a connection")));
      }));
  auto result =
      async::withTimeout(promise.future(), timeout, "IPC transport was not connected in time");
  // The callback holds the subscription and cancels it once the result settles, timeout included,
  // so a wait that gave up leaves no listener behind.
  result.onDone(
      [subscription](const async::Future<TransportConnected>&) { subscription->cancel(); });
  return result;
}

async::Future<void> IpcCoreTransport::close() {
  if (!closing_) closing_ = doClose();
  return *closing_;
}

async::Future<void> IpcCoreTransport::doClose() {
  auto self = shared_from_this();
  // Set before the await, so that events arriving while the server closes are ignored and a
  // doOpen() still waiting for its bind sees the close.
  state_ = DesktopTransportState::closed;
  connection_.reset();
  std::exception_ptr error;
  if (server_) {
    try {
      co_await server_->close();
    } catch (...) {
      // Held back so that both streams are closed even when the server's close fails.
      error = std::current_exception();
    }
  }
  serverEvents_.cancel();
  events_.close();
  frames_.close();
  if (error) std::rethrow_exception(error);
}

}  // namespace tw::core
