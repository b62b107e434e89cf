/*
 * Switches the desktop's proxy settings on and off, mostly by running the platform's own tools.
 * Proxy picks the platform; the macOS and GNOME paths build a list of commands that
 * ProxyCommandRunner runs one after another, while KDE is handed to KdeProxy. All of them share
 * one ProxyCommandRunner. A false answer can mean a failed command, but also a missing tool, an
 * empty list or a refused port.
 */
#include "desktop/system_proxy.h"

#include "base/common_print.h"

namespace tw::desktop {

async::Future<ProcessResult> ProxyCommandRunner::process(
    const std::string& executable, const std::vector<std::string>& arguments) {
  Argv argv{executable};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runner_->run(std::move(argv));
}

// The list is taken by value because the loop holds references into it across each co_await, so it
// has to live in the coroutine itself.
async::Future<bool> ProxyCommandRunner::run(std::vector<ProxyCommand> commands) {
  bool result = false;
  for (const auto& command : commands) {
    bool ok = false;
    try {
      ProcessResult r = co_await process(command.executable, command.arguments);
      ok = r.succeeded();
    } catch (const process::ProcessStartError&) {
      ok = false;
    }
    // Set even after a tolerated failure, so only an empty list ends with false here. Commands
    // that ran before a fatal failure are not undone.
    result = true;
    if (!ok && !command.allowFailure) co_return false;
  }
  co_return result;
}

// A tool that fails or cannot start gives an empty list, which makes start and stop answer false
// through the empty run.
async::Future<std::vector<std::string>> MacosProxy::listNetworkServices() {
  std::vector<std::string> services;
  try {
    std::vector<std::string> cmd1{"-listallnetworkservices"};
    std::string tool = kNetworkSetup;
    ProcessResult r = co_await runner_->process(tool, cmd1);
    if (r.succeeded()) services = MacosProxyCommands::parseNetworkServices(r.stdoutText);
  } catch (const process::ProcessStartError&) {
  }
  co_return services;
}

async::Future<bool> MacosProxy::start(int port, std::vector<std::string> bypass) {
  std::vector<ProxyCommand> commands;
  // The commands are grouped by service, so a fatal failure in the first service leaves the later
  // ones untouched.
  for (const auto& s : co_await listNetworkServices()) {
    auto part = MacosProxyCommands::buildStart(s, port, bypass);
    commands.insert(commands.end(), part.begin(), part.end());
  }
  co_return co_await runner_->run(std::move(commands));
}

async::Future<bool> MacosProxy::stop() {
  std::vector<ProxyCommand> commands;
  for (const auto& s : co_await listNetworkServices()) {
    auto part = MacosProxyCommands::buildStop(s);
    commands.insert(commands.end(), part.begin(), part.end());
  }
  co_return co_await runner_->run(std::move(commands));
}

async::Future<bool> LinuxProxy::hasTool(std::string name) {
  return toolExists(runner_->runner(), std::move(name));
}

async::Future<bool> LinuxProxy::available() {
  std::string tool = "gsettings";
  auto answered = hasTool(tool);
  if (co_await answered) co_return true;
  commonPrint().log(
      "System proxy is not supported here: gsettings (GNOME's proxy settings) is not installed",
      LogLevel::warning);
  co_return false;
}

async::Future<bool> LinuxProxy::start(int port, std::vector<std::string> bypass) {
  // KDE returns before the gsettings check, so it does not depend on that tool.
  if (desktop_ == LinuxDesktop::kde) {
    auto kde = kde_.start(port, std::move(bypass));
    co_return co_await kde;
  }
  auto answered = available();
  if (!co_await answered) co_return false;
  co_return co_await runner_->run(GnomeProxyCommands::buildStart(port, bypass));
}

async::Future<bool> LinuxProxy::stop() {
  if (desktop_ == LinuxDesktop::kde) {
    auto kde = kde_.stop();
    co_return co_await kde;
  }
  auto answered = available();
  if (!co_await answered) co_return false;
  co_return co_await runner_->run(GnomeProxyCommands::buildStop());
}

// runner_ is declared before macos_ and linux_ and so is built first; both receive it in their
// constructors.
Proxy::Proxy(std::shared_ptr<ProcessRunner> runner, DesktopPlatform platform, LinuxDesktop desktop,
             std::filesystem::path kdeConfigDir)
    : platform_(platform),
      runner_(std::make_shared<ProxyCommandRunner>(std::move(runner))),
      macos_(runner_),
      linux_(runner_, desktop, std::move(kdeConfigDir)) {}

async::Future<bool> Proxy::startProxy(int port, std::vector<std::string> bypass) {
  // Checked before the platform is chosen, so neither side builds commands from an invalid port.
  if (port < 1 || port > 65535) return async::makeReadyFuture(false);
  if (platform_ == DesktopPlatform::macOS) return macos_.start(port, std::move(bypass));
  return linux_.start(port, std::move(bypass));
}

async::Future<bool> Proxy::stopProxy() {
  if (platform_ == DesktopPlatform::macOS) return macos_.stop();
  return linux_.stop();
}

}  // namespace tw::desktop
