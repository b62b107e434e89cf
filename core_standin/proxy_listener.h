// ProxyListener: the stand-in's mixed port, HTTP and SOCKS5 on 127.0.0.1, forwarding DIRECT or
// refusing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "listener_upstream.h"
#include "traffic_counters.h"

namespace standin {

// The listener could not bind, or its settings are malformed.
class ListenerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProxyCredential {
  std::string user;
  std::string password;
  bool operator==(const ProxyCredential&) const = default;
};

struct ListenerSettings {
  int port = 0;                                 // 0 picks a free port
  std::vector<ProxyCredential> authentication;  // empty: no login asked
  bool findProcess = false;  // look up the local process owning each loopback client

  bool operator==(const ListenerSettings&) const = default;
  // Reads "mixed-port", "authentication" ("user:password" texts) and "find-process-mode"
  // ("always" turns the look-up on) of a loaded config; throws ListenerError on a bad value.
  static ListenerSettings fromConfig(const nlohmann::ordered_json& config);
};

// Where a connection wants to go, as the router sees it.
struct RouteTarget {
  std::string host;  // a domain, or an IPv4/IPv6 address text (no brackets)
  std::uint16_t port = 0;
  std::string network = "tcp";
  std::string type;  // "HTTP", "HTTPS" or "SOCKS5"
  std::string sourceIP;
  std::uint16_t sourcePort = 0;
};

struct RouteDecision {
  enum class Kind { direct, reject, outbound };
  Kind kind = Kind::direct;
  std::string outbound;  // the proxy or group name when kind is outbound
  std::string rule = "MATCH";
  std::string rulePayload;
  // What the connection record shows, exit first (e.g. {"DIRECT", "Proxy"}); empty: the exit alone.
  std::vector<std::string> chains;
  // The proxy an outbound is dialled through; none: the outbound cannot be dialled here.
  std::optional<Upstream> upstream;

  static RouteDecision direct(std::string rule = "MATCH", std::string payload = {});
  static RouteDecision reject(std::string rule = "MATCH", std::string payload = {});
  static RouteDecision via(std::string outbound, std::string rule = "MATCH",
                           std::string payload = {});
};

// Called on the connection's own thread, so it must be safe to call concurrently.
using Router = std::function<RouteDecision(const RouteTarget&)>;

class ProxyListener {
 public:
  struct Limits {
    std::size_t maxHeadBytes = 64 * 1024;  // HTTP request head
    std::size_t maxConnections = 512;      // beyond this new clients are closed at once
    int handshakeTimeoutMs = 30000;        // for the request head / SOCKS handshake
    int dialTimeoutMs = 10000;
  };

  // No router means every target goes DIRECT by "MATCH".
  explicit ProxyListener(TrafficCounters& counters, Router router = {});
  ProxyListener(TrafficCounters& counters, Router router, Limits limits);
  ~ProxyListener();  // stop()
  ProxyListener(const ProxyListener&) = delete;
  ProxyListener& operator=(const ProxyListener&) = delete;

  // Binds 127.0.0.1 and accepts. Running already: a new port rebinds (live connections stay),
  // the same port (or 0) only takes the new login list. Throws ListenerError when binding fails.
  void start(const ListenerSettings& settings);
  // Closes the port and every connection it made, and joins their threads.
  void stop();
  bool running() const;
  // The bound port, 0 when stopped.
  int port() const;

  void setRouter(Router router);
  void setAuthentication(std::vector<ProxyCredential> credentials);

 private:
  struct Shared;  // the settings every new session copies
  struct Worker;
  void launchAccept();
  void stopAccept();
  void acceptLoop(int listenFd, int wakeFd);
  void startSession(int client);
  void reapFinished();

  TrafficCounters& counters_;
  std::shared_ptr<Shared> shared_;
  mutable std::mutex mutex_;  // start/stop and the descriptors below
  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};  // ends the accept loop
  int stopPipe_[2] = {-1, -1};  // readable once stopping: wakes every session
  std::atomic<int> port_{0};
  std::thread acceptThread_;
  std::mutex workersMutex_;
  std::list<std::unique_ptr<Worker>> workers_;
};

}  // namespace standin
