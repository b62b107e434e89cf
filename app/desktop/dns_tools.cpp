/*
 * Reads and sets DNS servers by running command-line tools and parsing their text. The macOS class
 * goes from the default route to its device and from that to a service name, while the
 * systemd-resolved class uses the route's device directly as the link. A failed tool run becomes
 * none or false, which keeps it apart from an empty server list. The parsers are static and work
 * on text alone; the coroutines around them await one command at a time and use members of the
 * object, so it must outlive their futures.
 */
#include "desktop/dns_tools.h"

#include <regex>

#include "base/common_print.h"

namespace tw::desktop {

namespace {
// Keeps empty pieces: "a\n\nb" split on "\n" gives "a", "" and "b", and an empty text gives one
// empty string. The separator must not be empty, or start would never advance and the loop would
// not end.
std::vector<std::string> splitOn(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    auto at = text.find(sep, start);
    if (at == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
}
}  // namespace

std::vector<std::string> MacOS::parseDnsServers(const std::string& output) {
  std::string t = trimmed(output);
  // With no servers set the tool prints a sentence instead of a list; it is matched by its
  // beginning because the service name follows.
  if (startsWith(t, "There aren't any DNS Servers set on")) return {};
  return splitOn(t, "\n");
}

std::optional<std::string> MacOS::parseDefaultInterface(const std::string& routeOutput) {
  for (const auto& line : splitOn(routeOutput, "\n")) {
    if (line.find("interface:") == std::string::npos) continue;
    // Exactly two words are expected: "  interface: en0" is trimmed and split into "interface:"
    // and "en0". The first line with the label decides, so a malformed one gives none without
    // looking further.
    auto parts = splitOn(trimmed(line), " ");
    if (parts.size() == 2 && !parts[1].empty()) return parts[1];
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> MacOS::parseServiceName(const std::string& serviceOrder,
                                                   const std::string& device) {
  // Only a title line with digits in the brackets counts, such as "(1) Wi-Fi"; the "(Hardware
  // Port: ...)" line does not match. In the device pattern below, special characters of the name
  // are escaped so that a dot matches only a dot.
  static const std::regex numbered(R"(^\(\d+\).*)");
  static const std::regex named(R"(^\(\d+\)\s+(.+)$)");
  // The device must end at ",", ")" or a blank, so "en1" does not match inside "en10".
  const std::regex deviceField(
      "Device: " + std::regex_replace(device, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
      R"((?=[,)\s]|$))");
  // Blocks are separated by a blank line. For en0, the block "(1) Wi-Fi" followed by "(Hardware
  // Port: Wi-Fi, Device: en0)" gives "Wi-Fi".
  for (const auto& block : splitOn(serviceOrder, "\n\n")) {
    if (!std::regex_search(block, deviceField)) continue;
    for (const auto& line : splitOn(block, "\n")) {
      if (!std::regex_match(line, numbered)) continue;
      std::smatch m;
      std::string t = trimmed(line);
      if (!std::regex_match(t, m, named)) return std::nullopt;
      std::string name = trimmed(m[1].str());
      if (name.empty()) return std::nullopt;
      return name;
    }
    // The first block that names the device is final, even when it has no numbered title.
    return std::nullopt;
  }
  return std::nullopt;
}

async::Future<std::optional<std::vector<std::string>>> MacOS::readDnsServers(std::string service) {
  Argv cmd1{"networksetup", "-getdnsservers", service};
  auto r = co_await runTool(runner_, std::move(cmd1));
  if (!r) co_return std::nullopt;
  co_return parseDnsServers(r->stdoutText);
}

async::Future<bool> MacOS::writeDnsServers(std::string service, std::vector<std::string> servers) {
  Argv argv{"networksetup", "-setdnsservers", service};
  // networksetup clears the list when given the word Empty; otherwise each server is an argument
  // of its own.
  if (servers.empty())
    argv.push_back("Empty");
  else
    argv.insert(argv.end(), servers.begin(), servers.end());
  auto r = co_await runTool(runner_, std::move(argv), LogLevel::error);
  co_return r.has_value();
}

async::Future<std::optional<std::string>> MacOS::resolveDefaultService() {
  Argv cmd2{"route", "-n", "get", "default"};
  auto route = co_await runTool(runner_, std::move(cmd2));
  if (!route) co_return std::nullopt;
  auto device = parseDefaultInterface(route->stdoutText);
  if (!device) co_return std::nullopt;
  Argv cmd3{"networksetup", "-listnetworkserviceorder"};
  auto order = co_await runTool(runner_, std::move(cmd3));
  if (!order) co_return std::nullopt;
  co_return parseServiceName(order->stdoutText, *device);
}

std::optional<std::string> ResolvedDns::parseDefaultRouteDevice(const std::string& output) {
  for (const auto& line : splitOn(output, "\n")) {
    auto words = splitBlanks(line);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == "dev") return words[i + 1];
  }
  return std::nullopt;
}

std::vector<std::string> ResolvedDns::parseResolvectlDns(const std::string& output) {
  std::vector<std::string> out;
  for (const auto& line : splitOn(output, "\n")) {
    // Searching for "):" rather than a colon keeps IPv6 addresses whole, since they contain colons
    // themselves. Lines without it are skipped, and a link without servers adds nothing.
    auto colon = line.find("):");
    if (colon == std::string::npos) continue;
    for (auto& w : splitBlanks(std::string_view(line).substr(colon + 2)))
      out.push_back(std::move(w));
  }
  return out;
}

async::Future<bool> ResolvedDns::available() {
  // Either answer is kept for the life of the object, so later calls neither run the check nor log
  // the warning again, and a tool installed meanwhile goes unnoticed.
  if (!available_) {
    std::string tool = "resolvectl";
    available_ = co_await toolExists(runner_, tool);
    if (!*available_)
      commonPrint().log(
          "System DNS is not supported here: resolvectl (systemd-resolved) is not installed",
          LogLevel::warning);
  }
  co_return *available_;
}

async::Future<std::optional<std::vector<std::string>>> ResolvedDns::readDnsServers(
    std::string service) {
  auto answered = available();
  if (!co_await answered) co_return std::nullopt;
  Argv cmd4{"resolvectl", "dns", service};
  auto r = co_await runTool(runner_, std::move(cmd4));
  if (!r) co_return std::nullopt;
  co_return parseResolvectlDns(r->stdoutText);
}

async::Future<bool> ResolvedDns::writeDnsServers(std::string service,
                                                 std::vector<std::string> servers) {
  auto answered = available();
  if (!co_await answered) co_return false;
  // An empty list hands the link back to its network configuration.
  Argv argv =
      servers.empty() ? Argv{"resolvectl", "revert", service} : Argv{"resolvectl", "dns", service};
  if (!servers.empty()) argv.insert(argv.end(), servers.begin(), servers.end());
  auto r = co_await runTool(runner_, std::move(argv), LogLevel::error);
  co_return r.has_value();
}

async::Future<std::optional<std::string>> ResolvedDns::resolveDefaultService() {
  auto answered = available();
  if (!co_await answered) co_return std::nullopt;
  Argv cmd5{"ip", "-o", "route", "show", "default"};
  auto r = co_await runTool(runner_, std::move(cmd5));
  if (!r) co_return std::nullopt;
  co_return parseDefaultRouteDevice(r->stdoutText);
}

}  // namespace tw::desktop
