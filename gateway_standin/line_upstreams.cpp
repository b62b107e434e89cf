#include "line_upstreams.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace tw::gateway_standin {

namespace {

constexpr int kHandshakeMs = 15000;

int listenLoopback(std::uint16_t& port, std::uint16_t preferred = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("cannot open a line listener");
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  address.sin_port = htons(preferred);
  if (preferred != 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return listenLoopback(port);  // taken meanwhile: any free port
  }
  if ((preferred == 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ||
      ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error(std::string("cannot listen for the lines: ") + std::strerror(errno));
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Waits for `fd` to be readable (or writable); false on the stop signal or the time-out.
bool waitFor(int fd, short events, int stopFd, int timeoutMs) {
  pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(fds, 2, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 && !(fds[1].revents & POLLIN) && fds[0].revents;
  }
}

bool readExact(int fd, int stopFd, char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    if (!waitFor(fd, POLLIN, stopFd, kHandshakeMs)) return false;
    const ssize_t n = ::recv(fd, buffer + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

int dial(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    ::close(fd);
    fd = -1;
  }
  ::freeaddrinfo(found);
  return fd;
}

struct Target {
  std::string host;
  std::uint16_t port = 0;
};

// Greeting (no login), then a CONNECT request; none after answering a refusal.
std::optional<Target> socksRequest(int fd, int stopFd) {
  unsigned char head[2];
  if (!readExact(fd, stopFd, reinterpret_cast<char*>(head), 2) || head[0] != 0x05) return {};
  std::string methods(head[1], '\0');
  if (!readExact(fd, stopFd, methods.data(), methods.size())) return {};
  if (methods.find('\0') == std::string::npos) {
    sendAll(fd, std::string("\x05\xff", 2));
    return {};
  }
  if (!sendAll(fd, std::string("\x05\x00", 2))) return {};
  unsigned char request[4];
  if (!readExact(fd, stopFd, reinterpret_cast<char*>(request), 4)) return {};
  Target target;
  if (request[3] == 0x01 || request[3] == 0x04) {
    const bool v4 = request[3] == 0x01;
    char address[16];
    if (!readExact(fd, stopFd, address, v4 ? 4 : 16)) return {};
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(v4 ? AF_INET : AF_INET6, address, text, sizeof text);
    target.host = text;
  } else if (request[3] == 0x03) {
    char length = 0;
    if (!readExact(fd, stopFd, &length, 1)) return {};
    target.host.resize(static_cast<unsigned char>(length));
    if (!readExact(fd, stopFd, target.host.data(), target.host.size())) return {};
  } else {
    sendAll(fd, std::string("\x05\x08\x00\x01\x00\x00\x00\x00\x00\x00", 10));
    return {};
  }
  unsigned char port[2];
  if (!readExact(fd, stopFd, reinterpret_cast<char*>(port), 2)) return {};
  target.port = static_cast<std::uint16_t>(port[0] << 8 | port[1]);
  if (request[1] != 0x01) {
    sendAll(fd, std::string("\x05\x07\x00\x01\x00\x00\x00\x00\x00\x00", 10));
    return {};
  }
  return target;
}

// "CONNECT host:port HTTP/1.1" and its headers; anything else is answered 405.
std::optional<Target> httpRequest(int fd, int stopFd) {
  std::string head;
  char c = 0;
  while (head.size() < 16 * 1024 && head.find("\r\n\r\n") == std::string::npos) {
    if (!readExact(fd, stopFd, &c, 1)) return {};
    head += c;
  }
  const std::size_t first = head.find(' '), second = head.find(' ', first + 1);
  if (head.compare(0, 8, "CONNECT ") != 0 || second == std::string::npos) {
    sendAll(fd,
            "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return {};
  }
  std::string authority = head.substr(first + 1, second - first - 1);
  const std::size_t colon = authority.rfind(':');
  Target target;
  if (colon == std::string::npos) return {};
  target.host = authority.substr(0, colon);
  if (target.host.size() > 2 && target.host.front() == '[')
    target.host = target.host.substr(1, target.host.size() - 2);
  target.port = static_cast<std::uint16_t>(std::atoi(authority.c_str() + colon + 1));
  return target;
}

// The head of one request (bounded); none when the peer goes or stalls.
std::optional<std::string> requestHead(int fd, int stopFd) {
  std::string head;
  char c = 0;
  while (head.size() < 16 * 1024 && head.find("\r\n\r\n") == std::string::npos) {
    if (!readExact(fd, stopFd, &c, 1)) return {};
    head += c;
  }
  return head;
}

// The check page: "204 No Content" for a GET or HEAD, as a connectivity check expects.
void answerCheck(int fd, int stopFd) {
  const auto head = requestHead(fd, stopFd);
  if (!head) return;
  const bool fetch = head->compare(0, 4, "GET ") == 0 || head->compare(0, 5, "HEAD ") == 0;
  sendAll(fd, fetch ? "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                    : "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: "
                      "close\r\n\r\n");
}

void relay(int a, int b, int stopFd) {
  char buffer[16 * 1024];
  bool aOpen = true, bOpen = true;
  while (aOpen || bOpen) {
    pollfd fds[3] = {{a, static_cast<short>(aOpen ? POLLIN : 0), 0},
                     {b, static_cast<short>(bOpen ? POLLIN : 0), 0},
                     {stopFd, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[2].revents & POLLIN) return;
    for (int side = 0; side < 2; ++side) {
      bool& open = side == 0 ? aOpen : bOpen;
      const int from = side == 0 ? a : b, to = side == 0 ? b : a;
      if (!open || !(fds[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        open = false;
        ::shutdown(to, SHUT_WR);
        continue;
      }
      if (!sendAll(to, std::string(buffer, static_cast<std::size_t>(n)))) return;
    }
  }
}

}  // namespace

LineUpstreams::LineUpstreams(Ports preferred) {
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  socksFd_ = listenLoopback(socksPort_, preferred.socks);
  httpFd_ = listenLoopback(httpPort_, preferred.http);
  checkFd_ = listenLoopback(checkPort_, preferred.check);
}

LineUpstreams::~LineUpstreams() {
  stop();
  for (int fd : {socksFd_, httpFd_, checkFd_, stopPipe_[0], stopPipe_[1]})
    if (fd >= 0) ::close(fd);
}

void LineUpstreams::start() {
  socksThread_ = std::thread([this] { acceptLoop(socksFd_, Kind::socks5); });
  httpThread_ = std::thread([this] { acceptLoop(httpFd_, Kind::http); });
  checkThread_ = std::thread([this] { acceptLoop(checkFd_, Kind::page); });
}

void LineUpstreams::stop() {
  if (stopping_.exchange(true)) return;
  const char wake = 1;
  if (::write(stopPipe_[1], &wake, 1) < 0) {
    // The pipe is ours and empty; a failed write leaves the threads to the descriptors below.
  }
  if (socksThread_.joinable()) socksThread_.join();
  if (httpThread_.joinable()) httpThread_.join();
  if (checkThread_.joinable()) checkThread_.join();
  std::list<std::unique_ptr<Tunnel>> tunnels;
  {
    std::lock_guard lock(mutex_);
    tunnels.swap(tunnels_);
  }
  for (auto& t : tunnels)
    if (t->thread.joinable()) t->thread.join();
}

void LineUpstreams::acceptLoop(int listenFd, Kind kind) {
  while (waitFor(listenFd, POLLIN, stopPipe_[0], -1)) {
    const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    reapFinished();
    std::lock_guard lock(mutex_);
    auto tunnel = std::make_unique<Tunnel>();
    tunnel->client = client;
    Tunnel* raw = tunnel.get();
    tunnel->thread = std::thread([this, raw, kind] { serve(raw, kind); });
    tunnels_.push_back(std::move(tunnel));
  }
}

void LineUpstreams::serve(Tunnel* tunnel, Kind kind) {
  const int client = tunnel->client;
  const int stopFd = stopPipe_[0];
  if (kind == Kind::page) {
    answerCheck(client, stopFd);
    ::close(client);
    tunnel->done = true;
    return;
  }
  const auto target =
      kind == Kind::socks5 ? socksRequest(client, stopFd) : httpRequest(client, stopFd);
  if (target) {
    const int upstream = dial(target->host, target->port);
    if (upstream < 0) {
      sendAll(client, kind == Kind::socks5
                          ? std::string("\x05\x05\x00\x01\x00\x00\x00\x00\x00\x00", 10)
                          : std::string("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n"));
    } else {
      const bool told =
          sendAll(client, kind == Kind::socks5
                              ? std::string("\x05\x00\x00\x01\x7f\x00\x00\x01\x00\x00", 10)
                              : std::string("HTTP/1.1 200 Connection established\r\n\r\n"));
      if (told) relay(client, upstream, stopFd);
      ::close(upstream);
    }
  }
  ::close(client);
  tunnel->done = true;
}

void LineUpstreams::reapFinished() {
  std::list<std::unique_ptr<Tunnel>> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = tunnels_.begin(); it != tunnels_.end();) {
      if ((*it)->done) {
        finished.push_back(std::move(*it));
        it = tunnels_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& t : finished) t->thread.join();
}

}  // namespace tw::gateway_standin
