#include "desktop/kde_proxy.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/common_print.h"
#include "desktop/system_proxy.h"
#include "desktop/system_tool.h"

namespace tw::desktop {

namespace KdeProxyCommands {

std::vector<std::pair<std::string, std::string>> startEntries(
    int port, const std::vector<std::string>& bypass) {
  const std::string at = std::string(kLoopbackAddress) + " " + std::to_string(port);
  std::string noProxy;
  for (const std::string& domain : bypass) {
    // A line break or other control character would start a new line in kioslaverc; no host
    // pattern holds one, so such an entry is dropped.
    if (std::any_of(domain.begin(), domain.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      continue;
    if (!noProxy.empty()) noProxy += ",";
    noProxy += domain;
  }
  return {{"httpProxy", "http://" + at},
          {"httpsProxy", "http://" + at},
          {"ftpProxy", "http://" + at},
          {"socksProxy", "socks://" + at},
          {"NoProxyFor", noProxy},
          {"ReversedException", "false"},
          {"ProxyType", "1"}};
}

std::vector<std::pair<std::string, std::string>> stopEntries() { return {{"ProxyType", "0"}}; }

std::vector<ProxyCommand> buildWrites(
    const std::string& tool, const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<ProxyCommand> out;
  for (const auto& [key, value] : entries)
    out.push_back({tool, {"--file", kFile, "--group", kGroup, "--key", key, value}, false});
  return out;
}

std::vector<ProxyCommand> buildReload() {
  return {
      {"dbus-send",
       {"--type=signal", "/KIO/Scheduler", "org.kde.KIO.Scheduler.reparseSlaveConfiguration",
        "string:"},
       true},
      {"dbus-send",
       {"--type=signal", "/KIO/Scheduler", "org.kde.KIO.Scheduler.reparseConfiguration", "string:"},
       true}};
}

}  // namespace KdeProxyCommands

namespace {

std::string trimmedLine(const std::string& line) {
  const auto b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

// The key of an entry line, without a locale or option suffix ("key[$e]=").
std::string keyOf(const std::string& line) {
  const auto eq = line.find('=');
  if (eq == std::string::npos) return {};
  std::string key = trimmedLine(line.substr(0, eq));
  if (const auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
  return trimmedLine(key);
}

}  // namespace

std::string setIniEntries(const std::string& text, const std::string& group,
                          const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string header = "[" + group + "]";
  std::vector<bool> written(entries.size(), false);
  std::vector<std::string> out;
  bool inGroup = false;
  bool sawGroup = false;
  auto flushMissing = [&] {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!written[i]) {
        out.push_back(entries[i].first + "=" + entries[i].second);
        written[i] = true;
      }
  };
  for (const std::string& line : lines) {
    const std::string t = trimmedLine(line);
    if (!t.empty() && t.front() == '[') {
      if (inGroup) {
        // Missing keys go at the end of the group, before the blank lines that close it.
        std::vector<std::string> blanks;
        while (!out.empty() && trimmedLine(out.back()).empty()) {
          blanks.push_back(out.back());
          out.pop_back();
        }
        flushMissing();
        out.insert(out.end(), blanks.rbegin(), blanks.rend());
      }
      inGroup = t == header;
      sawGroup = sawGroup || inGroup;
      out.push_back(line);
      continue;
    }
    if (inGroup) {
      const std::string key = keyOf(t);
      bool replaced = false;
      for (std::size_t i = 0; i < entries.size() && !key.empty(); ++i) {
        if (entries[i].first != key) continue;
        if (!written[i]) out.push_back(entries[i].first + "=" + entries[i].second);
        written[i] = true;
        replaced = true;
        break;
      }
      if (replaced) continue;
    }
    out.push_back(line);
  }
  if (inGroup) flushMissing();
  if (!sawGroup) {
    if (!out.empty() && !trimmedLine(out.back()).empty()) out.push_back("");
    out.push_back(header);
    flushMissing();
  }
  std::string result;
  for (const std::string& line : out) result += line + "\n";
  return result;
}

KdeProxy::KdeProxy(std::shared_ptr<ProxyCommandRunner> runner, std::filesystem::path configDir)
    : runner_(std::move(runner)), configDir_(std::move(configDir)) {}

async::Future<bool> KdeProxy::start(int port, std::vector<std::string> bypass) {
  return write(KdeProxyCommands::startEntries(port, bypass));
}

async::Future<bool> KdeProxy::stop() { return write(KdeProxyCommands::stopEntries()); }

bool KdeProxy::writeFile(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::error_code ec;
  std::filesystem::create_directories(configDir_, ec);
  const std::filesystem::path file = configDir_ / KdeProxyCommands::kFile;
  std::string text;
  if (std::ifstream in(file, std::ios::binary); in) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  const std::filesystem::path temp = file.string() + ".tarnwick-new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << setIniEntries(text, KdeProxyCommands::kGroup, entries);
    if (!out.flush()) {
      commonPrint().log("cannot write " + temp.string(), LogLevel::warning);
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    commonPrint().log("cannot replace " + file.string() + ": " + ec.message(), LogLevel::warning);
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

async::Future<bool> KdeProxy::write(std::vector<std::pair<std::string, std::string>> entries) {
  const auto processes = runner_->runner();
  std::string tool;
  const std::vector<std::string> candidates{"kwriteconfig6", "kwriteconfig5"};
  for (const std::string& candidate : candidates) {
    auto probe = toolExists(processes, candidate);
    if (co_await probe) {
      tool = candidate;
      break;
    }
  }
  bool ok = false;
  if (!tool.empty()) {
    auto writes = runner_->run(KdeProxyCommands::buildWrites(tool, entries));
    ok = co_await writes;
  } else {
    ok = writeFile(entries);
  }
  if (!ok) co_return false;
  auto hasDbusSend = toolExists(processes, "dbus-send");
  if (co_await hasDbusSend) {
    auto reload = runner_->run(KdeProxyCommands::buildReload());
    co_await reload;
  }
  co_return true;
}

}  // namespace tw::desktop
