// Proxy: switches the desktop's system proxy to the core's mixed port and back (networksetup or
// gsettings).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/desktop/desktop_platform.h"
#include "common/desktop/proxy_commands.h"
#include "common/desktop/system_tool.h"

namespace tw::desktop {

class ProxyCommandRunner {
 public:
  explicit ProxyCommandRunner(std::shared_ptr<ProcessRunner> runner) : runner_(std::move(runner)) {}
  // Runs in order; a failed command without allowFailure ends the run with false. An empty
  // sequence gives false (nothing was switched).
  async::Future<bool> run(std::vector<ProxyCommand> commands);
  async::Future<ProcessResult> process(const std::string& executable,
                                       const std::vector<std::string>& arguments);
  const std::shared_ptr<ProcessRunner>& runner() const { return runner_; }

 private:
  std::shared_ptr<ProcessRunner> runner_;
};

class MacosProxy {
 public:
  explicit MacosProxy(std::shared_ptr<ProxyCommandRunner> runner) : runner_(std::move(runner)) {}
  async::Future<bool> start(int port, std::vector<std::string> bypass);
  async::Future<bool> stop();

 private:
  async::Future<std::vector<std::string>> listNetworkServices();
  std::shared_ptr<ProxyCommandRunner> runner_;
};

// GNOME's proxy settings; other desktops have no settings tool every application honours.
class LinuxProxy {
 public:
  explicit LinuxProxy(std::shared_ptr<ProxyCommandRunner> runner) : runner_(std::move(runner)) {}
  async::Future<bool> start(int port, std::vector<std::string> bypass);
  async::Future<bool> stop();
  async::Future<bool> hasTool(std::string name);

 private:
  async::Future<bool> available();
  std::shared_ptr<ProxyCommandRunner> runner_;
};

class Proxy {
 public:
  explicit Proxy(std::shared_ptr<ProcessRunner> runner, DesktopPlatform platform = hostPlatform());
  // A port outside 1..65535 gives false without running anything.
  async::Future<bool> startProxy(int port, std::vector<std::string> bypass);
  async::Future<bool> stopProxy();

 private:
  DesktopPlatform platform_;
  std::shared_ptr<ProxyCommandRunner> runner_;
  MacosProxy macos_;
  LinuxProxy linux_;
};

}  // namespace tw::desktop
