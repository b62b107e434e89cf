// The demo lines' far ends: a SOCKS5 server and an HTTP CONNECT proxy on 127.0.0.1, so a core
// handed the demo profile really carries traffic through the line it picked; and the page the
// demo's connectivity check and delay tests reach through them, so the demo works offline.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace tw::gateway_standin {

// The ports an earlier run used, to take again (0: any free port).
struct LinePorts {
  std::uint16_t socks = 0, http = 0, check = 0;
};

class LineUpstreams {
 public:
  using Ports = LinePorts;
  // Binds the listeners on loopback: on the given ports where they are free (so a profile a
  // client stored in an earlier run still reaches the lines), else on free ones; throws
  // std::runtime_error when it cannot.
  explicit LineUpstreams(Ports preferred = {});
  ~LineUpstreams();  // stop()
  LineUpstreams(const LineUpstreams&) = delete;
  LineUpstreams& operator=(const LineUpstreams&) = delete;

  std::uint16_t socksPort() const { return socksPort_; }
  std::uint16_t httpPort() const { return httpPort_; }
  // Plain HTTP: any GET or HEAD is answered 204 No Content.
  std::uint16_t checkPort() const { return checkPort_; }
  void start();
  // Closes both listeners and every tunnel, then joins their threads.
  void stop();

 private:
  struct Tunnel {
    int client = -1;
    std::thread thread;
    std::atomic<bool> done{false};
  };
  enum class Kind { socks5, http, page };

  void acceptLoop(int listenFd, Kind kind);
  void serve(Tunnel* tunnel, Kind kind);
  void reapFinished();

  int socksFd_ = -1;
  int httpFd_ = -1;
  int checkFd_ = -1;
  std::uint16_t socksPort_ = 0;
  std::uint16_t httpPort_ = 0;
  std::uint16_t checkPort_ = 0;
  int stopPipe_[2] = {-1, -1};  // readable once stopping
  std::atomic<bool> stopping_{false};
  std::thread socksThread_;
  std::thread httpThread_;
  std::thread checkThread_;
  std::mutex mutex_;
  std::list<std::unique_ptr<Tunnel>> tunnels_;
};

}  // namespace tw::gateway_standin
