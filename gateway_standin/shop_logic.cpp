/*
 * Prices shop requests and carries an order from quote to its effect on the account. quoteFor
 * works out a price without changing anything, placeOrder stores that quote as a pending order and
 * notes its owner in orderAccount, and completeOrder later applies the stored fields without
 * pricing again. An account can have one open order at a time, open meaning "pending" or
 * "processing". The tables at the top feed both the price list and the quotes, so the two agree.
 * Amounts are whole cents and times are seconds.
 */
#include "shop_logic.h"

#include "api_error.h"
#include "gateway_time.h"
#include "records.h"

#include <algorithm>
#include <array>

namespace tw::gateway_standin {
namespace {

// The factor multiplies the monthly price, so "yearly" costs ten months' money for 365 days.
struct Period {
  const char* name;
  int days;
  double factor;
};
// "monthly" must stay first: upgrades and added seats take kPeriods[0] as the rate for 30 days.
constexpr std::array<Period, 5> kPeriods = {{{"monthly", 30, 1.0},
                                             {"quarterly", 90, 2.8},
                                             {"half_yearly", 180, 5.4},
                                             {"yearly", 365, 10.0},
                                             {"two_yearly", 730, 18.0}}};
struct Pack {
  int gb;
  int64_t cents;
};
// A traffic request must name one of these gb values exactly; sizes in between are refused, not
// rounded.
constexpr std::array<Pack, 4> kPacks = {{{100, 900}, {512, 3900}, {1024, 6900}, {2048, 12900}}};

struct Method {
  const char* id;
  const char* name;
  const char* icon;
};
// Each answers the checkout its own way: balance pays at once, card opens a page, alipay shows a
// code to scan.
constexpr std::array<Method, 3> kMethods = {
    {{"balance", "Balance", "wallet"}, {"card", "Card", "card"}, {"alipay", "Alipay", "alipay"}}};
// Serves both as the seat list for prices and as the check on requested seats. A kind added here
// costs the same as "any" until seatFactor gets a case for it.
constexpr std::array<const char*, 3> kSeatKinds = {"any", "phone", "big"};

// Cents for one "any" seat for a month. Any name but "premium" gets the normal price, so an
// unknown plan has to be rejected before this, as the buy branch does.
int64_t basePrice(const std::string& plan) { return plan == "premium" ? 899 : 499; }
double seatFactor(const std::string& seat) {
  return seat == "phone" ? 0.6 : seat == "big" ? 1.4 : 1.0;
}
int trafficOf(const std::string& plan) { return plan == "premium" ? 500 : 200; }

// The pointer leads into the constant table and so stays valid. An unknown name gives null, which
// the buy branch turns into "bad_plan".
const Period* periodOf(const std::string& name) {
  for (const auto& p : kPeriods)
    if (name == p.name) return &p;
  return nullptr;
}

int64_t priceOf(const GatewayState& state, const std::string& plan, const std::string& seat,
                const Period& period) {
  if (state.shopFree) return 0;
  // Adding 0.5 before the cut rounds to the nearest cent: a normal phone seat for a quarter is 499
  // * 0.6 * 2.8 = 838.32, so 838. Rounding happens per seat, before the seat count is applied, so
  // a quote is an exact multiple of the listed price.
  return static_cast<int64_t>(
      static_cast<double>(basePrice(plan)) * seatFactor(seat) * period.factor + 0.5);
}

// pct is the share still to be paid, so 90 means ten percent off. The client's list and
// discountPct both read this one table.
nlohmann::json discounts() {
  return {{"normal", {{{"min_seats", 3}, {"pct", 90}}, {{"min_seats", 5}, {"pct", 80}}}},
          {"premium", {{{"min_seats", 3}, {"pct", 92}}}}};
}

// Seats of all kinds count together and the lowest matching pct wins, so the order of tiers does
// not matter: five normal seats match both tiers and pay 80. The plan must be a key of the table,
// because operator[] on the const copy may not be given a missing one.
int discountPct(const std::string& plan, int seats) {
  int pct = 100;
  const nlohmann::json tiers = discounts();
  for (const auto& d : tiers[plan])
    if (d["min_seats"].get<int>() <= seats) pct = std::min(pct, d["pct"].get<int>());
  return pct;
}

// Callers pass null when the field is absent, which fails the object test, so missing seats get
// the same "bad_seats" answer as malformed ones.
std::map<std::string, int> seatsOf(const nlohmann::json& seats) {
  std::map<std::string, int> out;
  if (!seats.is_object())
    throw ApiError(400, "INVALID_REQUEST", "seats must be an object", "bad_seats");
  for (const auto& [k, v] : seats.items()) {
    // The integer test stands before get<int>() because get on a string would throw the JSON
    // library's own error instead of an ApiError.
    if (std::find(kSeatKinds.begin(), kSeatKinds.end(), k) == kSeatKinds.end() ||
        !v.is_number_integer() || v.get<int>() <= 0)
      throw ApiError(400, "INVALID_REQUEST", "bad seat entry " + k, "bad_seats");
    out[k] = v.get<int>();
  }
  if (out.empty()) throw ApiError(400, "INVALID_REQUEST", "no seats", "bad_seats");
  return out;
}

bool running(const GatewayState& state, const Account& a) { return !planExpired(state, a); }

// Always throws, and callers count on it: the code after a refuse call runs only when its
// condition did not hold. The reason comes first here, while ApiError takes the message first.
void refuse(const std::string& reason, const std::string& message) {
  throw ApiError(409, "ORDER_REFUSED", message, reason);
}

}  // namespace

nlohmann::json shopJson(GatewayState& state, const Account& a) {
  // One row for each plan, seat kind and period: 2 * 3 * 5 = 30 rows, all priced by the function
  // that quotes use.
  nlohmann::json prices = nlohmann::json::array();
  for (const char* plan : {"normal", "premium"})
    for (const char* seat : kSeatKinds)
      for (const auto& p : kPeriods)
        prices.push_back({{"plan", plan},
                          {"seat", seat},
                          {"period", p.name},
                          {"amount_cents", priceOf(state, plan, seat, p)},
                          {"days", p.days},
                          {"traffic_gb", trafficOf(plan)}});
  std::string pending;
  for (const auto& [no, acc] : state.orderAccount) {
    // operator[] would insert an empty order for an unknown number, so this relies on placeOrder
    // filling both maps together. It also keeps the state parameter from being const.
    const auto& o = state.orders[no];
    if (acc == a.id && (o["status"] == "pending" || o["status"] == "processing")) pending = no;
  }
  nlohmann::json account = {{"plan", a.plan},
                            {"expires_at", isoUtc(a.expiresAt)},
                            {"running", running(state, a)},
                            {"seats", a.seats},
                            {"period", a.period},
                            {"invited_first", a.invitedFirst},
                            {"balance_cents", a.balanceCents}};
  account["pending_order"] = pending.empty() ? nlohmann::json(nullptr) : nlohmann::json(pending);
  nlohmann::json methods = nlohmann::json::array();
  // The card fee shown here, 30 cents and 3 percent, is written again in the checkout handler's
  // handling_cents; change both together.
  for (const Method& m : kMethods)
    if (methodOffered(state, m.id))
      methods.push_back({{"id", m.id},
                         {"name", m.name},
                         {"icon", m.icon},
                         {"fee_fixed_cents", std::string(m.id) == "card" ? 30 : 0},
                         {"fee_percent", std::string(m.id) == "card" ? 3 : 0}});
  nlohmann::json packs = nlohmann::json::array();
  for (const Pack& p : kPacks)
    packs.push_back({{"gb", p.gb}, {"amount_cents", state.shopFree ? 0 : p.cents}});
  // The invitee figures are written again in quoteFor: 80 percent matches the 20 percent taken off
  // a normal plan, and 7 matches its bonus_days.
  return {{"shop",
           {{"currency", "CNY"},
            {"prices", prices},
            {"discounts", discounts()},
            {"invitee", {{"normal_pct", 80}, {"premium_bonus_days", 7}}},
            {"account", account},
            {"payment_methods", methods},
            {"packs", packs}}}};
}

nlohmann::json quoteFor(GatewayState& state, const Account& a, const nlohmann::json& req) {
  const std::string kind = req.value("kind", "");
  // Whole days only: 10 days and 23 hours count as 10, and less than a day as 0. An expired plan
  // would give a negative number, so it is held at 0.
  const int64_t daysLeft = std::max<int64_t>(0, (a.expiresAt - state.now()) / 86400);
  // Each branch below overwrites only what its kind changes. The defaults ensure that an order of
  // any kind has the fields that later code reads.
  nlohmann::json q = {{"kind", kind},
                      {"type", kind},
                      {"plan", a.plan},
                      {"period", a.period},
                      {"seats", nlohmann::json::object()},
                      {"days", 0},
                      {"traffic_gb", 0},
                      {"add_traffic_gb", 0},
                      {"bonus_days", 0}};
  int64_t subtotal = 0, discount = 0, inviteeOff = 0;
  int pct = 100;
  if (kind == "buy") {
    const std::string plan = req.value("plan", "");
    const Period* period = periodOf(req.value("period", ""));
    if ((plan != "normal" && plan != "premium") || !period)
      throw ApiError(400, "INVALID_REQUEST", "unknown plan or period", "bad_plan");
    // A running plan can be bought again to extend it, but not swapped for another; after it
    // expires either plan may be bought.
    if (running(state, a) && plan != a.plan) {
      if (a.plan == "normal") refuse("use_upgrade", "upgrade the running standard plan instead");
      refuse("plan_running", "another plan is still running");
    }
    const auto seats = seatsOf(req.value("seats", nlohmann::json()));
    int count = 0;
    for (const auto& [seat, n] : seats) {
      subtotal += priceOf(state, plan, seat, *period) * n;
      count += n;
    }
    pct = discountPct(plan, count);
    // Three normal "any" seats for a month: 499 * 3 = 1497, pct 90, discount 149 after the
    // fraction is dropped.
    discount = subtotal * (100 - pct) / 100;
    // Taken from what the seat discount leaves, not from the subtotal. In the example above, 1497
    // - 149 = 1348 gives 269 off and a total of 1079.
    if (a.invitedFirst && plan == "normal") inviteeOff = (subtotal - discount) * 20 / 100;
    q["plan"] = plan;
    q["period"] = period->name;
    q["seats"] = seats;
    q["days"] = period->days;
    q["traffic_gb"] = trafficOf(plan);
    q["bonus_days"] = a.invitedFirst && plan == "premium" ? 7 : 0;
  } else if (kind == "upgrade") {
    if (!running(state, a)) refuse("not_running", "the plan has expired");
    if (a.plan != "normal") refuse("plan_running", "only a standard plan can be upgraded");
    const auto seats = seatsOf(req.value("seats", nlohmann::json()));
    // Charges the monthly gap between the plans for the days left. One "any" seat with 15 days
    // left costs (899 - 499) * 15 / 30 = 200. Dividing last loses less than a cent per seat kind.
    for (const auto& [seat, n] : seats)
      subtotal += (priceOf(state, "premium", seat, kPeriods[0]) -
                   priceOf(state, "normal", seat, kPeriods[0])) *
                  n * daysLeft / 30;
    q["plan"] = "premium";
    q["seats"] = seats;
    q["days"] = daysLeft;
  } else if (kind == "add_seats") {
    if (!running(state, a)) refuse("not_running", "the plan has expired");
    if (a.period.empty()) refuse("no_period", "the account has no billing period");
    const auto seats = seatsOf(req.value("add", nlohmann::json()));
    // Added seats pay the monthly rate for the days left, whatever the billing period, and get no
    // seat discount. Two normal "any" seats with 10 days left: 499 * 2 * 10 / 30 = 332.
    for (const auto& [seat, n] : seats)
      subtotal += priceOf(state, a.plan, seat, kPeriods[0]) * n * daysLeft / 30;
    q["seats"] = seats;
    q["days"] = daysLeft;
  } else if (kind == "traffic") {
    if (!running(state, a)) refuse("not_running", "the plan has expired");
    // A missing gb becomes 0, which matches no pack and ends as "bad_pack".
    const int gb = req.value("gb", 0);
    const auto pack =
        std::find_if(kPacks.begin(), kPacks.end(), [gb](const Pack& p) { return p.gb == gb; });
    if (pack == kPacks.end())
      throw ApiError(400, "INVALID_REQUEST", "no such traffic pack", "bad_pack");
    subtotal = state.shopFree ? 0 : pack->cents;
    q["add_traffic_gb"] = gb;
  } else {
    throw ApiError(400, "INVALID_REQUEST", "unknown request kind", "bad_kind");
  }
  // Only the buy branch sets the two deductions; for the other kinds the total equals the
  // subtotal.
  const int64_t total = subtotal - discount - inviteeOff;
  q["price_cents"] = total;
  q["total_cents"] = total;
  q["detail"] = {{"subtotal", subtotal},      {"discount", discount}, {"discount_pct", pct},
                 {"invitee_off", inviteeOff}, {"credit", 0},          {"days_left", daysLeft}};
  return q;
}

std::string placeOrder(GatewayState& state, Account& a, const nlohmann::json& request) {
  // Checked before pricing, so an account with an open order gets this answer even for an invalid
  // request. The error carries the open order's number so that the client can finish or cancel it.
  for (const auto& [no, acc] : state.orderAccount) {
    const auto& status = state.orders[no]["status"];
    if (acc == a.id && (status == "pending" || status == "processing"))
      throw ApiError(409, "ORDER_REFUSED", "finish or cancel the open order first", "pending_order",
                     {{"trade_no", no}});
  }
  // The price is worked out anew from the request; an amount sent by the client plays no part.
  nlohmann::json order = quoteFor(state, a, request);
  // The sequence number tells apart orders placed in the same second. With the clock at 1700000000
  // and the counter going from 11 to 12, the result is "T170000000012".
  const std::string tradeNo = "T" + std::to_string(state.now()) + std::to_string(++state.sequence);
  order["trade_no"] = tradeNo;
  order["status"] = "pending";
  order["balance_cents"] = 0;
  order["handling_cents"] = 0;
  order["currency"] = "CNY";
  order["plan_id"] = order["plan"];
  order["plan_name"] = order["plan"] == "premium" ? "Premium" : "Standard";
  order["amount_cents"] = order["total_cents"];
  order["created_at"] = isoUtc(state.now());
  // Null until completeOrder sets the time of payment; pay_url stays null until a checkout creates
  // one.
  order["paid_at"] = nullptr;
  order["pay_url"] = nullptr;
  state.orders[tradeNo] = order;
  // Both maps need the entry: the order is found through one and its owner through the other.
  state.orderAccount[tradeNo] = a.id;
  return tradeNo;
}

bool methodOffered(const GatewayState& state, const std::string& id) {
  return std::find(state.paymentMethods.begin(), state.paymentMethods.end(), id) !=
         state.paymentMethods.end();
}

void completeOrder(GatewayState& state, const std::string& tradeNo) {
  auto it = state.orders.find(tradeNo);
  if (it == state.orders.end()) throw ApiError(404, "NOT_FOUND", "no such order");
  nlohmann::json& o = it->second;
  // Makes the effects below happen once per order, because a second call finds "completed" and is
  // refused.
  if (o["status"] != "pending" && o["status"] != "processing")
    throw ApiError(409, "ORDER_REFUSED", "the order is not open", "not_pending");
  o["status"] = "completed";
  o["paid_at"] = isoUtc(state.now());
  Account& a = state.accounts.at(state.orderAccount.at(tradeNo));
  const std::string kind = o["kind"].get<std::string>();
  if (kind == "buy") {
    a.plan = o["plan"].get<std::string>();
    a.planName = a.plan == "premium" ? "Premium" : "Standard";
    // Renewing early loses no days: with 10 days left, a 30-day purchase ends 40 days from now. An
    // expired plan counts from now, not from its old end.
    a.expiresAt = std::max(a.expiresAt, state.now()) + o["days"].get<int64_t>() * 86400;
    // A purchase replaces the seats, while add_seats below adds to them.
    a.seats = o["seats"].get<std::map<std::string, int>>();
    a.period = o["period"].get<std::string>();
  } else if (kind == "upgrade") {
    // The end date and billing period stay as they were, which is why quoteFor charges only for
    // the days left.
    a.plan = "premium";
    a.planName = "Premium";
  } else if (kind == "add_seats") {
    // A kind the account lacks starts at 0: {any: 2} plus {any: 1, phone: 1} becomes {any: 3,
    // phone: 1}.
    for (const auto& [k, v] : o["seats"].items()) a.seats[k] += v.get<int>();
  } else if (kind == "traffic") {
    // Shifting by 30 turns gigabytes of 2^30 into bytes, so 100 becomes 107374182400. Reading the
    // number as int64_t first keeps the shift from overflowing an int.
    a.totalBytes += o["add_traffic_gb"].get<int64_t>() << 30;
    a.quotaExhausted = false;
  }
}

}  // namespace tw::gateway_standin
