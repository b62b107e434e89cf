// Row record of `proxy_groups` and its conversions to and from the ProxyGroup record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/clash/proxy_group.h"
#include "platform/sql/value.h"

namespace tw::db {

struct RawProxyGroup {
  std::int64_t id = 0;
  std::int64_t profileId = 0;
  std::string name;
  std::string type;
  std::optional<std::vector<std::string>> proxies;
  std::optional<std::vector<std::string>> use;
  std::string definition = "{}";
  std::optional<std::string> order;

  bool operator==(const RawProxyGroup&) const = default;
};

// Columns of `proxy_groups`, in table order.
const std::vector<std::string>& proxyGroupColumns();

// The definition decodes leniently (not an object reads as {}, damaged options are dropped);
// an unknown type still fails.
ProxyGroup toProxyGroup(const RawProxyGroup& row);
// The full row of a group; the group's own profile id wins over `profileId`, one must be set.
RawProxyGroup toRawProxyGroup(const ProxyGroup& group,
                              std::optional<std::int64_t> profileId = std::nullopt,
                              std::optional<std::string> order = std::nullopt);

std::vector<sql::Value> proxyGroupValues(const RawProxyGroup& row);

}  // namespace tw::db
