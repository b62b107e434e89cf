// Conversions between `rules` rows and the application's Rule record.
#pragma once

#include <optional>

#include "database/rule_rows.h"
#include "models/clash/rule.h"

namespace tw::db {

// Throws std::invalid_argument for a kind that is none of the 37 names.
Rule toRule(const RawRule& row);
// The same, taking the row's texts over.
Rule toRule(RawRule&& row);
// Every column present; `profileId`, when given, replaces the rule's own.
RawRule toRow(const Rule& rule, std::optional<std::int64_t> profileId = std::nullopt);

}  // namespace tw::db
