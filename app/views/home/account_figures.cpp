/*
 * Merges three optional sources into one set of figures, preferring the plan card. Plan name, data
 * left and expiry each fall back on their own, so the card can supply the name while the usage
 * supplies the data left; the footer parts come from the card alone.
 */
#include "views/home/account_figures.h"

#include <QDateTime>
#include <algorithm>

#include "base/display_format.h"
#include "gateway/gateway_time.h"

namespace tw::home {

AccountFigures accountFiguresOf(const std::optional<gateway::AccountCard>& card,
                                const std::optional<gateway::GatewayAccount>& account,
                                const std::optional<SubscriptionInfo>& usage, bool isTv) {
  AccountFigures f;
  if (card) f.plan = card->planName;
  if (f.plan.empty() && account) f.plan = account->planName;

  if (card && card->traffic.totalBytes > 0) {
    f.dataLeft = card->traffic.remainingBytes;
  } else if (usage && usage->total > 0) {
    // Use beyond the quota counts as nothing left: a total of 100 with 30 up and 90 down gives
    // -20, kept as 0.
    f.dataLeft = std::max<std::int64_t>(0, usage->total - usage->upload - usage->download);
  }

  if (card && card->expiresAt) {
    f.expires = card->expiresAt;
  } else if (account && account->expiresAt) {
    f.expires = account->expiresAt;
  } else if (usage && usage->expire >= 1) {
    f.expires = gateway::fromUnixSeconds(usage->expire);
  }

  if (card) {
    if (card->resetPeriod != gateway::ResetPeriod::unknown && card->nextResetAt) {
      f.resetAt = card->nextResetAt;
    }
    f.usageBar = card->traffic.totalBytes > 0;
    f.renew = !isTv;
  }
  return f;
}

std::string localDateOf(gateway::UtcTime time) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
  // The date follows the device's time zone: 23:30 UTC on 1 January is already 2 January at UTC+1.
  return show(QDateTime::fromMSecsSinceEpoch(ms.count()).toLocalTime());
}

}  // namespace tw::home
