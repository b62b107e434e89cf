// Account figures: what the home page's account card shows, from the plan card, the session's
// account and the gateway profile's usage.
#pragma once

#include <optional>
#include <string>

#include "gateway/gateway_account_records.h"
#include "models/app/subscription_info.h"

namespace tw::home {

struct AccountFigures {
  std::string plan;                      // empty: shown as a dash
  std::optional<std::int64_t> dataLeft;  // bytes
  std::optional<gateway::UtcTime> expires;
  // Footer parts; none of them: the footer takes no room.
  std::optional<gateway::UtcTime> resetAt;
  bool usageBar = false;
  bool renew = false;
  bool operator==(const AccountFigures&) const = default;
  bool footer() const { return resetAt.has_value() || usageBar || renew; }
};

AccountFigures accountFiguresOf(const std::optional<gateway::AccountCard>& card,
                                const std::optional<gateway::GatewayAccount>& account,
                                const std::optional<SubscriptionInfo>& usage, bool isTv);

// A local date as YYYY-MM-DD.
std::string localDateOf(gateway::UtcTime time);

}  // namespace tw::home
