/*
 * Turns shop records and the current choice into rows of finished text for the shop's lists. The
 * builders keep no state: each call returns a new vector, with amounts held in whole cents until
 * they are formatted. The renewal cards start from the purchase cards and replace their figures,
 * and a quote's summary takes in the deduction lines, which can also be asked for alone. Choices
 * are marked by comparing with the selected value, so a selection that matches nothing leaves the
 * list without a chosen row.
 */
#include "views/shop/shop_rows.h"

#include "base/display_format.h"
#include "base/text_ext.h"
#include "l10n/app_localizations.h"
#include "views/shop/shop_choices.h"
#include "views/shop/shop_figures.h"

namespace tw::shop {

namespace {
// The rows hold std::string while the localized texts are QString; this converts them to UTF-8.
std::string text(const QString& s) { return s.toStdString(); }
}  // namespace

std::vector<PeriodRow> periodRows(const AppLocalizations& l10n, const gateway::ShopInfo& shop,
                                  gateway::ShopPlan plan, const std::string& selected) {
  std::vector<PeriodRow> rows;
  // Depends on the plan alone, so it is worked out once and repeated on each card.
  const QString oneDevice = l10n.shopPriceFor(seatsSummary(l10n, oneSeat(plan)));
  for (const PeriodChoice& c : periodChoices(shop, plan)) {
    PeriodRow r;
    r.period = c.period;
    r.name = text(shopPeriodName(l10n, c.period));
    r.price = text(formatCents(c.amountCents));
    if (c.perMonthCents) r.perMonth = text(l10n.shopPerMonth(formatCents(*c.perMonthCents)));
    // The saving may be missing altogether; 9 leaves the badge text empty, 10 shows it.
    if (c.savePct && *c.savePct >= 10) r.save = text(l10n.shopSave(*c.savePct));
    r.daysTraffic = text(l10n.shopDaysTraffic(c.days, c.trafficGb));
    r.forOneDevice = text(oneDevice);
    r.chosen = c.period == selected;
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<PeriodRow> renewalPeriodRows(const AppLocalizations& l10n,
                                         const gateway::ShopInfo& shop, gateway::ShopPlan plan,
                                         const ShopSeats& seats, const std::string& selected,
                                         const std::optional<gateway::ShopQuote>& quote) {
  // Keeps the name, saving, days and traffic text and chosen mark of the purchase cards; the loop
  // below replaces the figures that depend on the devices.
  std::vector<PeriodRow> rows = periodRows(l10n, shop, plan, selected);
  for (PeriodRow& r : rows) {
    std::int64_t days = 0;
    // Starts at 0 to be summed up, and becomes empty once a list price is missing. Two devices at
    // 500 cents and one at 300 give 2 * 500 + 300 = 1300.
    std::optional<std::int64_t> amount = 0;
    for (const auto& [kind, count] : seats) {
      const auto price = shop.price(plan, kind, r.period);
      if (!price) {
        amount.reset();  // a device kind without a list price: only the gateway can tell
        break;
      }
      *amount += price->amountCents * count;
      days = price->days;
    }
    // The quote is always the chosen period's: the newest answer only is applied.
    if (quote && r.period == selected) {
      // The quote wins over the sum of list prices, and also fills in an amount that the list
      // could not give.
      amount = quote->totalCents;
      // No days are known yet if the first device kind had no list price, so the quote's are
      // taken.
      if (days == 0) days = quote->days;
    }
    if (!amount) {
      r.price = "—";
      // periodRows may have filled this with the one-device figure, which must not stay beside an
      // unknown price.
      r.perMonth.clear();
    } else {
      r.price = text(formatCents(*amount));
      // Multiplies before dividing to keep the cents: 3600 cents for 90 days give 3600 * 30 / 90 =
      // 1200 a month. The test for more than 31 days also keeps a zero day count out of the
      // division.
      r.perMonth = days > 31
                       ? text(l10n.shopPerMonth(formatCents(roundedDivision(*amount * 30, days))))
                       : std::string();
    }
    // The sheet's title names the devices these figures are for.
    r.forOneDevice.clear();
  }
  return rows;
}

std::vector<SeatRow> seatRows(const AppLocalizations& l10n, gateway::ShopPlan plan,
                              const ShopSeats& seats) {
  std::vector<SeatRow> rows;
  // Goes through the plan's kinds and not the chosen devices, so a kind with a count of 0 still
  // has its row, with removing turned off.
  for (gateway::SeatKind kind : planKinds(plan)) {
    const std::int64_t n = seatCount(seats, kind);
    rows.push_back({gateway::seatKindName(kind), text(seatKindName(l10n, kind)),
                    text(seatKindHint(l10n, kind)), static_cast<int>(n), n >= 1});
  }
  return rows;
}

std::vector<MethodRow> methodRows(const AppLocalizations& l10n,
                                  const std::vector<gateway::PaymentMethod>& methods,
                                  const std::optional<std::string>& selected) {
  std::vector<MethodRow> rows;
  for (const gateway::PaymentMethod& m : methods) {
    const MethodLook look = methodLook(l10n, m);
    // The selection is tested for presence first; without one, no method is marked.
    rows.push_back({m.id, m.name, text(look.letter), text(methodToneColor(look.tone)),
                    text(look.hint), selected && *selected == m.id});
  }
  return rows;
}

std::vector<PackRow> packRows(const AppLocalizations& l10n,
                              const std::vector<gateway::TrafficPack>& packs, int selected) {
  std::vector<PackRow> rows;
  for (size_t i = 0; i < packs.size(); ++i) {
    const gateway::TrafficPack& p = packs[i];
    // Compared as int because selected may be -1, which would turn into a huge number if compared
    // as an unsigned index.
    const int slot = static_cast<int>(i);
    rows.push_back({slot, p.gb, text(packSize(p.gb)),
                    text(formatCents(p.amountCents) + QStringLiteral(" · ") +
                         l10n.shopPerGb(formatCents(perGbCents(p)))),
                    slot == selected});
  }
  return rows;
}

QString expiryDate(const gateway::ShopAccount& account) {
  // Isolated left to right: digits joined by "-" would read backwards in a right-to-left line.
  return account.expiresAt ? QString::fromStdString(ltr(show(*account.expiresAt))) : QString();
}

SummaryRow summaryLine(std::string id, QString label, QString value, bool strong) {
  return {std::move(id), "row", text(label), text(value), strong};
}
SummaryRow summaryNote(std::string id, QString label) {
  return {std::move(id), "note", text(label), {}, false};
}
// The id is fixed and SummaryRowsModel is keyed by id, so a summary has room for one such divider.
SummaryRow summaryDivider() { return {"divider", "divider", {}, {}, false}; }
// Adds the sign itself, so it expects a positive amount; the deduction lines test for more than 0
// before calling it.
QString minusCents(std::int64_t cents) { return QStringLiteral("-") + formatCents(cents); }

std::vector<SummaryRow> quoteDeductionRows(const AppLocalizations& l10n,
                                           const gateway::ShopQuote& q) {
  std::vector<SummaryRow> rows;
  // The kind decides which deductions can appear, and amounts of 0 get no line. A kind other than
  // buy or upgrade gives an empty list.
  if (q.kind == "buy") {
    if (q.discount > 0)
      rows.push_back(summaryLine("discount", l10n.shopSummaryDiscount(), minusCents(q.discount)));
    if (q.inviteeOff > 0)
      rows.push_back(summaryLine("invitee", l10n.shopSummaryInvitee(), minusCents(q.inviteeOff)));
  } else if (q.kind == "upgrade" && q.credit > 0) {
    rows.push_back(summaryLine("credit", l10n.shopSummaryCredit(), minusCents(q.credit)));
  }
  return rows;
}

std::vector<SummaryRow> quoteSummaryRows(const AppLocalizations& l10n, const gateway::ShopQuote& q,
                                         const gateway::ShopAccount& account) {
  std::vector<SummaryRow> rows;
  const bool buy = q.kind == "buy";
  if (buy) rows.push_back(summaryLine("price", l10n.shopSummaryPrice(), formatCents(q.subtotal)));
  for (SummaryRow& r : quoteDeductionRows(l10n, q)) rows.push_back(std::move(r));
  // The total is the quote's own figure, not the price less the deductions worked out here, so it
  // agrees with what the gateway quoted.
  rows.push_back(summaryLine("total", l10n.shopSummaryTotal(), formatCents(q.totalCents), true));
  rows.push_back(summaryDivider());
  // A purchase states its days and traffic. Other kinds show added traffic if there is any, and
  // the account's expiry if it has one.
  if (buy) {
    rows.push_back(summaryLine("days", l10n.shopPeriod(), l10n.shopSummaryDays(q.days)));
    rows.push_back(summaryNote("traffic", l10n.shopSummaryTraffic(q.trafficGb)));
  } else {
    if (q.addTrafficGb > 0)
      rows.push_back(summaryNote("addTraffic", l10n.shopSummaryAddTraffic(q.addTrafficGb)));
    if (account.expiresAt)
      rows.push_back(summaryNote("expiry", l10n.shopSummaryExpiry(expiryDate(account))));
  }
  return rows;
}

}  // namespace tw::shop
