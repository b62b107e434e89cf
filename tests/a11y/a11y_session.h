// A11ySession: everything a screen reader's view of the client needs, started by the test and
// stopped with the object: a display of its own (so no other test takes the keyboard focus), a
// private session bus without service files (no keyring prompt), the AT-SPI bus and registry,
// the loopback gateway and the real runner with accessibility always on.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tw::a11y::test {

// One child process; its output goes to a file. Ended (TERM, then KILL) with the object.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
        const std::string& log, int passFd = -1);
  ~Child();
  Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running() const;
  void stop();

 private:
  pid_t pid_ = -1;
};

class A11ySession {
 public:
  // `seed`, when given, writes into the client's data folder before its first start.
  explicit A11ySession(const std::function<void(const std::string& dataDir)>& seed = {});
  ~A11ySession();

  // Why the session could not start; empty when it runs.
  const std::string& failure() const { return failure_; }
  const std::string& display() const { return display_; }
  const nlohmann::json& gateway() const { return gateway_; }
  // The client's own output, for a failure message.
  std::string clientLog() const;
  pid_t clientPid() const { return client_.pid(); }
  bool clientRunning() const { return client_.running(); }
  // A new run as `make run` makes one: the client ends, then the gateway, and both start again
  // on the same data and state folders. Empty when both run again, else what failed.
  std::string restart();
  // The gateway's folder (gateway.json, lines.json, ...).
  std::string gatewayDir() const { return dir_ + "/gateway"; }

 private:
  bool startDisplay();
  bool startBuses();
  bool startGateway();
  void startClient();

  std::string dir_;
  std::string failure_;
  std::string display_;
  std::string sessionBus_;
  std::string a11yBus_;
  nlohmann::json gateway_;
  std::map<std::string, std::string> gatewayEnv_;
  Child xvfb_, bus_, launcher_, standin_, client_;
};

}  // namespace tw::a11y::test
