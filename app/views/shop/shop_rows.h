// The rows of the shop's lists as the choice controls show them: periods, devices, payment
// methods, traffic packs and the lines of a quote's or an order's summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/shop_records.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "views/shop/shop_labels.h"

namespace tw {
class AppLocalizations;
}

namespace tw::shop {

// One period card: its figures are those of one device of the plan's reference kind, which
// `forOneDevice` says beside them.
struct PeriodRow {
  std::string period;
  std::string name;
  std::string price;
  std::string perMonth;  // empty for 31 days or less
  std::string save;      // empty below a saving of 10 %
  std::string daysTraffic;
  std::string forOneDevice;
  bool chosen = false;

  bool operator==(const PeriodRow&) const = default;
  static constexpr std::string_view recordName = "PeriodRow";
  template <class Self = PeriodRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("period", &Self::period), field("name", &Self::name),
                        field("price", &Self::price), field("perMonth", &Self::perMonth),
                        field("save", &Self::save), field("daysTraffic", &Self::daysTraffic),
                        field("forOneDevice", &Self::forOneDevice), field("chosen", &Self::chosen));
    return table;
  }
};
using PeriodRowsModel = ui::TypedListModel<PeriodRow>;
std::vector<PeriodRow> periodRows(const AppLocalizations& l10n, const gateway::ShopInfo& shop,
                                  gateway::ShopPlan plan, const std::string& selected);
// The renewal's period cards: each period's figures for the devices the renewal keeps (what the
// list prices make of them; the sheet's title names the devices), and for the chosen period, once
// quoted, the quote's amount, the one the pay bar and the checkout show.
std::vector<PeriodRow> renewalPeriodRows(const AppLocalizations& l10n,
                                         const gateway::ShopInfo& shop, gateway::ShopPlan plan,
                                         const ShopSeats& seats, const std::string& selected,
                                         const std::optional<gateway::ShopQuote>& quote);

struct SeatRow {
  std::string kind;
  std::string name;
  std::string hint;
  int count = 0;
  bool canRemove = false;

  bool operator==(const SeatRow&) const = default;
  static constexpr std::string_view recordName = "SeatRow";
  template <class Self = SeatRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("kind", &Self::kind), field("name", &Self::name), field("hint", &Self::hint),
        field("count", &Self::count), field("canRemove", &Self::canRemove));
    return table;
  }
};
using SeatRowsModel = ui::TypedListModel<SeatRow>;
std::vector<SeatRow> seatRows(const AppLocalizations& l10n, gateway::ShopPlan plan,
                              const ShopSeats& seats);

struct MethodRow {
  std::string id;
  std::string name;
  std::string letter;
  std::string markColor;  // empty: the primary colour
  std::string hint;
  bool chosen = false;

  bool operator==(const MethodRow&) const = default;
  static constexpr std::string_view recordName = "MethodRow";
  template <class Self = MethodRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("name", &Self::name),
                        field("letter", &Self::letter), field("markColor", &Self::markColor),
                        field("hint", &Self::hint), field("chosen", &Self::chosen));
    return table;
  }
};
using MethodRowsModel = ui::TypedListModel<MethodRow>;
std::vector<MethodRow> methodRows(const AppLocalizations& l10n,
                                  const std::vector<gateway::PaymentMethod>& methods,
                                  const std::optional<std::string>& selected);

// One card per pack of the shop's list, keyed by its place there: two packs of one size are two
// cards.
struct PackRow {
  int slot = 0;  // the pack's place in the shop's list
  std::int64_t gb = 0;
  std::string size;
  std::string price;  // the price, then about how much one gigabyte costs
  bool chosen = false;

  bool operator==(const PackRow&) const = default;
  static constexpr std::string_view recordName = "PackRow";
  template <class Self = PackRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("slot", &Self::slot), field("gb", &Self::gb), field("size", &Self::size),
        field("price", &Self::price), field("chosen", &Self::chosen));
    return table;
  }
};
using PackRowsModel = ui::TypedListModel<PackRow>;
// `selected`: the chosen pack's place, or -1.
std::vector<PackRow> packRows(const AppLocalizations& l10n,
                              const std::vector<gateway::TrafficPack>& packs, int selected);

// One line of a summary: line is "row" (a label and a value), "divider" or "note" (a label
// alone); strong marks the amount to pay.
struct SummaryRow {
  std::string id;
  std::string line;
  std::string label;
  std::string value;
  bool strong = false;

  bool operator==(const SummaryRow&) const = default;
  static constexpr std::string_view recordName = "SummaryRow";
  template <class Self = SummaryRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("id", &Self::id), field("line", &Self::line), field("label", &Self::label),
        field("value", &Self::value), field("strong", &Self::strong));
    return table;
  }
};
using SummaryRowsModel = ui::TypedListModel<SummaryRow>;
SummaryRow summaryLine(std::string id, QString label, QString value, bool strong = false);
SummaryRow summaryNote(std::string id, QString label);
SummaryRow summaryDivider();
// "-" directly before the amount.
QString minusCents(std::int64_t cents);
std::vector<SummaryRow> quoteSummaryRows(const AppLocalizations& l10n,
                                         const gateway::ShopQuote& quote,
                                         const gateway::ShopAccount& account);
// What the gateway took off a quote's price, one line each: the multi-device and invitation
// discounts of a purchase, the credit of an upgrade.
std::vector<SummaryRow> quoteDeductionRows(const AppLocalizations& l10n,
                                           const gateway::ShopQuote& quote);

// The account's expiry as a local date in the interface language's form, empty without one.
QString expiryDate(const gateway::ShopAccount& account);

}  // namespace tw::shop
