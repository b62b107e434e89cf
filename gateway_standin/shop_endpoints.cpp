// The shop: price list, quotes, orders with checkout and cancel, and the order history.
#include "api_error.h"
#include "crypto.h"
#include "endpoint_helpers.h"
#include "gateway_time.h"
#include "route_table.h"
#include "shop_logic.h"

namespace tw::gateway_standin {
namespace {

// Every handler here reads ctx.device without a null check, so a route may reach them only once a
// device has been set. An unknown account id makes at() throw instead of adding an account.
Account& shopAccount(RequestContext& ctx) { return ctx.state.accounts.at(ctx.device->accountId); }

// An unknown trade number and another account's order give the same 404, so a caller cannot learn
// that a number exists. The reference points into the state, which lets checkout and cancel edit
// the stored order in place.
nlohmann::json& ownOrder(RequestContext& ctx, const std::string& tradeNo) {
  auto it = ctx.state.orders.find(tradeNo);
  // The find result is tested first because operator[] on orderAccount would insert an entry for
  // an unknown trade number.
  if (it == ctx.state.orders.end() || ctx.state.orderAccount[tradeNo] != ctx.device->accountId)
    throw ApiError(404, "NOT_FOUND", "no such order");
  return it->second;
}

RouteResult shop(RequestContext& ctx) {
  return {200, shopJson(ctx.state, shopAccount(ctx)), {}, {}};
}

RouteResult quote(RequestContext& ctx) {
  return {200, {{"quote", quoteFor(ctx.state, shopAccount(ctx), ctx.body)}}, {}, {}};
}

RouteResult createOrder(RequestContext& ctx) {
  // By the time placeOrder returns, the order is stored, so the reply shows the stored record with
  // its trade number and status.
  const std::string tradeNo = placeOrder(ctx.state, shopAccount(ctx), ctx.body);
  return {200, {{"order", ctx.state.orders[tradeNo]}}, {}, {}};
}

RouteResult fetchOrder(RequestContext& ctx) {
  return {200, {{"order", ownOrder(ctx, ctx.params.at(0))}}, {}, {}};
}

// The status is read when this is called, so checkout calls it after completeOrder and the reply
// then says "completed".
RouteResult payment(const std::string& type, const nlohmann::json& data,
                    const nlohmann::json& order) {
  return {
      200, {{"payment", {{"type", type}, {"data", data}, {"status", order["status"]}}}}, {}, {}};
}

// A card or Alipay payment leaves the order pending until the control marks it paid, as the real
// payment provider confirms it later.
RouteResult checkout(RequestContext& ctx) {
  nlohmann::json& o = ownOrder(ctx, ctx.params.at(0));
  const std::string method = ctx.body.value("method", "");
  // Only "pending" passes here, while cancel also accepts "processing".
  if (o["status"] != "pending")
    throw ApiError(409, "ORDER_REFUSED", "the order is not open", "not_pending");
  const int64_t total = o["total_cents"].get<int64_t>();
  const std::string tradeNo = o["trade_no"].get<std::string>();
  // A zero total completes before the payment method is looked at, so a free order goes through
  // even when no method is offered or the body names none.
  if (total == 0) {
    completeOrder(ctx.state, tradeNo);
    return payment("paid", nullptr, o);
  }
  if (ctx.state.paymentMethods.empty())
    throw ApiError(422, "NOT_SUPPORTED", "no online payment; pay in a store", "in_store");
  if (!methodOffered(ctx.state, method))
    throw ApiError(409, "ORDER_REFUSED", "no such payment method", "payment_method");
  Account& a = shopAccount(ctx);
  if (method == "balance") {
    if (a.balanceCents < total)
      throw ApiError(409, "ORDER_REFUSED", "balance too low", "insufficient_balance");
    // The pending check above keeps this deduction from running twice for one order, because
    // completeOrder moves the status on. The amount taken is kept in the order's balance_cents.
    a.balanceCents -= total;
    o["balance_cents"] = total;
    completeOrder(ctx.state, tradeNo);
    return payment("paid", nullptr, o);
  }
  if (method == "alipay") {
    const std::string code = "https://qr.alipay.test/pay/" + tradeNo;
    o["pay_url"] = code;
    return payment("qrcode", code, o);
  }
  // Any offered method other than balance and alipay ends up here. The raised sequence number
  // gives each checkout of the same order a different URL; placeOrder draws on the same counter.
  const std::string url = "https://pay.tarnwick.test/checkout/" + tradeNo + "?session=s" +
                          std::to_string(++ctx.state.sequence) + "#card";
  // A fixed 30 cents plus 3 percent, with the fraction dropped: a total of 499 gives 30 + 14 = 44.
  // total_cents itself stays unchanged.
  o["handling_cents"] = 30 + total * 3 / 100;
  o["pay_url"] = url;
  return payment("url", url, o);
}

RouteResult cancel(RequestContext& ctx) {
  nlohmann::json& o = ownOrder(ctx, ctx.params.at(0));
  // Balance payments complete at once and completed orders are refused here, so there is no
  // balance to give back.
  if (o["status"] != "pending" && o["status"] != "processing")
    throw ApiError(409, "ORDER_REFUSED", "the order is not open", "not_pending");
  // The record stays in the history, and the account may order again, since placeOrder looks only
  // for pending and processing orders.
  o["status"] = "cancelled";
  return {200, {{"order", o}}, {}, {}};
}

RouteResult orders(RequestContext& ctx) {
  nlohmann::json items = nlohmann::json::array();
  // Walks the trade numbers from the highest down; placeOrder puts the time at their front, so
  // later orders come first.
  for (auto it = ctx.state.orders.rbegin(); it != ctx.state.orders.rend(); ++it) {
    if (ctx.state.orderAccount[it->first] != ctx.device->accountId) continue;
    // Through this const reference operator[] needs the key to exist. quoteFor and placeOrder set
    // every field read below, with null for paid_at and pay_url until they are known.
    const auto& o = it->second;
    items.push_back({{"trade_no", o["trade_no"]},
                     {"plan_id", o["plan_id"]},
                     {"plan_name", o["plan_name"]},
                     {"type", o["kind"]},
                     {"period", o["period"]},
                     {"amount_cents", o["amount_cents"]},
                     {"currency", o["currency"]},
                     {"status", o["status"]},
                     {"created_at", o["created_at"]},
                     {"paid_at", o["paid_at"]},
                     {"pay_url", o["pay_url"]}});
  }
  return {200, pageOf(ctx, items), {}, {}};
}

}  // namespace

// The bool is true for the three routes that change an order or account; quote is a POST but
// stores nothing. Handlers read the "<>" part of a path as params.at(0).
void addShopRoutes(RouteTable& t) {
  t.add({"GET", "/v1/shop", Auth::Authorized, KeySource::HeaderDevice, false, shop});
  t.add({"POST", "/v1/shop/quote", Auth::Authorized, KeySource::HeaderDevice, false, quote});
  t.add({"POST", "/v1/shop/orders", Auth::Authorized, KeySource::HeaderDevice, true, createOrder});
  t.add(
      {"GET", "/v1/shop/orders/<>", Auth::Authorized, KeySource::HeaderDevice, false, fetchOrder});
  t.add({"POST", "/v1/shop/orders/<>/checkout", Auth::Authorized, KeySource::HeaderDevice, true,
         checkout});
  t.add({"POST", "/v1/shop/orders/<>/cancel", Auth::Authorized, KeySource::HeaderDevice, true,
         cancel});
  t.add({"GET", "/v1/orders", Auth::Authorized, KeySource::HeaderDevice, false, orders});
}

}  // namespace tw::gateway_standin
