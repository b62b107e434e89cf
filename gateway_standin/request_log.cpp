#include "request_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <set>

namespace tw::gateway_standin {

RequestLog::RequestLog(const std::string& path) {
  if (path.empty()) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) file_ = ::fdopen(fd, "a");
}

RequestLog::~RequestLog() {
  if (file_) std::fclose(file_);
}

void RequestLog::append(nlohmann::json entry) {
  std::lock_guard lock(mutex_);
  entry["seq"] = entries_.size() + 1;
  if (file_) {
    const std::string line = entry.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
  }
  if (entries_.size() < 100000) entries_.push_back(std::move(entry));
}

nlohmann::json RequestLog::entries() const {
  std::lock_guard lock(mutex_);
  return nlohmann::json(entries_);
}

void RequestLog::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

nlohmann::json redactSecrets(const nlohmann::json& body) {
  static const std::set<std::string> secret = {"password",  "refresh_token", "access_token",
                                               "code",      "device_code",   "user_code",
                                               "diagnostic"};
  if (body.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : body.items())
      out[k] = secret.count(k) ? nlohmann::json("***") : redactSecrets(v);
    return out;
  }
  if (body.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& v : body) out.push_back(redactSecrets(v));
    return out;
  }
  return body;
}

}  // namespace tw::gateway_standin
