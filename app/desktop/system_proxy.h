// Proxy: switches the desktop's system proxy to the core's mixed port and back (networksetup or
// gsettings).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_platform.h"
#include "desktop/kde_proxy.h"
#include "desktop/linux_desktop.h"
#include "desktop/proxy_commands.h"
#include "desktop/system_tool.h"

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

// The running desktop's proxy settings: KDE's kioslaverc on KDE Plasma, GNOME's settings
// (gsettings) on every other desktop.
class LinuxProxy {
 public:
  explicit LinuxProxy(std::shared_ptr<ProxyCommandRunner> runner,
                      LinuxDesktop desktop = currentLinuxDesktop(),
                      std::filesystem::path kdeConfigDir = userConfigDir())
      : runner_(runner), desktop_(desktop), kde_(std::move(runner), std::move(kdeConfigDir)) {}
  async::Future<bool> start(int port, std::vector<std::string> bypass);
  async::Future<bool> stop();
  async::Future<bool> hasTool(std::string name);

 private:
  async::Future<bool> available();
  std::shared_ptr<ProxyCommandRunner> runner_;
  LinuxDesktop desktop_;
  KdeProxy kde_;
};

class Proxy {
 public:
  explicit Proxy(std::shared_ptr<ProcessRunner> runner, DesktopPlatform platform = hostPlatform(),
                 LinuxDesktop desktop = currentLinuxDesktop(),
                 std::filesystem::path kdeConfigDir = userConfigDir());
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
