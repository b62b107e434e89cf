/*
 * Works out whether the account may connect and which banner the home view shows. homeBlockOf
 * turns the session state, the account's expiry and the profile's usage into at most one block,
 * and the three banner functions take that block as input. A block wins over the softer notices:
 * planBlockBannerOf needs one, while the expiry-soon and low-traffic functions return none when
 * one is set. Time and state come in as arguments, so the same inputs give the same answer.
 */
#include "views/shared/home_block.h"

namespace tw::home {

std::optional<SubscriptionInfo> gatewayInfoOf(const std::optional<Profile>& current) {
  if (!current || !current->isGateway()) return std::nullopt;
  return current->subscriptionInfo;
}

std::optional<HomeBlock> homeBlockOf(const std::optional<SubscriptionInfo>& usage, UtcTime now,
                                     const GatewaySessionState& session) {
  using gateway::GatewayErrorCode;
  if (session.blockedBy) {
    switch (*session.blockedBy) {
      case GatewayErrorCode::planExpired:
        return HomeBlock::planExpired;
      case GatewayErrorCode::quotaExhausted:
        return HomeBlock::quotaExhausted;
      case GatewayErrorCode::clientTooOld:
        return HomeBlock::clientTooOld;
      // Other codes are no home block by themselves, so the account and usage checks below still
      // run.
      default:
        break;
    }
  }
  if (session.account) {
    if (session.account->expired) return HomeBlock::planExpired;
    // An expiry equal to now does not block yet.
    if (session.account->expiresAt && *session.account->expiresAt < now) {
      return HomeBlock::planExpired;
    }
  }
  // A total of 0 or less skips this check. With a total of 10, upload 3 and download 7 block,
  // since reaching the total counts as used up.
  if (usage && usage->total > 0 && usage->upload + usage->download >= usage->total) {
    return HomeBlock::quotaExhausted;
  }
  return std::nullopt;
}

std::optional<int> expirySoonDays(const std::optional<UtcTime>& expiry, UtcTime now) {
  if (!expiry || *expiry <= now) return std::nullopt;
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*expiry - now).count();
  // Adding 1439 rounds up: 1 and 1440 minutes both give 1, and 1441 gives 2. Less than a whole
  // minute left gives 0.
  const auto days = (minutes + 1439) / 1440;
  if (days > 7) return std::nullopt;
  return static_cast<int>(days);
}

std::optional<PlanBlockBanner> planBlockBannerOf(const std::optional<HomeBlock>& block,
                                                 bool cardLoaded, bool isTv) {
  if (!block) return std::nullopt;
  PlanBlockBanner b;
  b.block = *block;
  b.tone = *block == HomeBlock::quotaExhausted ? BannerTone::warning : BannerTone::danger;
  // An outdated client is offered the update, not a purchase.
  const bool shop = cardLoaded && *block != HomeBlock::clientTooOld && !isTv;
  b.addTraffic = shop && *block == HomeBlock::quotaExhausted;
  b.renew = shop;
  b.updateNow = *block == HomeBlock::clientTooOld;
  b.polls = *block != HomeBlock::clientTooOld;
  return b;
}

std::optional<int> expirySoonBannerOf(const std::optional<HomeBlock>& block,
                                      const std::optional<gateway::AccountCard>& card,
                                      UtcTime now) {
  if (block || !card || card->expired) return std::nullopt;
  return expirySoonDays(card->expiresAt, now);
}

std::optional<int> trafficLowBannerOf(const std::optional<HomeBlock>& block,
                                      const std::optional<gateway::AccountCard>& card, bool isTv) {
  if (block || isTv || !card || card->expired) return std::nullopt;
  const auto& traffic = card->accountTraffic;
  const auto total = traffic.totalBytes;
  const auto remaining = traffic.remainingBytes;
  // Shown below a tenth: of 1000 bytes, 99 left gives 9, while 100 left gives none.
  if (total <= 0 || traffic.exhausted || remaining * 10 >= total) return std::nullopt;
  // remaining can be negative on a bad answer; nothing below 0 is shown.
  if (remaining < 0) return 0;
  return static_cast<int>(remaining * 100 / total);
}

}  // namespace tw::home
