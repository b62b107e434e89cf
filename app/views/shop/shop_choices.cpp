/*
 * Holds the rules that move the shop form's choices, as functions without state: each takes the
 * current choices and returns new ones. initialChoices() fills the form from the account and the
 * mode, then withPlan() and withSeats() apply one change at a time. shopRequest() turns the result
 * into what is sent for a quote or an order, so both are made of the same choices.
 */
#include "views/shop/shop_choices.h"

#include <algorithm>

#include "l10n/app_localizations.h"

namespace tw::shop {

using gateway::SeatKind;
using gateway::ShopPlan;

std::vector<SeatKind> planKinds(ShopPlan plan) {
  if (plan == ShopPlan::normal) return {SeatKind::any};
  return {SeatKind::phone, SeatKind::big};
}

ShopSeats oneSeat(ShopPlan plan) {
  return {{plan == ShopPlan::normal ? SeatKind::any : SeatKind::phone, 1}};
}

// An upgrade leads to premium, so its rows do not depend on the plan passed in.
std::vector<SeatKind> pickerKinds(ShopMode mode, ShopPlan plan) {
  return planKinds(mode == ShopMode::upgrade ? ShopPlan::premium : plan);
}

std::optional<std::string> fallbackPeriod(const std::vector<std::string>& offered) {
  if (std::find(offered.begin(), offered.end(), "yearly") != offered.end()) return "yearly";
  if (offered.empty()) return std::nullopt;
  return offered.front();
}

namespace {
bool periodOffered(const std::vector<std::string>& offered, const std::string& period) {
  return std::find(offered.begin(), offered.end(), period) != offered.end();
}
}  // namespace

ShopChoices initialChoices(const gateway::ShopInfo& shop, ShopMode mode) {
  const gateway::ShopAccount& account = shop.account;
  ShopChoices c;
  switch (mode) {
    case ShopMode::upgrade: {
      c.plan = ShopPlan::premium;
      c.period = account.period.value_or("monthly");
      std::int64_t total = 0;
      for (const auto& [kind, n] : account.seats) total += n;
      // The devices of all kinds become phones, at least one: an account with 3 of any kind starts
      // with 3 phones, one without devices with 1.
      c.seats = {{SeatKind::phone, std::max<std::int64_t>(1, total)}};
      return c;
    }
    case ShopMode::addSeats:
      c.plan = account.plan.value_or(ShopPlan::normal);
      c.period = account.period.value_or("monthly");
      c.seats = oneSeat(c.plan);
      return c;
    case ShopMode::buy:
      break;
  }
  // Only a running plan is carried over; otherwise the form starts on premium with one phone.
  const bool runningPlan = account.running && account.plan;
  c.plan = runningPlan ? *account.plan : ShopPlan::premium;
  const auto offered = shop.periods(c.plan);
  const bool samePlan = runningPlan && *account.plan == c.plan;
  // The account's period is kept only while the plan still sells it, then the fallback applies,
  // then "monthly" when nothing is sold.
  if (samePlan && account.period && periodOffered(offered, *account.period))
    c.period = *account.period;
  else
    c.period = fallbackPeriod(offered).value_or("monthly");
  c.seats = samePlan && !account.seats.empty() ? toShopSeats(account.seats) : oneSeat(c.plan);
  return c;
}

ShopChoices withPlan(const ShopChoices& choices, const gateway::ShopInfo& shop, ShopPlan plan) {
  if (plan == choices.plan) return choices;
  ShopChoices c = choices;
  c.plan = plan;
  const auto offered = shop.periods(plan);
  if (!periodOffered(offered, c.period)) c.period = fallbackPeriod(offered).value_or(c.period);
  c.seats = oneSeat(plan);
  return c;
}

ShopChoices withSeats(const ShopChoices& choices, SeatKind kind, std::int64_t count) {
  ShopChoices c = choices;
  // The clamp lets callers pass a plain sum: 0 - 1 stays 0 and 50 + 1 stays 50.
  const std::int64_t n = std::clamp<std::int64_t>(count, 0, kMaxSeatsPerKind);
  auto it =
      std::find_if(c.seats.begin(), c.seats.end(), [&](const auto& s) { return s.first == kind; });
  if (it == c.seats.end())
    c.seats.emplace_back(kind, n);
  else
    it->second = n;
  return c;
}

QString discountHint(const AppLocalizations& l10n, const gateway::ShopInfo& shop, ShopMode mode,
                     const ShopChoices& choices) {
  // Devices being added count together with those the account has, so the discount step is looked
  // up for the sum.
  std::int64_t n = seatTotal(choices.seats);
  if (mode == ShopMode::addSeats)
    for (const auto& [kind, count] : shop.account.seats) n += count;
  const std::int64_t pct = shop.discountPct(choices.plan, n);
  std::optional<std::int64_t> next;
  const auto it = shop.discounts.find(choices.plan);
  if (it != shop.discounts.end())
    for (const gateway::SeatDiscount& d : it->second)
      if (d.minSeats > n && d.pct < pct && (!next || d.minSeats < *next)) next = d.minSeats;
  if (!next) return pct == 100 ? QString() : l10n.shopDiscountApplied(discountLabel(l10n, pct));
  return l10n.shopDiscountNext(*next - n,
                               discountLabel(l10n, shop.discountPct(choices.plan, *next)));
}

gateway::ShopRequest shopRequest(ShopMode mode, const ShopChoices& choices) {
  const gateway::SeatCounts seats = toSeatCounts(choices.seats);
  switch (mode) {
    case ShopMode::upgrade:
      return gateway::UpgradeSeats{seats};
    case ShopMode::addSeats:
      return gateway::AddSeats{seats};
    case ShopMode::buy:
      break;
  }
  // Only a purchase sends plan and period; the other two modes send device counts alone.
  return gateway::BuySeats{choices.plan, choices.period, seats};
}

}  // namespace tw::shop
