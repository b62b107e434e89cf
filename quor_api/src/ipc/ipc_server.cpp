#include "ipc_server.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include "../bridge/messaging.h"
#include "ipc_event.h"
#include "peer_check.h"

namespace quor::ipc {

struct IpcServer::Peer {
  explicit Peer(int descriptor, std::uint32_t number) : fd(descriptor), id(number) {}
  ~Peer() { ::close(fd); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  const int fd;
  const std::uint32_t id;
  std::mutex writeMutex;  // keeps frames from interleaving
};

namespace {

std::string errnoText(int error) { return std::strerror(error); }

// Waits for the fd to take more bytes; false when the deadline passed.
bool waitWritable(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

}  // namespace

bridge::Ref<IpcServer> IpcServer::bind(const std::string& path) {
  BoundSocket socket = bindOwnerOnly(path);
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    const int error = errno;
    unlinkIfOurs(socket);
    ::close(socket.fd);
    throw std::runtime_error("Unable to start the IPC server: " + errnoText(error));
  }
  auto server = bridge::Ref<IpcServer>::adopt(new IpcServer(std::move(socket)));
  server->wakeFd_ = wake;
  server->thread_ = std::thread([raw = server.get()] { raw->run(); });
  return server;
}

IpcServer::IpcServer(BoundSocket socket) : socket_(std::move(socket)) {
  bridge::HandleRegistry<IpcServer>::instance().add(this);
}

IpcServer::~IpcServer() {
  close();
  bridge::HandleRegistry<IpcServer>::instance().remove(this);
}

void IpcServer::subscribe(std::int64_t port) {
  std::lock_guard lock(sinkMutex_);
  if (sink_) throw std::runtime_error("IPC server events are already subscribed");
  sink_ = port;
  for (const auto& message : pending_) bridge::postToPort(port, message);
  pending_.clear();
}

void IpcServer::emit(Bytes message) {
  std::lock_guard lock(sinkMutex_);
  if (sink_)
    bridge::postToPort(*sink_, message);
  else
    pending_.push_back(std::move(message));
}

std::shared_ptr<IpcServer::Peer> IpcServer::currentPeer() {
  std::lock_guard lock(peerMutex_);
  return peer_;
}

void IpcServer::send(const std::uint8_t* data, std::size_t size) {
  if (stopping_.load()) throw std::runtime_error("IPC server is closed");
  if (size > frame::kMaxFrameBytes)
    throw std::runtime_error("IPC frame of " + std::to_string(size) +
                             " bytes exceeds the limit of " +
                             std::to_string(frame::kMaxFrameBytes));
  const auto peer = currentPeer();
  if (!peer) throw std::runtime_error("No IPC client is connected");

  std::uint8_t header[frame::kHeaderBytes];
  frame::writeHeader(header, static_cast<std::uint32_t>(size));
  iovec parts[2] = {{header, sizeof header}, {const_cast<std::uint8_t*>(data), size}};
  std::size_t total = sizeof header + size;
  std::size_t done = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendTimeoutMs);

