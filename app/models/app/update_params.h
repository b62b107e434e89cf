// UpdateParams: the live settings sent to a running core without a new set-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/clash/tun.h"
#include "record/record.h"

namespace tw {

struct UpdateParams {
  Tun tun;  // written as the core's TUN section, not as the record's own JSON
  int64_t mixedPort = 0;
  bool allowLan = false;
  FindProcessMode findProcessMode = FindProcessMode::off;
  Mode mode = Mode::rule;
  LogLevel logLevel = LogLevel::error;
  std::optional<bool> ipv6;  // none is written as null
  std::optional<bool> tcpConcurrent;
  ExternalControllerStatus externalController = ExternalControllerStatus::close;
  std::optional<std::string> secret;
  std::optional<bool> unifiedDelay;
  std::vector<std::string> authentication;  // "user:password", at most one
  bool geoAutoUpdate = false;
  int64_t geoUpdateInterval = 0;
  OrderedMap<std::string> geoXUrl;
  bool skipCertVerify = false;

  bool operator==(const UpdateParams&) const = default;
  static constexpr std::string_view recordName = "UpdateParams";
  template <class Self = UpdateParams>
  static const auto& fields() {
    using U = Self;
    static const auto table = std::make_tuple(
        field("tun", &U::tun).writeWith([](const Tun& t) { return t.coreJson(); }),
        field("mixed-port", &U::mixedPort), field("allow-lan", &U::allowLan),
        field("find-process-mode", &U::findProcessMode), field("mode", &U::mode),
        field("log-level", &U::logLevel), field("ipv6", &U::ipv6),
        field("tcp-concurrent", &U::tcpConcurrent),
        field("external-controller", &U::externalController), field("secret", &U::secret).masked(),
        field("unified-delay", &U::unifiedDelay),
        field("authentication", &U::authentication).masked(),
        field("geo-auto-update", &U::geoAutoUpdate),
        field("geo-update-interval", &U::geoUpdateInterval), field("geox-url", &U::geoXUrl),
        field("skip-cert-verify", &U::skipCertVerify));
    return table;
  }
};

}  // namespace tw
