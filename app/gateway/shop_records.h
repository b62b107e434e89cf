// Records of the shop: prices, the user's shop account, quotes, orders, payments and request
// bodies.
#pragma once

#include "gateway/json_read.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw::gateway {

enum class ShopPlan { normal, premium };
enum class SeatKind { any, phone, big };
enum class OrderStatus { pending, processing, cancelled, completed, discounted, unknown };

std::optional<ShopPlan> parseShopPlan(const Json& value);
std::optional<SeatKind> parseSeatKind(const Json& value);
OrderStatus parseOrderStatus(const Json& value);
std::string shopPlanName(ShopPlan plan);
std::string seatKindName(SeatKind kind);

// Seat counts in kind order; only counts above 0.
using SeatCounts = std::map<SeatKind, std::int64_t>;
SeatCounts readSeats(const Json& object);
Json seatsJson(const SeatCounts& seats);

// The five billing periods, in their fixed order.
const std::vector<std::string>& billingPeriods();

struct SeatPrice {
  ShopPlan plan = ShopPlan::normal;
  SeatKind seat = SeatKind::any;
  std::string period;
  std::int64_t amountCents = 0, days = 0, trafficGb = 0;
  static SeatPrice fromJson(const Json& object);
  bool operator==(const SeatPrice&) const = default;
};

struct SeatDiscount {
  std::int64_t minSeats = 0;
  std::int64_t pct = 0;
  bool operator==(const SeatDiscount&) const = default;
};

struct PaymentMethod {
  std::string id, name, icon;
  bool operator==(const PaymentMethod&) const = default;
};

struct TrafficPack {
  std::int64_t gb = 0, amountCents = 0;
  bool operator==(const TrafficPack&) const = default;
};

struct ShopAccount {
  std::optional<ShopPlan> plan;
  std::optional<UtcTime> expiresAt;
  bool running = false;
  SeatCounts seats;
  std::optional<std::string> period;
  bool invitedFirst = false;
  std::int64_t balanceCents = 0;
  std::optional<std::string> pendingOrder;
  static ShopAccount fromJson(const Json& object);
  bool operator==(const ShopAccount&) const = default;
};

struct ShopInfo {
  std::vector<SeatPrice> prices;
  std::map<ShopPlan, std::vector<SeatDiscount>> discounts;
  std::int64_t inviteeNormalPct = 0;
  std::int64_t inviteePremiumBonusDays = 0;
  ShopAccount account;
  std::vector<PaymentMethod> paymentMethods;
  std::vector<TrafficPack> packs;

  // Reads the answer's "shop" object.
  static ShopInfo fromJson(const Json& answer);
  std::vector<std::string> periods(ShopPlan plan) const;
  std::optional<SeatPrice> price(ShopPlan plan, SeatKind seat, const std::string& period) const;
  // The lowest applicable "pct"; 100 (no discount) when none applies.
  std::int64_t discountPct(ShopPlan plan, std::int64_t seats) const;
  bool operator==(const ShopInfo&) const = default;
};

struct ShopQuote {
  std::string kind;
  ShopPlan plan = ShopPlan::normal;
  std::string period;
  SeatCounts seats;
  std::int64_t priceCents = 0, totalCents = 0, days = 0, trafficGb = 0, addTrafficGb = 0;
  std::int64_t subtotal = 0, discount = 0, inviteeOff = 0, credit = 0;
  static ShopQuote fromJson(const Json& object);
  bool operator==(const ShopQuote&) const = default;
};

struct ShopOrder {
  std::string tradeNo;
  OrderStatus status = OrderStatus::unknown;
  std::int64_t totalCents = 0, balanceCents = 0, handlingCents = 0;
  std::optional<ShopQuote> quote;
  // Reads the answer's "order" object.
  static ShopOrder fromJson(const Json& answer);
  bool operator==(const ShopOrder&) const = default;
};

struct ShopPayment {
  std::string type;
  std::optional<std::string> data;
  OrderStatus status = OrderStatus::unknown;
  // Reads the answer's "payment" object.
  static ShopPayment fromJson(const Json& answer);
  bool operator==(const ShopPayment&) const = default;
};

struct BuySeats {
  ShopPlan plan = ShopPlan::normal;
  std::string period;
  SeatCounts seats;
};
struct UpgradeSeats {
  SeatCounts seats;
};
struct AddSeats {
  SeatCounts seats;
};
struct BuyTraffic {
  std::int64_t gb = 0;
};
using ShopRequest = std::variant<BuySeats, UpgradeSeats, AddSeats, BuyTraffic>;
Json shopRequestJson(const ShopRequest& request);

}  // namespace tw::gateway
