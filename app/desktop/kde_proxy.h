// KdeProxy: switches KDE Plasma's proxy settings (kioslaverc) to the core's port and back, and
// tells KDE's applications to read them again.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/proxy_commands.h"
#include "platform/async/future.h"
#include "platform/process/process_runner.h"

namespace tw::desktop {

class ProxyCommandRunner;

namespace KdeProxyCommands {
inline constexpr const char* kFile = "kioslaverc";
inline constexpr const char* kGroup = "Proxy Settings";
// The keys in the order written; ProxyType goes last so KDE never reads a half-written set.
// Bypass entries holding control characters are left out.
std::vector<std::pair<std::string, std::string>> startEntries(
    int port, const std::vector<std::string>& bypass);
std::vector<std::pair<std::string, std::string>> stopEntries();
// kwriteconfig5/6 lines for the entries.
std::vector<ProxyCommand> buildWrites(
    const std::string& tool, const std::vector<std::pair<std::string, std::string>>& entries);
// The signals that make KIO re-read its settings (Plasma 5 and 6 names); may fail.
std::vector<ProxyCommand> buildReload();
}  // namespace KdeProxyCommands

// Sets `entries` in `group` of the INI text, keeping every other line; appends the group or the
// keys when missing. Values are written as given (the proxy values hold no line breaks).
std::string setIniEntries(const std::string& text, const std::string& group,
                          const std::vector<std::pair<std::string, std::string>>& entries);

// Writes through kwriteconfig6 or kwriteconfig5 when one is installed, else edits
// <configDir>/kioslaverc directly (atomically, through a temporary file); then sends the reload
// signal through dbus-send when it is installed.
class KdeProxy {
 public:
  KdeProxy(std::shared_ptr<ProxyCommandRunner> runner, std::filesystem::path configDir);
  async::Future<bool> start(int port, std::vector<std::string> bypass);
  async::Future<bool> stop();

 private:
  async::Future<bool> write(std::vector<std::pair<std::string, std::string>> entries);
  bool writeFile(const std::vector<std::pair<std::string, std::string>>& entries);

  std::shared_ptr<ProxyCommandRunner> runner_;
  std::filesystem::path configDir_;
};

}  // namespace tw::desktop
