// The log of requests served, kept in memory for the control endpoint and appended to a file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace tw::gateway_standin {

class RequestLog {
 public:
  explicit RequestLog(const std::string& path);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  void append(nlohmann::json entry);
  nlohmann::json entries() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<nlohmann::json> entries_;
  std::FILE* file_ = nullptr;
};

// A copy of a request body with passwords, tokens, codes and keys blanked.
nlohmann::json redactSecrets(const nlohmann::json& body);

}  // namespace tw::gateway_standin
