/*
 * Opens the client's Unix socket and writes to it. The descriptor from connectWithRetry is the
 * caller's to close, as CoreLink never does so; both senders push their bytes through writeAll
 * under one mutex, so frames from different threads do not interleave.
 */
#include "core_link.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "quor_api/frame_codec.h"

namespace standin {

int CoreLink::connectWithRetry(const std::string& path, std::int64_t retryMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() + 1 > sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(retryMs);
  for (;;) {
    // Each try uses a new socket, and the deadline is checked after it, so a retryMs of 0 still
    // gets one attempt.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    // The client binds before it starts us, so a miss is rare and short.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool CoreLink::writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL makes a closed peer an
    // error return instead of SIGPIPE.
    const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CoreLink::sendFrame(std::string_view payload) {
  const std::string frame = quor::frame::encode(payload);
  std::lock_guard lock(writeMutex_);
  return writeAll(frame.data(), frame.size());
}

bool CoreLink::sendRaw(std::string_view bytes) {
  std::lock_guard lock(writeMutex_);
  return writeAll(bytes.data(), bytes.size());
}

}  // namespace standin
