// HttpOrigin: a scripted HTTP/1.1 server on 127.0.0.1 on its own thread, for the core's fetches.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A listening socket on 127.0.0.1 with a free port, and a wake-up pipe for its serving thread.
inline int listenOnLoopback(int& port, int (&wake)[2]) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 from the zeroed address, so the kernel picks a free one. The checks run
  // left to right, so bind and listen never see a failed socket.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 64) != 0 || ::pipe2(wake, O_CLOEXEC) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  // The chosen port is known only after bind, so it is read back here and turned from network to
  // host byte order.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// One thread accepts and answers connections one after another. The test's thread adds routes and
// reads the recorded requests meanwhile, so both sides take mutex_ for that shared data.
class HttpOrigin {
 public:
  HttpOrigin() {
    // This must come before the thread starts, because serve() polls fd_ and wake_ at once.
    fd_ = listenOnLoopback(port_, wake_);
    thread_ = std::thread([this] { serve(); });
  }
  ~HttpOrigin() {
    // The byte ends the endless poll in serve(). The join comes before any close, so the thread
    // never works on a closed descriptor.
    [[maybe_unused]] auto n = ::write(wake_[1], "x", 1);
    thread_.join();
    ::close(fd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    for (int held : held_) ::close(held);
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // The raw answer for a path; "" keeps the connection open without answering (a time-out).
  // `keepOpen`: after answering, the connection stays open until the origin goes.
  void route(const std::string& path, std::string answer, bool keepOpen = false) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
    if (keepOpen) keepOpen_.insert(path);
  }
  static std::string answer(int status, const std::string& body, const std::string& extra = {}) {
    // `extra` goes in as whole header lines, each with its own line end, because the blank line
    // that ends the head follows directly.
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extra + "\r\n" + body;
  }
  std::vector<std::string> requests() const {
    // The caller gets a copy made under the lock, so it can read it while the thread records more.
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    for (;;) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      // A poll cut short, by a signal for instance, is simply tried again.
      if (::poll(fds, 2, -1) < 0) continue;
      // The wake-up is looked at before the listener, so stopping wins over a client that is still
      // waiting.
      if (fds[1].revents) return;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) handle(client);
    }
  }
  void handle(int client) {
    std::string head;
    char buffer[4096];
    // A request may arrive in pieces, so reading goes on to the blank line. If the client closes
    // or stays silent for 5000 ms, whatever came so far is used.
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) break;
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 7 - 3 - 1 = 3 characters
    // from position 4: "/ok".
    const auto space = head.find(' ');
    const std::string path = space == std::string::npos
                                 ? ""
                                 : head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    std::string out;
    bool keepOpen = false;
    {
      std::lock_guard lock(mutex_);
      // Recorded before the answer is sent, so a test whose fetch has returned finds its request
      // in the list.
      requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
      const auto it = routes_.find(path);
      out = it == routes_.end() ? answer(404, "") : it->second;
      keepOpen = keepOpen_.count(path) > 0;
    }
    if (out.empty()) {
      held_.push_back(client);  // never answered; closed when the origin goes
      return;
    }
    ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
    if (keepOpen) {
      held_.push_back(client);
      return;
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
  }

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> routes_;
  std::set<std::string> keepOpen_;
  std::vector<std::string> requests_;
  // Only the serving thread adds to this, and the destructor reads it after the join, so it needs
  // no lock.
  std::vector<int> held_;
};
