// The rows of the shop's lists as the choice controls show them: periods, devices, payment
// methods, traffic packs and the lines of a quote's summary.
#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "gateway/shop_records.h"
#include "views/shop/shop_labels.h"
#include "views/shared/value_rows_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::shop {

// { period, name, price, perMonth, save, daysTraffic, chosen }
extern const std::vector<QByteArray> kPeriodRoles;
std::vector<views::ValueRow> periodRows(const AppLocalizations& l10n, const gateway::ShopInfo& shop,
                                        gateway::ShopPlan plan, const std::string& selected);

// { kind, name, hint, count, canRemove }
extern const std::vector<QByteArray> kSeatRoles;
std::vector<views::ValueRow> seatRows(const AppLocalizations& l10n, gateway::ShopPlan plan,
                                      const ShopSeats& seats);

// { id, name, letter, markColor, hint, chosen }
extern const std::vector<QByteArray> kMethodRoles;
std::vector<views::ValueRow> methodRows(const AppLocalizations& l10n,
                                        const std::vector<gateway::PaymentMethod>& methods,
                                        const std::optional<std::string>& selected);

// { gb, size, price, chosen }
extern const std::vector<QByteArray> kPackRoles;
std::vector<views::ValueRow> packRows(const std::vector<gateway::TrafficPack>& packs,
                                      std::int64_t selectedGb);

// { line, label, value, strong }: line is "row", "divider" or "note" (a label alone).
extern const std::vector<QByteArray> kSummaryRoles;
std::vector<views::ValueRow> quoteSummaryRows(const AppLocalizations& l10n,
                                              const gateway::ShopQuote& quote,
                                              const gateway::ShopAccount& account);

// The account's expiry as a local date, empty without one.
QString expiryDate(const gateway::ShopAccount& account);

}  // namespace tw::shop
