/*
 * Gathers facts about a Linux machine from small system files and packs them with the app version
 * into a gateway registration. Reading and packing are separate steps: the facts come from files
 * under a given root, and the registration is filled from those facts without touching the disk. A
 * file that can't be read yields an empty string rather than an error, so callers see empty
 * fields, not exceptions, for it.
 */
#include "providers/gateway/device_registration.h"

#include <fstream>
#include <sstream>

namespace tw {
namespace {

std::string trimmedLine(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The first line of a small system file; empty when it is missing or unreadable.
std::string firstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  return trimmedLine(line);
}

// One value of an os-release file: KEY=value, the value optionally quoted.
std::string osReleaseValue(const std::filesystem::path& path, const std::string& key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Matching from position 0 with the "=" included keeps NAME from matching PRETTY_NAME or
    // NAME_X; the first match wins, even with an empty value.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = trimmedLine(line.substr(key.size() + 1));
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // Shell escapes of quoted values.
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      out += value[i];
    }
    return out;
  }
  return {};
}

// Firmware placeholders say nothing about the machine.
bool isPlaceholder(const std::string& text) {
  static const char* const kPlaceholders[] = {"To Be Filled By O.E.M.",
                                              "To be filled by O.E.M.",
                                              "Default string",
                                              "System Product Name",
                                              "System manufacturer",
                                              "Not Applicable",
                                              "None"};
  for (const char* p : kPlaceholders)
    if (text == p) return true;
  return false;
}

}  // namespace

LinuxDeviceFacts LinuxDeviceFacts::read(const std::filesystem::path& root) {
  LinuxDeviceFacts facts;
  // Paths joined to root have no leading slash, because an absolute right-hand side would replace
  // root.
  const auto dmi = root / "sys/class/dmi/id";
  std::string vendor = firstLine(dmi / "sys_vendor");
  std::string product = firstLine(dmi / "product_name");
  if (isPlaceholder(vendor)) vendor.clear();
  if (isPlaceholder(product)) product.clear();
  if (!vendor.empty() && product.rfind(vendor, 0) == 0) vendor.clear();  // "Dell Inc. Dell …"
  // The space goes in only between two non-empty parts: "Acme" and "X1" give "Acme X1", while a
  // cleared vendor leaves just "X1".
  facts.model = trimmedLine(vendor + (vendor.empty() || product.empty() ? "" : " ") + product);

  facts.osRelease = osReleaseValue(root / "etc/os-release", "PRETTY_NAME");
  if (facts.osRelease.empty())
    facts.osRelease = osReleaseValue(root / "usr/lib/os-release", "PRETTY_NAME");

  facts.machineId = firstLine(root / "etc/machine-id");
  if (facts.machineId.empty()) facts.machineId = firstLine(root / "var/lib/dbus/machine-id");
  return facts;
}

gateway::DeviceRegistration currentDeviceRegistration(const std::string& appVersion,
                                                      const LinuxDeviceFacts& facts) {
  gateway::DeviceRegistration r;
  r.category = gateway::DeviceCategory::pc;
  r.platform = "linux";
  r.appVersion = appVersion;
  r.osVersion = facts.osRelease;
  r.model = facts.model;
  r.hardware = gateway::DeviceRegistration::hashHardware(kHardwareHashPlatform, facts.machineId);
  return r;
}

}  // namespace tw
