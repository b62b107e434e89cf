#include "listener_io.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin::detail {

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

int Fd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void Fd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {

// Waits until `fd` has `events` or the stop descriptor is readable.
IoStatus waitFor(int fd, short events, int stopFd, int timeoutMs) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    const int n = ::poll(fds, stopFd >= 0 ? 2 : 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoStatus::error;
    if (n == 0) return IoStatus::timeout;
    if (stopFd >= 0 && (fds[1].revents & POLLIN)) return IoStatus::stopped;
    return IoStatus::ok;
  }
}

std::string describe(const std::string& host, std::uint16_t port) {
  const bool v6 = host.find(':') != std::string::npos;
  return "dial tcp " + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + ": ";
}

Endpoint endpointOf(const sockaddr_storage& address) {
  Endpoint out;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    out.port = ntohs(in->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    out.port = ntohs(in6->sin6_port);
  }
  out.ip = text;
  return out;
}

// One non-blocking connect bounded by the time-out; 0 or the errno of the failure.
int connectOne(int fd, const addrinfo& address, int stopFd, int timeoutMs) {
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return 0;
  if (errno != EINPROGRESS) return errno;
  const IoStatus status = waitFor(fd, POLLOUT, stopFd, timeoutMs);
  if (status == IoStatus::timeout) return ETIMEDOUT;
  if (status == IoStatus::stopped) return ECANCELED;
  if (status == IoStatus::error) return errno;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

DialResult::Failure failureOf(int error) {
  switch (error) {
    case ECONNREFUSED:
      return DialResult::Failure::refused;
    case ENETUNREACH:
    case EHOSTUNREACH:
      return DialResult::Failure::unreachable;
    case ETIMEDOUT:
      return DialResult::Failure::timeout;
    case ECANCELED:
      return DialResult::Failure::stopped;
    default:
      return DialResult::Failure::other;
  }
}

}  // namespace

IoStatus readSome(int fd, int stopFd, char* buffer, std::size_t size, int timeoutMs,
                  std::size_t& got) {
  got = 0;
  const IoStatus status = waitFor(fd, POLLIN, stopFd, timeoutMs);
  if (status != IoStatus::ok) return status;
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, size, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return errno == EAGAIN ? readSome(fd, stopFd, buffer, size, timeoutMs, got) : IoStatus::error;
    if (n == 0) return IoStatus::closed;
    got = static_cast<std::size_t>(n);
    return IoStatus::ok;
  }
}

IoStatus peekByte(int fd, int stopFd, int timeoutMs, unsigned char& byte) {
  for (;;) {
    const IoStatus status = waitFor(fd, POLLIN, stopFd, timeoutMs);
    if (status != IoStatus::ok) return status;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 1) return IoStatus::ok;
    if (n == 0) return IoStatus::closed;
    if (errno != EAGAIN && errno != EINTR) return IoStatus::error;
  }
}

IoStatus readExact(int fd, int stopFd, char* buffer, std::size_t size, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t done = 0;
  while (done < size) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return IoStatus::timeout;
    std::size_t got = 0;
    const IoStatus status =
        readSome(fd, stopFd, buffer + done, size - done, static_cast<int>(left.count()), got);
    if (status != IoStatus::ok) return status;
    done += got;
  }
  return IoStatus::ok;
}

bool sendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

DialResult dialTcp(const std::string& host, std::uint16_t port, int timeoutMs, int stopFd) {
  DialResult result;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = isIpLiteral(host)
                       ? AI_NUMERICHOST
                       : 0;  // no AI_ADDRCONFIG: it hides loopback on hosts without another address
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int lookup = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (lookup != 0) {
    result.error = describe(host, port) + "lookup " + host + ": " + ::gai_strerror(lookup);
    result.failure = DialResult::Failure::lookup;
    return result;
  }
  int lastError = EHOSTUNREACH;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    Fd fd(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol));
    if (!fd) {
      lastError = errno;
      continue;
    }
    lastError = connectOne(fd.get(), *a, stopFd, timeoutMs);
    if (lastError == 0) {
      // Blocking from here on: reads and writes wait in poll anyway.
      ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
      const int one = 1;
      ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      result.fd = std::move(fd);
      break;
    }
    if (lastError == ECANCELED) break;
  }
  ::freeaddrinfo(found);
  if (!result.fd) {
    result.failure = failureOf(lastError);
    result.error =
        describe(host, port) + (lastError == ETIMEDOUT ? std::string("i/o timeout")
                                                       : std::string(std::strerror(lastError)));
  }
  return result;
}

namespace {
Endpoint endpointVia(int fd, int (*get)(int, sockaddr*, socklen_t*)) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (get(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return endpointOf(address);
}
}  // namespace

Endpoint peerOf(int fd) { return endpointVia(fd, ::getpeername); }
Endpoint localOf(int fd) { return endpointVia(fd, ::getsockname); }

void relay(int client, int upstream, int stopFd, const std::function<void(std::size_t)>& onUpload,
           const std::function<void(std::size_t)>& onDownload, StreamFilter* downloadFilter) {
  char buffer[32 * 1024];
  bool clientOpen = true;    // client → upstream still flowing
  bool upstreamOpen = true;  // upstream → client still flowing
  while (clientOpen || upstreamOpen) {
    pollfd fds[3] = {{client, static_cast<short>(clientOpen ? POLLIN : 0), 0},
                     {upstream, static_cast<short>(upstreamOpen ? POLLIN : 0), 0},
                     {stopFd, POLLIN, 0}};
    const int n = ::poll(fds, 3, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (fds[2].revents & POLLIN)) return;
    // Counted piece by piece as the peer takes them, so a slow reader's rate shows as it goes,
    // and a stop is heard while the peer's window is shut.
    const auto forward = [stopFd](int to, const char* data, std::size_t size,
                                  const std::function<void(std::size_t)>& count) {
      while (size > 0) {
        const ssize_t n = ::send(to, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
          count(static_cast<std::size_t>(n));
          data += n;
          size -= static_cast<std::size_t>(n);
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        pollfd wait[2] = {{to, POLLOUT, 0}, {stopFd, POLLIN, 0}};
        if (::poll(wait, 2, -1) < 0 && errno != EINTR) return false;
        if (wait[1].revents & POLLIN) return false;
        if (wait[0].revents & (POLLERR | POLLNVAL)) return false;
      }
      return true;
    };
    const auto pump = [&](int from, int to, short revents, bool& open,
                          const std::function<void(std::size_t)>& count, StreamFilter* filter) {
      if (!open || !(revents & (POLLIN | POLLHUP | POLLERR))) return true;
      const ssize_t got = ::recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
      if (got <= 0) {
        open = false;
        if (filter) {
          const std::string rest = filter->finish();
          if (!forward(to, rest.data(), rest.size(), count)) return false;
        }
        ::shutdown(to, SHUT_WR);  // pass the half-close on
        return got == 0;
      }
      if (!filter) return forward(to, buffer, static_cast<std::size_t>(got), count);
      const std::string out = filter->feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      return forward(to, out.data(), out.size(), count);
    };
    if (!pump(client, upstream, fds[0].revents, clientOpen, onUpload, nullptr)) return;
    if (!pump(upstream, client, fds[1].revents, upstreamOpen, onDownload, downloadFilter)) return;
  }
}

bool isIpLiteral(const std::string& host) {
  in6_addr v6{};
  in_addr v4{};
  return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

}  // namespace standin::detail
