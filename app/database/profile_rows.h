// Row record of `profiles`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/converters.h"

namespace tw::db {

struct RawProfile {
  std::int64_t id = 0;
  std::string type;  // "file", "url" or "custom"
  std::string label;
  std::optional<std::string> currentGroupName;
  std::string url;
  std::optional<std::string> ageSecretKey;
  std::optional<std::int64_t> lastUpdateDate;  // whole seconds since the epoch
  std::string extendType;                      // "standard" or "script"
  std::optional<std::int64_t> scriptId;
  std::optional<std::string> matchTarget;
  std::int64_t autoUpdateDurationMillis = 0;
  std::optional<std::string> subscriptionInfo;  // JSON text
  bool autoUpdate = false;
  StringMap selectedMap;
  StringSet unfoldSet;
  std::optional<std::int64_t> order;
  std::optional<std::string> overrides;  // JSON text; none means the default overrides

  bool operator==(const RawProfile&) const = default;
};

// Profiles sort by order (none last), then by id.
int compareProfiles(const RawProfile& a, const RawProfile& b);

}  // namespace tw::db
