// Row record of `custom_proxies`: one proxy of the list every custom profile shares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/converters.h"

namespace tw::db {

struct RawCustomProxy {
  std::int64_t id = 0;
  JsonMap definition = JsonMap::object();  // the core's proxy map; "name" names it
  std::optional<std::string> order;
  std::optional<StringSet> emptyOptions;  // ProxyField value names

  bool operator==(const RawCustomProxy&) const = default;
};

// The "name" entry of the definition, or "" when there is none.
std::string customProxyName(const RawCustomProxy& proxy);

}  // namespace tw::db
