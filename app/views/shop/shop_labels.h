// The shop's texts: amounts, periods, plans, device counts, discounts and pack sizes.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gateway/shop_records.h"

namespace tw {
class AppLocalizations;
}

namespace tw::shop {

// Device counts in the order each kind was first set; a kind set to 0 stays listed.
using ShopSeats = std::vector<std::pair<gateway::SeatKind, std::int64_t>>;

ShopSeats toShopSeats(const gateway::SeatCounts& counts);
// Only counts above 0, as the gateway takes them.
gateway::SeatCounts toSeatCounts(const ShopSeats& seats);
std::int64_t seatCount(const ShopSeats& seats, gateway::SeatKind kind);
std::int64_t seatTotal(const ShopSeats& seats);

// "¥" and whole units, then "." and two digits only when cents remain: 1990 is ¥19.90.
QString formatCents(std::int64_t cents);
// The catalog's name of a billing period; an unknown key is shown as it is.
QString shopPeriodName(const AppLocalizations& l10n, const std::string& period);
QString shopPlanName(const AppLocalizations& l10n, gateway::ShopPlan plan);
QString seatKindName(const AppLocalizations& l10n, gateway::SeatKind kind);
QString seatKindHint(const AppLocalizations& l10n, gateway::SeatKind kind);
// "Phones × 2 · Computers / TVs × 1": kinds above 0 in order; empty when none.
QString seatsSummary(const AppLocalizations& l10n, const ShopSeats& seats);
// pct is the share of the price that remains (95 is 5 % off); Chinese counts it in tenths.
QString discountLabel(const AppLocalizations& l10n, std::int64_t pct);
// "512 GB", "1 TB", "1.5 TB".
QString packSize(std::int64_t gb);

// a / b rounded to the nearest whole number, halves away from zero; b must not be 0.
std::int64_t roundedDivision(std::int64_t a, std::int64_t b);

// Paying from the account's balance, which the gateway refuses when it does not cover the order.
bool isBalanceMethod(const gateway::PaymentMethod& method);
// The method a form starts with: the first offered one that can pay `amountCents` (a balance
// method only when `balanceCents` covers a known amount), else the first offered; none when
// none is offered.
std::optional<std::string> preselectedMethod(const std::vector<gateway::PaymentMethod>& methods,
                                             std::int64_t balanceCents,
                                             std::optional<std::int64_t> amountCents);

}  // namespace tw::shop
