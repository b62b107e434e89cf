// The home block, the banner decisions and the account card's figures, row by row.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_time.h"
#include "views/home/account_figures.h"
#include "views/shared/home_block.h"

namespace tw::home {
namespace {

using namespace std::chrono_literals;
using gateway::GatewayErrorCode;

// A fixed present that is passed to the functions under test, so edges of a second or a minute can
// be hit exactly, whatever the real clock says.
const UtcTime kNow = gateway::fromUnixSeconds(1'800'000'000);

// Arguments are bytes up, bytes down, the allowance and the expiry in Unix seconds. An allowance
// of 0 means no limit and an expiry of 0 means none is known.
SubscriptionInfo usage(int64_t up, int64_t down, int64_t total, int64_t expire = 0) {
  return SubscriptionInfo{up, down, total, expire};
}

// The expiry time and the expired mark are set separately, so a row can have them disagree, such
// as marked expired with 100 hours still to go.
gateway::GatewayAccount account(std::optional<UtcTime> expires, bool expired = false) {
  gateway::GatewayAccount a;
  a.planName = "Basic";
  a.expiresAt = expires;
  a.expired = expired;
  return a;
}

// A signed-in, ready session; `blocked` is the gateway's error code that the home block is derived
// from before anything else.
GatewaySessionState session(std::optional<GatewayErrorCode> blocked,
                            std::optional<gateway::GatewayAccount> acc = std::nullopt) {
  GatewaySessionState s;
  s.ready = s.signedIn = true;
  s.blockedBy = blocked;
  s.account = std::move(acc);
  return s;
}

// The order of precedence is the gateway's code, then the account's expiry, then the usage. Rows
// named "beats" supply two reasons at once to pin that order.
TEST(HomeBlock, FirstMatchingRowWins) {
  struct Row {
    const char* name;
    GatewaySessionState session;
    std::optional<SubscriptionInfo> usage;
    std::optional<HomeBlock> block;
  };
  // Usage blocks when up plus down reaches the allowance: 4 + 6 = 10 of 10 does, 4 + 5 = 9 does
  // not. Expiry is strict the other way: one second past blocks, the very moment does not. A code
  // with no block of its own, such as maintenance, falls through to the later checks.
  const std::vector<Row> rows = {
      {"nothing", session(std::nullopt), std::nullopt, std::nullopt},
      {"plan code", session(GatewayErrorCode::planExpired), std::nullopt, HomeBlock::planExpired},
      {"quota code", session(GatewayErrorCode::quotaExhausted), std::nullopt,
       HomeBlock::quotaExhausted},
      {"old client code", session(GatewayErrorCode::clientTooOld), std::nullopt,
       HomeBlock::clientTooOld},
      {"code beats usage", session(GatewayErrorCode::clientTooOld), usage(5, 5, 10),
       HomeBlock::clientTooOld},
      {"other code ignored", session(GatewayErrorCode::maintenance), std::nullopt, std::nullopt},
      {"account marked expired", session(std::nullopt, account(kNow + 100h, true)), std::nullopt,
       HomeBlock::planExpired},
      {"expiry passed, not marked", session(std::nullopt, account(kNow - 1s)), std::nullopt,
       HomeBlock::planExpired},
      {"expiry now is not past", session(std::nullopt, account(kNow)), std::nullopt, std::nullopt},
      {"expiry beats usage", session(std::nullopt, account(kNow - 1s)), usage(9, 9, 10),
       HomeBlock::planExpired},
      {"usage reaches total", session(std::nullopt), usage(4, 6, 10), HomeBlock::quotaExhausted},
      {"usage above total", session(std::nullopt), usage(40, 6, 10), HomeBlock::quotaExhausted},
      {"usage below total", session(std::nullopt), usage(4, 5, 10), std::nullopt},
      {"no allowance never blocks", session(std::nullopt), usage(40, 60, 0), std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(homeBlockOf(row.usage, kNow, row.session), row.block) << row.name;
  }
}

TEST(HomeBlock, OnlyTheGatewayProfilesUsageCounts) {
  Profile gatewayProfile;
  gatewayProfile.url = kGatewayProfileUrl;
  gatewayProfile.subscriptionInfo = usage(10, 0, 10);
  // A copy that differs in the address alone, so the address must be what decides.
  Profile other = gatewayProfile;
  other.url = "https://example.com/sub";
  EXPECT_EQ(gatewayInfoOf(gatewayProfile), usage(10, 0, 10));
  EXPECT_EQ(gatewayInfoOf(other), std::nullopt);
  EXPECT_EQ(gatewayInfoOf(std::nullopt), std::nullopt);
  // The same 10 of 10 would give quotaExhausted if it counted; another profile's used-up allowance
  // must not block the home page.
  EXPECT_EQ(homeBlockOf(gatewayInfoOf(other), kNow, session(std::nullopt)), std::nullopt);
}

TEST(HomeBlock, ExpirySoonDaysRoundUpWholeMinutes) {
  struct Row {
    std::optional<UtcTime> expiry;
    std::optional<int> days;
  };
  // Time left is first cut to whole minutes, then divided by 1440 and rounded up. So 24 h is 1440
  // minutes and 1 day, while 24 h 1 min is 1441 and 2 days. Seven days and 59 s still cut to 10080
  // minutes, hence 7; one minute more would be 8, beyond the limit of 7. An expiry 30 s away gives
  // 0, which is a result, unlike the empty value for an expiry that is now or past.
  const std::vector<Row> rows = {
      {std::nullopt, std::nullopt},
      {kNow, std::nullopt},
      {kNow - 1min, std::nullopt},
      {kNow + 30s, 0},  // under a whole minute
      {kNow + 1min, 1},
      {kNow + 20h, 1},
      {kNow + 24h, 1},
      {kNow + 24h + 1min, 2},
      {kNow + 7 * 24h, 7},
      {kNow + 7 * 24h + 59s, 7},
      {kNow + 7 * 24h + 1min, std::nullopt},
      {kNow + 8 * 24h, std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(expirySoonDays(row.expiry, kNow), row.days)
        << (row.expiry ? gateway::formatIsoUtc(*row.expiry) : "none");
  }
}

TEST(HomeBlock, PlanBlockBannerOffersTheWaysOut) {
  struct Row {
    std::optional<HomeBlock> block;
    bool card;
    bool tv;
    std::optional<PlanBlockBanner> banner;
  };
  using B = PlanBlockBanner;
  using T = BannerTone;
  // Of the four flags after the tone, the first two depend on the card: without one both are off,
  // and for a used-up quota a TV turns them off too. An expired plan never sets the first, even
  // with a card.
  const std::vector<Row> rows = {
      {std::nullopt, true, false, std::nullopt},
      {HomeBlock::planExpired, true, false,
       B{HomeBlock::planExpired, T::danger, false, true, false, true}},
      {HomeBlock::planExpired, false, false,
       B{HomeBlock::planExpired, T::danger, false, false, false, true}},
      {HomeBlock::quotaExhausted, true, false,
       B{HomeBlock::quotaExhausted, T::warning, true, true, false, true}},
      {HomeBlock::quotaExhausted, true, true,
       B{HomeBlock::quotaExhausted, T::warning, false, false, false, true}},
      {HomeBlock::quotaExhausted, false, false,
       B{HomeBlock::quotaExhausted, T::warning, false, false, false, true}},
      // An old client: update and refresh only, no shop, no polling.
      {HomeBlock::clientTooOld, true, false,
       B{HomeBlock::clientTooOld, T::danger, false, false, true, false}},
  };
  for (const auto& row : rows) {
    // The -1 in the failure message stands for a row without a block.
    EXPECT_EQ(planBlockBannerOf(row.block, row.card, row.tv), row.banner)
        << (row.block ? static_cast<int>(*row.block) : -1) << " card " << row.card;
  }
}

// Fills the account-wide traffic only. The device's own `traffic` keeps its defaults, and a test
// that needs it sets it afterwards. `exhausted` is a mark of its own and does not follow from
// `remaining`.
gateway::AccountCard card(std::optional<UtcTime> expires, int64_t total = 0, int64_t remaining = 0,
                          bool exhausted = false) {
  gateway::AccountCard c;
  c.planName = "Pro";
  c.expiresAt = expires;
  c.accountTraffic.totalBytes = total;
  c.accountTraffic.remainingBytes = remaining;
  c.accountTraffic.usedBytes = total - remaining;
  c.accountTraffic.exhausted = exhausted;
  return c;
}

TEST(HomeBlock, ExpirySoonBannerNeedsACardAndNoBlock) {
  EXPECT_EQ(expirySoonBannerOf(std::nullopt, card(kNow + 20h), kNow), 1);
  EXPECT_EQ(expirySoonBannerOf(std::nullopt, card(kNow + 7 * 24h), kNow), 7);
  EXPECT_EQ(expirySoonBannerOf(std::nullopt, card(kNow + 8 * 24h), kNow), std::nullopt);
  // Zero days is still a banner, so callers have to test for a value and not for a non-zero
  // number.
  EXPECT_EQ(expirySoonBannerOf(std::nullopt, card(kNow + 30s), kNow), 0);
  auto expired = card(kNow + 20h);
  // The mark outweighs the date: 20 hours are left, yet a card marked expired gets no "soon"
  // banner.
  expired.expired = true;
  EXPECT_EQ(expirySoonBannerOf(std::nullopt, expired, kNow), std::nullopt);
  EXPECT_EQ(expirySoonBannerOf(HomeBlock::quotaExhausted, card(kNow + 20h), kNow), std::nullopt);
  EXPECT_EQ(expirySoonBannerOf(std::nullopt, std::nullopt, kNow), std::nullopt);
}

TEST(HomeBlock, TrafficLowBannerBelowTenPercent) {
  struct Row {
    const char* name;
    std::optional<HomeBlock> block;
    std::optional<gateway::AccountCard> card;
    bool tv;
    std::optional<int> percent;
  };
  // 99 of 1000 would give 9 percent, so only the expired mark can explain the missing banner in
  // its row.
  auto expired = card(std::nullopt, 1000, 99);
  expired.expired = true;
  // The percentage is rounded down and must be below 10: 99 of 1000 is 9.9 and shows 9, while 100
  // of 1000 is exactly 10 and shows nothing. Nothing left shows 0 unless the traffic is marked
  // exhausted, and a negative remainder is raised to 0. The blocked and TV rows have 9 of 1000
  // left, which would show if those conditions did not prevent it.
  const std::vector<Row> rows = {
      {"99 of 1000", std::nullopt, card(std::nullopt, 1000, 99), false, 9},
      {"100 of 1000", std::nullopt, card(std::nullopt, 1000, 100), false, std::nullopt},
      {"none left", std::nullopt, card(std::nullopt, 1000, 0), false, 0},
      {"exhausted", std::nullopt, card(std::nullopt, 1000, 0, true), false, std::nullopt},
      {"no account traffic", std::nullopt, card(std::nullopt, 0, 0), false, std::nullopt},
      {"blocked", HomeBlock::planExpired, card(std::nullopt, 1000, 9), false, std::nullopt},
      {"tv", std::nullopt, card(std::nullopt, 1000, 9), true, std::nullopt},
      {"no card", std::nullopt, std::nullopt, false, std::nullopt},
      {"card expired", std::nullopt, expired, false, std::nullopt},
      {"bad answer below zero", std::nullopt, card(std::nullopt, 1000, -5), false, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(trafficLowBannerOf(row.block, row.card, row.tv), row.percent) << row.name;
  }
}

TEST(AccountFigures, CardFirstThenSessionThenUsage) {
  const auto sessionAccount = account(kNow + 48h);
  // Without a card: the session's plan and expiry, the usage's data left, no footer.
  auto f = accountFiguresOf(std::nullopt, sessionAccount, usage(20, 30, 100), false);
  EXPECT_EQ(f.plan, "Basic");
  // 100 - 20 - 30 = 50.
  EXPECT_EQ(f.dataLeft, 50);
  EXPECT_EQ(f.expires, kNow + 48h);
  EXPECT_FALSE(f.footer());

  // Without an account expiry the usage's expire is used; over-used usage shows 0 left.
  f = accountFiguresOf(std::nullopt, account(std::nullopt), usage(100, 20, 100, 1'900'000'000),
                       false);
  // 100 - 100 - 20 would be -20, which is held at 0.
  EXPECT_EQ(f.dataLeft, 0);
  EXPECT_EQ(f.expires, gateway::fromUnixSeconds(1'900'000'000));
  f = accountFiguresOf(std::nullopt, std::nullopt, usage(0, 0, 0, 0), false);
  EXPECT_EQ(f.plan, "");
  // With no allowance there is no figure at all, which differs from the 0 shown when an allowance
  // is used up.
  EXPECT_EQ(f.dataLeft, std::nullopt);
  EXPECT_EQ(f.expires, std::nullopt);

  // A card: its plan, its device traffic, its expiry; renew and the bar in the footer.
  auto c = card(kNow + 5 * 24h);
  c.traffic.totalBytes = 1000;
  c.traffic.remainingBytes = 250;
  f = accountFiguresOf(c, sessionAccount, usage(20, 30, 100), false);
  EXPECT_EQ(f.plan, "Pro");
  // The card's device traffic wins over the 50 that the usage passed alongside would give.
  EXPECT_EQ(f.dataLeft, 250);
  EXPECT_EQ(f.expires, kNow + 5 * 24h);
  EXPECT_TRUE(f.usageBar);
  EXPECT_TRUE(f.renew);
  EXPECT_EQ(f.resetAt, std::nullopt);

  // A card without device traffic falls back to the usage and shows no bar; an empty plan name
  // falls back to the session's.
  c.traffic = {};
  c.planName.clear();
  f = accountFiguresOf(c, sessionAccount, usage(20, 30, 100), true);
  EXPECT_EQ(f.plan, "Basic");
  EXPECT_EQ(f.dataLeft, 50);
  EXPECT_FALSE(f.usageBar);
  EXPECT_FALSE(f.renew);
  // With no bar, no renew and no reset time, the footer has nothing to hold and disappears,
  // although there is a card.
  EXPECT_FALSE(f.footer());

  // The reset line needs a known period and a time.
  c.nextResetAt = kNow + 10 * 24h;
  // The time alone gives no reset line; the same card shows it once the period is set.
  EXPECT_EQ(accountFiguresOf(c, std::nullopt, std::nullopt, false).resetAt, std::nullopt);
  c.resetPeriod = gateway::ResetPeriod::monthly;
  EXPECT_EQ(accountFiguresOf(c, std::nullopt, std::nullopt, false).resetAt, kNow + 10 * 24h);
}

}  // namespace
}  // namespace tw::home
