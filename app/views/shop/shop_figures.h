// What the shop's choice controls show: the periods with their price per month and saving, the
// look of a payment method, and a pack's price per gigabyte.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gateway/shop_records.h"

namespace tw {
class AppLocalizations;
}

namespace tw::shop {

// The kind a plan's prices are compared by: any device for Standard, a phone for Premium.
gateway::SeatKind referenceKind(gateway::ShopPlan plan);

struct PeriodChoice {
  std::string period;
  std::int64_t amountCents = 0, days = 0, trafficGb = 0;
  // Only for periods longer than 31 days.
  std::optional<std::int64_t> perMonthCents;
  // Shown as a badge only when 10 or more.
  std::optional<std::int64_t> savePct;
  bool operator==(const PeriodChoice&) const = default;
};

// The plan's periods that have a price for its reference kind, in the fixed period order.
std::vector<PeriodChoice> periodChoices(const gateway::ShopInfo& shop, gateway::ShopPlan plan);
// 100 − amount × 100 / (monthly × months), halves away from zero; none when it can't be compared.
std::optional<std::int64_t> savePct(const gateway::SeatPrice& price,
                                    const std::optional<gateway::SeatPrice>& monthly);

enum class MethodTone { primary, alipay, usdt };

struct MethodLook {
  QString letter;  // "U" for USDT, else the name's first character
  MethodTone tone = MethodTone::primary;
  QString hint;  // empty for methods without one
};
MethodLook methodLook(const AppLocalizations& l10n, const gateway::PaymentMethod& method);
// "#1677FF", "#26A17B", or empty for the theme's primary colour.
QString methodToneColor(MethodTone tone);

// The pack's amount per gigabyte, halves away from zero.
std::int64_t perGbCents(const gateway::TrafficPack& pack);

}  // namespace tw::shop
