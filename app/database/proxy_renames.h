// Renames of a proxy or group inside custom profiles: groups, rules, dialers, overrides and picks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/profile_rewrite.h"

namespace tw::db {

// Writes the profile's groups, rules and dialers and yields the rewrite of its profile, or nothing
// when a group of the old or new name shadows a proxy (`group` false). Whole names only;
// opens no transaction.
std::optional<ProfileRewrite> renameProxyIn(sql::Connection& c, std::int64_t profileId,
                                            const std::string& newName, const std::string& oldName,
                                            bool group = false);

// A renamed custom proxy, carried into every custom profile; the producer for `rewriteCustom`.
ProfileRewrites renameProxyEverywhere(sql::Connection& c, const std::string& newName,
                                      const std::string& oldName);

}  // namespace tw::db
