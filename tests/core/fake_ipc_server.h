// FakeIpcServer: an in-memory IpcServer whose events a test pushes and whose sends it reads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "quor_api/binding/ipc_server.h"

namespace tw::core::test {

// Plays the server side of the IPC link without a socket. connect, disconnect, message and
// failWith queue events on a stream controller, which the code under test reads through events(),
// while frames it sends are kept in sent. Events are handled when the scheduler runs, so a test
// runs it after pushing.
class FakeIpcServer final : public quor::IpcServer {
 public:
  async::Future<void> close() override {
    closed = true;
    controller.close();
    return async::makeReadyFuture();
  }
  quor::EventStream<quor::IpcEvent> events() override { return controller.stream(); }
  void send(const std::uint8_t* data, std::size_t size) override {
    // Throws before recording, so sent holds only accepted frames. The error repeats on every send
    // until the test resets it.
    if (sendError) throw quor::BridgeTextError(*sendError);
    sent.emplace_back(reinterpret_cast<const char*>(data), size);
  }

  void connect(std::uint32_t id = 1) {
    controller.add({quor::IpcEventKind::connected, id, {}, std::nullopt});
  }
  void disconnect(std::optional<std::string> why = std::nullopt) {
    controller.add({quor::IpcEventKind::disconnected, std::nullopt, {}, std::move(why)});
  }
  void message(const std::string& text) {
    controller.add(
        {quor::IpcEventKind::message, std::nullopt, {text.begin(), text.end()}, std::nullopt});
  }
  void failWith(const std::string& why) {
    controller.add({quor::IpcEventKind::failed, std::nullopt, {}, why});
  }

  // Events pushed before anyone listens are kept, not lost.
  quor::StreamController<quor::IpcEvent> controller{
      quor::StreamController<quor::IpcEvent>::Mode::BufferUntilListened};
  std::vector<std::string> sent;
  std::optional<std::string> sendError;
  bool closed = false;
};

// A bind operation that hands out the given fake.
inline auto bindTo(std::shared_ptr<FakeIpcServer> server) {
  return [server](const std::string&) {
    return async::makeReadyFuture(std::shared_ptr<quor::IpcServer>(server));
  };
}

}  // namespace tw::core::test
