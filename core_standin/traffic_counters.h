// TrafficCounters: the live connections of the mixed port, their byte counts and the traffic
// totals.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace standin {

// What the client's connection record shows of one connection.
struct ConnectionMeta {
  std::string network = "tcp";
  std::string type;  // "HTTP", "HTTPS" or "SOCKS5"
  std::string host;  // the domain asked for; empty when the target was an address
  std::string destinationIP;
  std::string destinationPort;
  std::string sourceIP;
  std::string sourcePort;
  std::int64_t uid = 0;
  std::string process;
  std::string processPath;
  std::vector<std::string> chains;  // exit first, e.g. {"DIRECT"}
  std::string rule;
  std::string rulePayload;
};

// One counted connection; the relay adds to it without taking the table's lock.
class ConnectionRecord {
 public:
  ConnectionRecord(std::string id, ConnectionMeta meta, std::chrono::system_clock::time_point start,
                   bool proxied);

  const std::string& id() const { return id_; }
  const ConnectionMeta& meta() const { return meta_; }
  std::chrono::system_clock::time_point start() const { return start_; }
  bool proxied() const { return proxied_; }
  std::uint64_t upload() const { return upload_.load(std::memory_order_relaxed); }
  std::uint64_t download() const { return download_.load(std::memory_order_relaxed); }

 private:
  friend class TrafficCounters;
  const std::string id_;
  const ConnectionMeta meta_;
  const std::chrono::system_clock::time_point start_;
  const bool proxied_;  // not DIRECT: counted by the proxied-only figures too
  std::atomic<std::uint64_t> upload_{0};
  std::atomic<std::uint64_t> download_{0};
};

using ConnectionHandle = std::shared_ptr<ConnectionRecord>;

// Thread-safe: relays count from their own threads while the protocol thread reads and closes.
class TrafficCounters {
 public:
  using Json = nlohmann::ordered_json;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Closer = std::function<void()>;

  // The clock paces the per-second rate; tests pass their own.
  explicit TrafficCounters(Clock clock = {});

  // Registers a live connection; `closer` ends it. It runs at most once, from another thread,
  // possibly while or after the connection finishes, so it must stay safe then. Chains that
  // start with neither "DIRECT" nor "REJECT" count as proxied.
  ConnectionHandle open(ConnectionMeta meta, Closer closer);
  void addUpload(const ConnectionHandle& connection, std::uint64_t bytes) {
    add(connection, bytes, true);
  }
  void addDownload(const ConnectionHandle& connection, std::uint64_t bytes) {
    add(connection, bytes, false);
  }
  // The connection ended: it leaves the active list (its bytes stay in the totals).
  void finish(const ConnectionHandle& connection);

  // getConnections: {"downloadTotal", "uploadTotal", "connections": [records as the client reads
  // them]}.
  Json connectionsJson() const;
  // getTraffic: {"up", "down"} per second since the previous call (the first call counts from
  // construction).
  Json traffic(bool onlyProxied);
  // getTotalTraffic: {"up", "down"} since construction or the last reset.
  Json totalTraffic(bool onlyProxied) const;
  void resetTraffic();

  // The ids' byte counts changed since the previous call, as a requestTraffic event's data.
  Json trafficChanges();

  // True when the id was live (its closer ran).
  bool closeConnection(const std::string& id);
  // Ends every live connection; returns how many were asked to close.
  std::size_t closeAll();
  std::size_t activeCount() const;
  // Waits until at most `count` connections are live; false when `cap` passed first.
  bool waitForActiveAtMost(std::size_t count, std::chrono::milliseconds cap) const;
  // A live connection's copy, or null.
  ConnectionHandle find(const std::string& id) const;

  // One connection as the client's record reads it (id, upload, download, start, metadata, chains,
  // rule, rulePayload).
  static Json recordJson(const ConnectionRecord& record);

 private:
  void add(const ConnectionHandle& connection, std::uint64_t bytes, bool upload);

  struct Entry {
    ConnectionHandle record;
    Closer closer;
    std::uint64_t reportedUp = 0;  // for trafficChanges
    std::uint64_t reportedDown = 0;
  };
  struct Totals {
    std::atomic<std::uint64_t> up{0};
    std::atomic<std::uint64_t> down{0};
    std::atomic<std::uint64_t> pendingUp{0};  // since the previous rate read
    std::atomic<std::uint64_t> pendingDown{0};
  };

  Clock clock_;
  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  std::map<std::string, Entry> live_;  // by id
  std::vector<std::string> order_;     // ids in opening order
  Totals all_;
  Totals proxied_;
  std::mutex rateMutex_;
  std::chrono::steady_clock::time_point lastRead_;
};

// "2026-01-02T03:04:05.123456Z"
std::string isoUtc(std::chrono::system_clock::time_point time);
// A random version-4 UUID text.
std::string randomUuid();

}  // namespace standin
