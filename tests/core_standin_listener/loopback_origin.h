// LoopbackOrigin: a small target server on 127.0.0.1 for the mixed-port tests (HTTP answers or
// echo).
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// One thread accepts and each client gets a thread of its own. mutex_ guards heads_ and open_,
// while the two counters are atomic so that a test can read them during traffic.
class LoopbackOrigin {
 public:
  enum class Mode { http, echo };

  // http: answers every request with 200 and the body "hello <path>", then closes.
  // echo: sends back whatever arrives until the peer closes.
  explicit LoopbackOrigin(Mode mode = Mode::http) : mode_(mode) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 64) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0)
      throw std::runtime_error("origin: cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    // The address was bound with port 0, so the kernel chose a free port and getsockname read it
    // back.
    port_ = ntohs(address.sin_port);
    // The socket already listens here, so a client may connect as soon as the constructor returns,
    // even before the thread reaches poll.
    acceptThread_ = std::thread([this] { acceptLoop(); });
  }

  // The order matters. The accept thread ends first so that no client can be added, then the open
  // sockets are shut down to wake threads blocked in recv, and the descriptors are closed once
  // nobody uses them.
  ~LoopbackOrigin() {
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(wake_[1], &byte, 1);
    acceptThread_.join();
    {
      std::lock_guard lock(mutex_);
      // Only shut down, not closed: the client's thread still uses the descriptor and closes it
      // itself.
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    // Joined without the lock, because each client thread takes mutex_ on its way out and would
    // wait forever.
    for (auto& t : threads_) t.join();
    ::close(fd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  std::uint16_t port() const { return port_; }
  int connections() const { return connections_; }
  std::size_t bytesReceived() const { return received_; }
  std::vector<std::string> heads() const {
    std::lock_guard lock(mutex_);
    return heads_;
  }

 private:
  void acceptLoop() {
    for (;;) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno == EINTR) continue;
      if (fds[1].revents & POLLIN) return;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++connections_;
      std::lock_guard lock(mutex_);
      open_.push_back(client);
      threads_.emplace_back([this, client] {
        mode_ == Mode::http ? serveHttp(client) : serveEcho(client);
        std::lock_guard guard(mutex_);
        // Removed and closed under one lock, so the destructor can't shut down a number that was
        // closed and given to another socket.
        open_.remove(client);
        ::close(client);
      });
    }
  }

  void serveHttp(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      received_ += static_cast<std::size_t>(n);
      head.append(buffer, static_cast<std::size_t>(n));
    }
    // Cuts the last header's line end too, so a recorded head doesn't end in CRLF.
    head.resize(head.find("\r\n\r\n"));
    {
      std::lock_guard lock(mutex_);
      // Recorded before the answer is sent, so a test that has read the answer will find the head.
      heads_.push_back(head);
    }
    const auto sp = head.find(' ');
    // For "GET /path HTTP/1.1" the spaces are at 3 and 9, so this takes 5 characters from position
    // 4: "/path".
    const std::string path = head.substr(sp + 1, head.find(' ', sp + 1) - sp - 1);
    const std::string body = "hello " + path;
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;
    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  void serveEcho(int fd) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      received_ += static_cast<std::size_t>(n);
      if (::send(fd, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) return;
    }
  }

  Mode mode_;
  int fd_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<std::size_t> received_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> heads_;
  std::list<int> open_;
  std::list<std::thread> threads_;
  std::thread acceptThread_;
};
