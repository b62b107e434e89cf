// Failures tests ask for, per path: error answers, broken signatures or nonces, delays, size,
// redirects.
#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tw::gateway_standin {

struct Fault {
  std::string method;  // empty: any
  std::string path;    // exact, or a prefix when it ends in "*"
  int times = 1;       // answers it still spoils; below 0 for ever
  // An error answer instead of the endpoint's own.
  std::string code, reason, message;
  int status = 0;
  nlohmann::json extra = nlohmann::json::object();
  nlohmann::json headers = nlohmann::json::object();
  std::optional<std::string> rawBody;  // sent as the body (malformed answers)
  std::string signature;               // "", "missing", "bad", "unknown_key"
  std::string nonce;                   // "", "missing", "wrong"
  int delayMs = 0;
  size_t oversizeBytes = 0;  // the body padded to exactly this many bytes
  std::string redirect;      // a Location: the answer becomes a 302

  static Fault fromJson(const nlohmann::json& j);
  nlohmann::json toJson() const;
};

class FaultPlan {
 public:
  void add(Fault fault);
  void clear();
  // The first fault for this request, with its count taken down.
  std::optional<Fault> take(const std::string& method, const std::string& path);
  nlohmann::json toJson() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace tw::gateway_standin
