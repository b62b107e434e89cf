// currentDeviceRegistration: this Linux machine as the gateway sees it at every sign-in.
#pragma once

#include <filesystem>
#include <string>

#include "gateway/gateway_session_records.h"

namespace tw {

// What the machine tells about itself; each text empty when the system does not say.
struct LinuxDeviceFacts {
  std::string model;      // vendor and product from DMI
  std::string osRelease;  // PRETTY_NAME of os-release
  std::string machineId;  // the raw machine id; it never leaves the device unhashed

  // Reads <root>/sys/class/dmi/id, <root>/etc/os-release (else <root>/usr/lib/os-release) and
  // <root>/etc/machine-id (else <root>/var/lib/dbus/machine-id).
  static LinuxDeviceFacts read(const std::filesystem::path& root = "/");
};

// Category pc and platform "linux", so the account's device list says what this computer is; the
// hardware field carries only the hash of the machine id.
// The platform word the hardware hash is made with. Machines registered before the platform said
// "linux" were hashed with "macos", and the gateway knows a machine again by the same hash.
inline constexpr char kHardwareHashPlatform[] = "macos";

gateway::DeviceRegistration currentDeviceRegistration(const std::string& appVersion,
                                                      const LinuxDeviceFacts& facts);

}  // namespace tw
