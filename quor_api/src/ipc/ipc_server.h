// One listening socket server with at most one connected peer, the object behind an IpcServer
// handle.
#pragma once

// An I/O thread accepts, checks and reads the peer and posts IpcEvents to the App's
// sink in the order they happen; events before the App subscribes are kept. send()
// runs on the caller's thread and writes one whole frame.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../bridge/ref_counted.h"
#include "quor_api/frame_codec.h"
#include "socket_binding.h"

namespace quor::ipc {

using Bytes = std::vector<std::uint8_t>;

class IpcServer final : public bridge::RefCounted {
 public:
  // Throws std::runtime_error with the text the App shows.
  static bridge::Ref<IpcServer> bind(const std::string& path);

  // Starts delivering events to the port; throws when a sink is already attached.
  void subscribe(std::int64_t port);
  // Writes one frame to the connected peer; throws std::runtime_error on failure.
  void send(const std::uint8_t* data, std::size_t size);
  // Stops the thread, drops the peer, removes the socket file and ends the event stream.
  void close();

  // How long send() waits for a peer that stops reading.
  static constexpr int kSendTimeoutMs = 10000;

 private:
  struct Peer;

  explicit IpcServer(BoundSocket socket);
  ~IpcServer() override;

  void run();
  void acceptPeers();
  void readPeer();
  void dropPeer(std::optional<std::string> reason);
  void fail(const std::string& reason);
  void emit(Bytes message);
  std::shared_ptr<Peer> currentPeer();

  BoundSocket socket_;
  int wakeFd_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_{false};

  std::mutex closeMutex_;
  bool closed_ = false;

  std::mutex peerMutex_;
  std::shared_ptr<Peer> peer_;
  std::uint32_t nextClientId_ = 0;  // I/O thread only
  frame::FrameReader reader_;       // I/O thread only

  std::mutex sinkMutex_;
  std::optional<std::int64_t> sink_;
  std::vector<Bytes> pending_;
};

}  // namespace quor::ipc
