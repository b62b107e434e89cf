// Ntp: the core's "ntp" section as an override record.
#pragma once

#include <string>

#include "record/key_set.h"
#include "record/record.h"

namespace tw {

TW_ENUM(NtpOverrideKey, enable, server, port, interval, dialerProxy, writeToSystem);
TW_ENUM_WIRE(NtpOverrideKey, "enable", "server", "port", "interval", "dialer-proxy",
             "write-to-system");

using NtpOverrideKeys = KeySet<NtpOverrideKey>;
struct NtpOverrideResult;

struct Ntp {
  bool enable = false;
  std::string server = "time.apple.com";
  int port = 123;
  int interval = 30;
  std::string dialerProxy;
  bool writeToSystem = false;

  bool operator==(const Ntp&) const = default;
  static constexpr std::string_view recordName = "Ntp";
  template <class Self = Ntp>
  static const auto& fields() {
    using setting::Number, setting::Text, setting::Toggle;
    static const auto table = std::make_tuple(
        field("enable", &Self::enable)
            .setting(Toggle{.label = "status", .description = "ntpStatusDesc"}),
        field("server", &Self::server)
            .setting(Text{.label = "server",
                          .maxLength = 512,
                          .allowEmpty = true,
                          .check = SettingCheck::host}),
        field("port", &Self::port).setting(Number{"port", 1, 65535, 5}),
        field("interval", &Self::interval).setting(Number{"ntpInterval", 1, 2147483647, 10}),
        field("dialer-proxy", &Self::dialerProxy)
            .setting(Text{"dialerProxy", 64, true, "dialerProxyDesc"}),
        field("write-to-system", &Self::writeToSystem)
            .setting(Toggle{.label = "writeToSystem", .description = "writeToSystemDesc"}));
    return table;
  }

  // Damaged values dropped under "ntp config".
  static Ntp safeFromJson(const Json& json);

  Json overrideJson(const NtpOverrideKeys& chosen) const;
  std::string overrideYaml(const NtpOverrideKeys& chosen) const;
  NtpOverrideResult applyOverrideYaml(std::string_view text) const;
};
TW_EXTERN_RECORD_CODEC(Ntp);

struct NtpOverrideResult {
  NtpOverrideKeys keys;
  Ntp ntp;
};

inline NtpOverrideKeys ntpOverrideKeysFromJson(const Json& list) {
  return NtpOverrideKeys::fromJsonList(list);
}

}  // namespace tw
