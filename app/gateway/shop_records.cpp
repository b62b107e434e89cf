/*
 * Turns the gateway's shop JSON into records and shop requests back into JSON. The fromJson()
 * functions read through the lenient helpers, so a missing or mistyped field falls back to a
 * default instead of failing the record. Seat counts pass through readSeats() on the way in and
 * seatsJson() on the way out, and both drop counts that are not positive. ShopInfo then answers
 * period, price and discount questions from the lists it has parsed.
 */
#include "gateway/shop_records.h"

#include <algorithm>

namespace tw::gateway {

std::optional<ShopPlan> parseShopPlan(const Json& v) {
  // Comparing whole JSON values means a number or null simply doesn't match, with no type error.
  // Case matters: "Premium" gives none.
  if (v == Json("normal")) return ShopPlan::normal;
  if (v == Json("premium")) return ShopPlan::premium;
  return std::nullopt;
}

std::optional<SeatKind> parseSeatKind(const Json& v) {
  if (v == Json("any")) return SeatKind::any;
  if (v == Json("phone")) return SeatKind::phone;
  if (v == Json("big")) return SeatKind::big;
  return std::nullopt;
}

OrderStatus parseOrderStatus(const Json& v) {
  static const std::pair<const char*, OrderStatus> kTable[] = {
      {"pending", OrderStatus::pending},
      {"processing", OrderStatus::processing},
      {"cancelled", OrderStatus::cancelled},
      {"completed", OrderStatus::completed},
      {"discounted", OrderStatus::discounted}};
  for (const auto& [name, status] : kTable)
    if (v == Json(name)) return status;
  // Also the result for a missing status, since read::at() then supplies null.
  return OrderStatus::unknown;
}

std::string shopPlanName(ShopPlan p) { return p == ShopPlan::premium ? "premium" : "normal"; }

std::string seatKindName(SeatKind k) {
  switch (k) {
    case SeatKind::any:
      return "any";
    case SeatKind::phone:
      return "phone";
    case SeatKind::big:
      return "big";
  }
  return "any";
}

SeatCounts readSeats(const Json& o) {
  SeatCounts out;
  // Held in a named variable because items() only refers to the object it walks, which must
  // outlive the loop.
  const Json seats = read::map(o, "seats");
  for (const auto& [key, value] : seats.items()) {
    const auto kind = parseSeatKind(Json(key));
    const auto count = read::truncatedInt(value);
    // Unknown kinds and counts that are not positive numbers are skipped: {"phone": 2, "tablet":
    // 1, "big": 0} leaves only phone with 2.
    if (kind && count && *count > 0) out[*kind] = *count;
  }
  return out;
}

Json seatsJson(const SeatCounts& seats) {
  Json j = Json::object();
  for (const auto& [kind, count] : seats)
    if (count > 0) j[seatKindName(kind)] = count;
  return j;
}

// The order here is the order in which ShopInfo::periods() reports. A period absent from this list
// is never reported there, though price() can still find it.
const std::vector<std::string>& billingPeriods() {
  static const std::vector<std::string> kPeriods{"monthly", "quarterly", "half_yearly", "yearly",
                                                 "two_yearly"};
  return kPeriods;
}

SeatPrice SeatPrice::fromJson(const Json& o) {
  SeatPrice p;
  // An absent or unknown plan or seat becomes normal or any, so the price entry is kept rather
  // than dropped.
  p.plan = parseShopPlan(read::at(o, "plan")).value_or(ShopPlan::normal);
  p.seat = parseSeatKind(read::at(o, "seat")).value_or(SeatKind::any);
  p.period = read::string(o, "period");
  p.amountCents = read::integer(o, "amount_cents");
  p.days = read::integer(o, "days");
  p.trafficGb = read::integer(o, "traffic_gb");
  return p;
}

ShopAccount ShopAccount::fromJson(const Json& o) {
  ShopAccount a;
  // No fallback here, unlike in SeatPrice: an account without a recognized plan stays distinct
  // from one on the normal plan.
  a.plan = parseShopPlan(read::at(o, "plan"));
  a.expiresAt = read::time(o, "expires_at");
  a.running = read::boolean(o, "running");
  a.seats = readSeats(o);
  a.period = read::optionalString(o, "period");
  a.invitedFirst = read::boolean(o, "invited_first");
  a.balanceCents = read::integer(o, "balance_cents");
  a.pendingOrder = read::optionalString(o, "pending_order");
  return a;
}

ShopInfo ShopInfo::fromJson(const Json& answer) {
  // Takes the whole answer and unwraps "shop" itself. Without that object the result is a shop
  // with empty lists and zero values.
  const Json o = read::map(answer, "shop");
  ShopInfo s;
  for (const auto& p : read::maps(o, "prices")) s.prices.push_back(SeatPrice::fromJson(p));
  const Json discounts = read::map(o, "discounts");
  for (ShopPlan plan : {ShopPlan::normal, ShopPlan::premium}) {
    // Indexing creates the entry, so both plans are present even when one has no discounts.
    auto& list = s.discounts[plan];
    for (const auto& d : read::maps(discounts, shopPlanName(plan)))
      list.push_back(SeatDiscount{read::integer(d, "min_seats"), read::integer(d, "pct")});
  }
  const Json invitee = read::map(o, "invitee");
  s.inviteeNormalPct = read::integer(invitee, "normal_pct");
  s.inviteePremiumBonusDays = read::integer(invitee, "premium_bonus_days");
  s.account = ShopAccount::fromJson(read::map(o, "account"));
  for (const auto& m : read::maps(o, "payment_methods"))
    s.paymentMethods.push_back(
        PaymentMethod{read::string(m, "id"), read::string(m, "name"), read::string(m, "icon")});
  for (const auto& p : read::maps(o, "packs"))
    s.packs.push_back(TrafficPack{read::integer(p, "gb"), read::integer(p, "amount_cents")});
  return s;
}

// Each period appears at most once, however many seat kinds have a price for it.
std::vector<std::string> ShopInfo::periods(ShopPlan plan) const {
  std::vector<std::string> out;
  for (const auto& period : billingPeriods())
    if (std::any_of(prices.begin(), prices.end(),
                    [&](const SeatPrice& p) { return p.plan == plan && p.period == period; }))
      out.push_back(period);
  return out;
}

std::optional<SeatPrice> ShopInfo::price(ShopPlan plan, SeatKind seat,
                                         const std::string& period) const {
  // With duplicate entries the first in the gateway's order wins.
  for (const auto& p : prices)
    if (p.plan == plan && p.seat == seat && p.period == period) return p;
  return std::nullopt;
}

// The lowest pct among the rules the seat count reaches wins, and 100 means no discount, so the
// number is the share still to pay. With rules of 90 from 3 seats and 80 from 5, 2 seats give 100,
// 4 give 90 and 5 give 80, whatever the order of the rules.
std::int64_t ShopInfo::discountPct(ShopPlan plan, std::int64_t seats) const {
  std::optional<std::int64_t> best;
  if (const auto it = discounts.find(plan); it != discounts.end())
    for (const auto& d : it->second)
      if (d.minSeats <= seats && (!best || d.pct < *best)) best = d.pct;
  return best.value_or(100);
}

ShopQuote ShopQuote::fromJson(const Json& o) {
  ShopQuote q;
  q.kind = read::string(o, "kind");
  q.plan = parseShopPlan(read::at(o, "plan")).value_or(ShopPlan::normal);
  q.period = read::string(o, "period");
  q.seats = readSeats(o);
  q.totalCents = read::integer(o, "total_cents");
  // The fallback depends on the key being there, not on its value: total_cents of 500 alone gives
  // a price of 500, while an explicit price_cents of 0 stays 0.
  q.priceCents = o.contains("price_cents") ? read::integer(o, "price_cents") : q.totalCents;
  q.days = read::integer(o, "days");
  q.trafficGb = read::integer(o, "traffic_gb");
  q.addTrafficGb = read::integer(o, "add_traffic_gb");
  // Without "detail" the four amounts below read as 0.
  const Json detail = read::map(o, "detail");
  q.subtotal = read::integer(detail, "subtotal");
  q.discount = read::integer(detail, "discount");
  q.inviteeOff = read::integer(detail, "invitee_off");
  q.credit = read::integer(detail, "credit");
  return q;
}

ShopOrder ShopOrder::fromJson(const Json& answer) {
  const Json o = read::map(answer, "order");
  ShopOrder order;
  order.tradeNo = read::string(o, "trade_no");
  order.status = parseOrderStatus(read::at(o, "status"));
  order.totalCents = read::integer(o, "total_cents");
  order.balanceCents = read::integer(o, "balance_cents");
  order.handlingCents = read::integer(o, "handling_cents");
  // The quote's fields lie in the order object itself, not in a nested one; the presence of "kind"
  // decides whether they are read.
  if (o.contains("kind")) order.quote = ShopQuote::fromJson(o);
  return order;
}

ShopPayment ShopPayment::fromJson(const Json& answer) {
  const Json o = read::map(answer, "payment");
  // An empty "data" string becomes none, the same as a missing one.
  return ShopPayment{read::string(o, "type"), read::optionalString(o, "data"),
                     parseOrderStatus(read::at(o, "status"))};
}

Json shopRequestJson(const ShopRequest& request) {
  // The last branch takes whatever type the earlier ones don't name, so a new kind of request
  // needs its own branch before it.
  return std::visit(
      [](const auto& r) -> Json {
        using T = std::decay_t<decltype(r)>;
        Json j = Json::object();
        if constexpr (std::is_same_v<T, BuySeats>) {
          j["kind"] = "buy";
          j["plan"] = shopPlanName(r.plan);
          j["period"] = r.period;
          j["seats"] = seatsJson(r.seats);
        } else if constexpr (std::is_same_v<T, UpgradeSeats>) {
          j["kind"] = "upgrade";
          // An upgrade sends seats alone, with no plan or period.
          j["seats"] = seatsJson(r.seats);
        } else if constexpr (std::is_same_v<T, AddSeats>) {
          j["kind"] = "add_seats";
          // The key is "add" here, not "seats": two more phone seats give {"kind": "add_seats",
          // "add": {"phone": 2}}.
          j["add"] = seatsJson(r.seats);
        } else {
          j["kind"] = "traffic";
          j["gb"] = r.gb;
        }
        return j;
      },
      request);
}

}  // namespace tw::gateway
