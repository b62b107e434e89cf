// Row builders shared by the database tests.
#pragma once

#include <string>

#include "database/profile_rows.h"
#include "database/rule_rows.h"

namespace tw::db::test {

inline RawProfile profileRow(std::int64_t id, std::string type = "custom", std::string label = "",
                             std::optional<std::int64_t> order = std::nullopt) {
  RawProfile p;
  p.id = id;
  p.type = std::move(type);
  p.label = label.empty() ? "P" + std::to_string(id) : std::move(label);
  p.extendType = "standard";
  p.order = order;
  return p;
}

inline RawRule ruleRow(std::int64_t id, std::optional<std::int64_t> profileId = std::nullopt,
                       std::optional<std::string> order = std::nullopt,
                       std::string action = "DOMAIN",
                       std::optional<std::string> target = "DIRECT") {
  RawRule r;
  r.id = id;
  r.profileId = profileId;
  r.ruleAction = std::move(action);
  r.content = "example" + std::to_string(id) + ".com";
  r.ruleTarget = std::move(target);
  r.order = std::move(order);
  return r;
}

}  // namespace tw::db::test
