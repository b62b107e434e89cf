// ProxyDialer: a custom proxy of a profile that dials through another proxy or group.
#pragma once

#include <cstdint>
#include <string>

#include "record/record.h"

namespace tw {

struct ProxyDialer {
  int64_t profileId = 0;
  int64_t proxyId = 0;
  // Written as the proxy's "dialer-proxy" key by the configuration builder.
  std::string target;

  bool operator==(const ProxyDialer&) const = default;
  static constexpr std::string_view recordName = "ProxyDialer";
  template <class Self = ProxyDialer>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("profileId", &Self::profileId), field("proxyId", &Self::proxyId),
                        field("target", &Self::target));
    return table;
  }
};

}  // namespace tw