  std::lock_guard lock(peer->writeMutex);
  while (done < total) {
    iovec left[2];
    int count = 0;
    std::size_t skip = done;
    for (const auto& part : parts) {
      if (skip >= part.iov_len) {
        skip -= part.iov_len;
        continue;
      }
      left[count++] = {static_cast<std::uint8_t*>(part.iov_base) + skip, part.iov_len - skip};
      skip = 0;
    }
    msghdr message{};
    message.msg_iov = left;
    message.msg_iovlen = static_cast<std::size_t>(count);
    const ssize_t n = ::sendmsg(peer->fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    const int error = errno;
    if ((error == EAGAIN || error == EWOULDBLOCK) && waitWritable(peer->fd, deadline)) continue;
    // Half a frame on the wire would desynchronise the peer: end the connection.
    if (done > 0) ::shutdown(peer->fd, SHUT_RDWR);
    if (error == EAGAIN || error == EWOULDBLOCK)
      throw std::runtime_error("IPC send timed out: the client stopped reading");
    throw std::runtime_error("IPC send failed: " + errnoText(error));
  }
}

void IpcServer::run() {
  for (;;) {
    const auto peer = currentPeer();
    pollfd fds[3] = {
        {wakeFd_, POLLIN, 0}, {socket_.fd, POLLIN, 0}, {peer ? peer->fd : -1, POLLIN, 0}};
    const int n = ::poll(fds, peer ? 3 : 2, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("poll failed: " + errnoText(errno));
    }
    if (stopping_.load()) return;
    if (fds[1].revents & (POLLERR | POLLNVAL)) return fail("the listening socket failed");
    if (fds[1].revents & POLLIN) acceptPeers();
    if (peer && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) readPeer();
    if (stopping_.load()) return;
  }
}

void IpcServer::acceptPeers() {
  for (;;) {
    const int fd = ::accept4(socket_.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EMFILE || errno == ENFILE)
        return;  // out of descriptors is transient: the next poll retries
      return fail("accept failed: " + errnoText(errno));
    }
    // One peer at a time, and only the child we started under our own user.
    if (currentPeer() || rejectPeer(fd)) {
      ::close(fd);
      continue;
    }
    reader_ = frame::FrameReader();
    const std::uint32_t id = ++nextClientId_;
    {
      std::lock_guard lock(peerMutex_);
      peer_ = std::make_shared<Peer>(fd, id);
    }
    emit(encodeEvent({QUOR_IPC_CONNECTED, id, {}, std::nullopt}));
  }
}

void IpcServer::readPeer() {
  const auto peer = currentPeer();
  if (!peer) return;
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::recv(peer->fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n == 0) return dropPeer(std::nullopt);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      return dropPeer(errnoText(errno));
    }
    reader_.feed(chunk, static_cast<std::size_t>(n));
    std::vector<std::uint8_t> frame;
    for (;;) {
      const auto status = reader_.next(frame);
      if (status == frame::FrameReader::Status::NeedMore) break;
      if (status == frame::FrameReader::Status::TooLarge)
        return dropPeer("frame of " + std::to_string(reader_.rejectedLength()) +
                        " bytes exceeds the limit of " + std::to_string(frame::kMaxFrameBytes));
      emit(encodeEvent({QUOR_IPC_MESSAGE, peer->id, std::move(frame), std::nullopt}));
      frame = {};
    }
  }
}

void IpcServer::dropPeer(std::optional<std::string> reason) {
  std::shared_ptr<Peer> gone;
  {
    std::lock_guard lock(peerMutex_);
    gone = std::move(peer_);
    peer_.reset();
  }
  if (!gone) return;
  ::shutdown(gone->fd, SHUT_RDWR);
  reader_ = frame::FrameReader();
  emit(encodeEvent({QUOR_IPC_DISCONNECTED, gone->id, {}, std::move(reason)}));
}

void IpcServer::fail(const std::string& reason) {
  {
    std::lock_guard lock(peerMutex_);
    if (peer_) ::shutdown(peer_->fd, SHUT_RDWR);
    peer_.reset();
  }
  emit(encodeEvent({QUOR_IPC_FAILED, std::nullopt, {}, reason}));
}

void IpcServer::close() {
  std::lock_guard lock(closeMutex_);
  if (closed_) return;
  closed_ = true;
  stopping_.store(true);
  if (wakeFd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
  }
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }
  {
    std::lock_guard peerLock(peerMutex_);
    if (peer_) ::shutdown(peer_->fd, SHUT_RDWR);
    peer_.reset();
  }
  unlinkIfOurs(socket_);
  if (socket_.fd >= 0) ::close(socket_.fd);
  socket_.fd = -1;
  if (wakeFd_ >= 0) ::close(wakeFd_);
  wakeFd_ = -1;
  emit(bridge::endOfStreamReply());
}

}  // namespace quor::ipc
