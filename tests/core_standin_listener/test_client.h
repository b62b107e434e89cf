// TestClient: a blocking loopback client with bounded reads, for driving the mixed port by hand.
#pragma once

#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class TestClient {
 public:
  explicit TestClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("client: cannot connect");
  }
  ~TestClient() { close(); }
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  bool send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }

  // Everything until the peer closes. The cap only stops a hung test.
  std::string readAll() {
    std::string out;
    while (readSome(out)) {
    }
    return out;
  }

  // Exactly n bytes, or fewer when the peer closes first.
  std::string read(std::size_t n) {
    std::string out;
    while (out.size() < n && readSome(out, n - out.size())) {
    }
    return out;
  }

  // Reads up to the end of an HTTP head.
  std::string readHead() {
    std::string out;
    while (out.find("\r\n\r\n") == std::string::npos && readSome(out, 1)) {
    }
    return out;
  }

 private:
  bool readSome(std::string& out, std::size_t most = 65536) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, kCapMs) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, std::min(most, sizeof buffer), 0);
    if (n <= 0) return false;
    out.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  static constexpr int kCapMs = 10000;
  int fd_ = -1;
};
