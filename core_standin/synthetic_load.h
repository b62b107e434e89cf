// SyntheticLoad: test load the stand-in makes up on request: many live connections whose byte
// totals grow with time (TARNWICK_CORE_CONNECTIONS), and log lines at a steady rate while the
// client has the log switched on (TARNWICK_CORE_LOG_RATE).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core_state.h"

namespace standin {

class SyntheticLoad {
 public:
  SyntheticLoad(CoreState& state, int connections, int logsPerSecond);
  ~SyntheticLoad();  // stops and joins the log thread
  SyntheticLoad(const SyntheticLoad&) = delete;
  SyntheticLoad& operator=(const SyntheticLoad&) = delete;

  // Appends the made-up connections that are not closed to a getConnections answer.
  void addConnections(Json& answer) const;
  // True when the id was one of ours and still open.
  bool close(const std::string& id);
  void closeAll();

 private:
  void logLoop();

  CoreState& state_;
  const int connections_;
  const int logsPerSecond_;
  const std::chrono::system_clock::time_point start_ = std::chrono::system_clock::now();
  mutable std::mutex mutex_;
  std::set<int> closed_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace standin
