// Home block: whether the account lets the user connect, and the banner decisions built on it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_error_code.h"
#include "models/app/profile.h"
#include "models/app/subscription_info.h"
#include "providers/gateway/gateway_session.h"

namespace tw::home {

using gateway::UtcTime;

enum class HomeBlock { planExpired, quotaExhausted, clientTooOld };

// The gateway profile's usage: the current profile's subscription info when it is the gateway
// profile, else none.
std::optional<SubscriptionInfo> gatewayInfoOf(const std::optional<Profile>& current);

// First match wins: the session's block code, an expired account, an expiry in the past, a used-up
// gateway-profile allowance.
std::optional<HomeBlock> homeBlockOf(const std::optional<SubscriptionInfo>& usage, UtcTime now,
                                     const GatewaySessionState& session);

// Whole days left (rounded up from whole minutes) when at most 7; none otherwise.
std::optional<int> expirySoonDays(const std::optional<UtcTime>& expiry, UtcTime now);

enum class BannerTone { danger, warning };

// What the plan-block banner shows for a block.
struct PlanBlockBanner {
  HomeBlock block = HomeBlock::planExpired;
  BannerTone tone = BannerTone::danger;
  bool addTraffic = false;
  bool renew = false;
  bool updateNow = false;
  // The block keeps polling the session (every minute, and on return to the foreground).
  bool polls = false;
  bool operator==(const PlanBlockBanner&) const = default;
};
std::optional<PlanBlockBanner> planBlockBannerOf(const std::optional<HomeBlock>& block,
                                                 bool cardLoaded, bool isTv);

// Days for the expiry-soon banner, none when it shows nothing.
std::optional<int> expirySoonBannerOf(const std::optional<HomeBlock>& block,
                                      const std::optional<gateway::AccountCard>& card, UtcTime now);

// The whole percentage of account traffic left for the low-traffic banner, none when it shows
// nothing.
std::optional<int> trafficLowBannerOf(const std::optional<HomeBlock>& block,
                                      const std::optional<gateway::AccountCard>& card, bool isTv);

}  // namespace tw::home
