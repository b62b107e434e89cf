// Row record of `proxy_dialers`: one custom proxy of one profile dials through a target.
#pragma once

#include <cstdint>
#include <string>

namespace tw::db {

struct RawProxyDialer {
  std::int64_t profileId = 0;
  std::int64_t proxyId = 0;
  std::string target;

  bool operator==(const RawProxyDialer&) const = default;
};

}  // namespace tw::db
