// The announced release of the application and the decision whether this installation must or may
// update.
#pragma once

#include "gateway/json_read.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::gateway {

struct GatewayRelease {
  std::string version;
  std::string minimumVersion;
  std::string url;
  std::string notes;
  int rolloutPercent = 0;

  // None unless it is a complete, well-formed stable release for this platform and ABI.
  static std::optional<GatewayRelease> tryParse(const Json& object,
                                                const std::optional<std::string>& abi,
                                                const std::string& platform);
  bool operator==(const GatewayRelease&) const = default;
};

enum class UpdateKind { none, optional, forced };

// One to four non-negative integers, an optional leading "v", a "-" or "+" suffix ignored.
std::optional<std::vector<long long>> parseAppVersion(const std::string& text);
// Negative, zero or positive; a readable version is above an unreadable one.
int compareAppVersions(const std::string& a, const std::string& b);
// SHA-256(identity + ":" + version), first four bytes big-endian, modulo 100.
int rolloutBucket(const std::string& identity, const std::string& version);
UpdateKind updateKindFor(const GatewayRelease& release, const std::string& runningVersion,
                         const std::string& identity,
                         const std::optional<std::string>& bootstrapMinimum);

}  // namespace tw::gateway
