// Conversions between `profiles` rows and the application's Profile record.
#pragma once

#include <optional>

#include "database/profile_rows.h"
#include "models/app/profile.h"

namespace tw::db {

// Damaged overrides read as the default record and damaged subscription information as
// none, each with a warning; an unknown type or extend type throws.
Profile toProfile(const RawProfile& row);
// Every column present; `order`, when given, replaces the profile's own. Default overrides
// and an empty age key are stored as NULL.
RawProfile toRow(const Profile& profile, std::optional<std::int64_t> order = std::nullopt);

}  // namespace tw::db
