// DnsTools: reading and writing one network service's DNS servers (networksetup/route, or
// resolvectl).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/system_tool.h"

namespace tw::desktop {

class DnsTools {
 public:
  virtual ~DnsTools() = default;
  // None when the tool failed (logged).
  virtual async::Future<std::optional<std::vector<std::string>>> readDnsServers(
      std::string service) = 0;
  virtual async::Future<bool> writeDnsServers(std::string service,
                                              std::vector<std::string> servers) = 0;
  virtual async::Future<std::optional<std::string>> resolveDefaultService() = 0;
};

// macOS: network services by name.
class MacOS final : public DnsTools {
 public:
  explicit MacOS(std::shared_ptr<ProcessRunner> runner) : runner_(std::move(runner)) {}
  async::Future<std::optional<std::vector<std::string>>> readDnsServers(
      std::string service) override;
  async::Future<bool> writeDnsServers(std::string service,
                                      std::vector<std::string> servers) override;
  async::Future<std::optional<std::string>> resolveDefaultService() override;

  static std::vector<std::string> parseDnsServers(const std::string& output);
  static std::optional<std::string> parseDefaultInterface(const std::string& routeOutput);
  // The service of the block whose "Device: " is exactly `device` (en1 never matches en10).
  static std::optional<std::string> parseServiceName(const std::string& serviceOrder,
                                                     const std::string& device);

 private:
  std::shared_ptr<ProcessRunner> runner_;
};

// Linux with systemd-resolved: the "service" is the link (interface) of the default route.
class ResolvedDns final : public DnsTools {
 public:
  explicit ResolvedDns(std::shared_ptr<ProcessRunner> runner) : runner_(std::move(runner)) {}
  async::Future<std::optional<std::vector<std::string>>> readDnsServers(
      std::string service) override;
  async::Future<bool> writeDnsServers(std::string service,
                                      std::vector<std::string> servers) override;
  async::Future<std::optional<std::string>> resolveDefaultService() override;

  // `ip -o route show default`: the word after "dev" of the first line.
  static std::optional<std::string> parseDefaultRouteDevice(const std::string& output);
  // `resolvectl dns <link>`: "Link 2 (eth0): 192.168.1.1 fe80::1" -> the addresses.
  static std::vector<std::string> parseResolvectlDns(const std::string& output);

 private:
  async::Future<bool> available();
  std::shared_ptr<ProcessRunner> runner_;
  std::optional<bool> available_;
};

}  // namespace tw::desktop
