#include "views/shop/shop_rows.h"

#include "base/display_format.h"
#include "l10n/app_localizations.h"
#include "views/shop/shop_choices.h"
#include "views/shop/shop_figures.h"

namespace tw::shop {

const std::vector<QByteArray> kPeriodRoles = {"period", "name",        "price", "perMonth",
                                              "save",   "daysTraffic", "chosen"};
const std::vector<QByteArray> kSeatRoles = {"kind", "name", "hint", "count", "canRemove"};
const std::vector<QByteArray> kMethodRoles = {"id",        "name", "letter",
                                              "markColor", "hint", "chosen"};
const std::vector<QByteArray> kPackRoles = {"gb", "size", "price", "chosen"};
const std::vector<QByteArray> kSummaryRoles = {"line", "label", "value", "strong"};

std::vector<views::ValueRow> periodRows(const AppLocalizations& l10n, const gateway::ShopInfo& shop,
                                        gateway::ShopPlan plan, const std::string& selected) {
  std::vector<views::ValueRow> rows;
  for (const PeriodChoice& c : periodChoices(shop, plan)) {
    const QString perMonth =
        c.perMonthCents ? l10n.shopPerMonth(formatCents(*c.perMonthCents)) : QString();
    const QString save = c.savePct && *c.savePct >= 10 ? l10n.shopSave(*c.savePct) : QString();
    rows.push_back({c.period,
                    {{"period", QString::fromStdString(c.period)},
                     {"name", shopPeriodName(l10n, c.period)},
                     {"price", formatCents(c.amountCents)},
                     {"perMonth", perMonth},
                     {"save", save},
                     {"daysTraffic", l10n.shopDaysTraffic(c.days, c.trafficGb)},
                     {"chosen", c.period == selected}}});
  }
  return rows;
}

std::vector<views::ValueRow> seatRows(const AppLocalizations& l10n, gateway::ShopPlan plan,
                                      const ShopSeats& seats) {
  std::vector<views::ValueRow> rows;
  for (gateway::SeatKind kind : planKinds(plan)) {
    const std::int64_t n = seatCount(seats, kind);
    const std::string name = gateway::seatKindName(kind);
    rows.push_back({name,
                    {{"kind", QString::fromStdString(name)},
                     {"name", seatKindName(l10n, kind)},
                     {"hint", seatKindHint(l10n, kind)},
                     {"count", static_cast<int>(n)},
                     {"canRemove", n >= 1}}});
  }
  return rows;
}

std::vector<views::ValueRow> methodRows(const AppLocalizations& l10n,
                                        const std::vector<gateway::PaymentMethod>& methods,
                                        const std::optional<std::string>& selected) {
  std::vector<views::ValueRow> rows;
  for (const gateway::PaymentMethod& m : methods) {
    const MethodLook look = methodLook(l10n, m);
    rows.push_back({m.id,
                    {{"id", QString::fromStdString(m.id)},
                     {"name", QString::fromStdString(m.name)},
                     {"letter", look.letter},
                     {"markColor", methodToneColor(look.tone)},
                     {"hint", look.hint},
                     {"chosen", selected && *selected == m.id}}});
  }
  return rows;
}

std::vector<views::ValueRow> packRows(const std::vector<gateway::TrafficPack>& packs,
                                      std::int64_t selectedGb) {
  std::vector<views::ValueRow> rows;
  for (const gateway::TrafficPack& p : packs)
    rows.push_back({std::to_string(p.gb),
                    {{"gb", static_cast<qint64>(p.gb)},
                     {"size", packSize(p.gb)},
                     {"price", formatCents(p.amountCents)},
                     {"chosen", p.gb == selectedGb}}});
  return rows;
}

QString expiryDate(const gateway::ShopAccount& account) {
  return account.expiresAt ? QString::fromStdString(show(*account.expiresAt)) : QString();
}

namespace {
views::ValueRow summaryLine(std::string key, QString label, QString value, bool strong = false) {
  return {std::move(key),
          {{"line", QStringLiteral("row")},
           {"label", std::move(label)},
           {"value", std::move(value)},
           {"strong", strong}}};
}
views::ValueRow summaryNote(std::string key, QString label) {
  return {std::move(key),
          {{"line", QStringLiteral("note")},
           {"label", std::move(label)},
           {"value", QString()},
           {"strong", false}}};
}
QString minus(std::int64_t cents) { return QStringLiteral("-") + formatCents(cents); }
}  // namespace

std::vector<views::ValueRow> quoteSummaryRows(const AppLocalizations& l10n,
                                              const gateway::ShopQuote& q,
                                              const gateway::ShopAccount& account) {
  std::vector<views::ValueRow> rows;
  const bool buy = q.kind == "buy";
  if (buy) {
    rows.push_back(summaryLine("price", l10n.shopSummaryPrice(), formatCents(q.subtotal)));
    if (q.discount > 0)
      rows.push_back(summaryLine("discount", l10n.shopSummaryDiscount(), minus(q.discount)));
    if (q.inviteeOff > 0)
      rows.push_back(summaryLine("invitee", l10n.shopSummaryInvitee(), minus(q.inviteeOff)));
  } else if (q.kind == "upgrade" && q.credit > 0) {
    rows.push_back(summaryLine("credit", l10n.shopSummaryCredit(), minus(q.credit)));
  }
  rows.push_back(summaryLine("total", l10n.shopSummaryTotal(), formatCents(q.totalCents), true));
  rows.push_back({"divider", {{"line", QStringLiteral("divider")}}});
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
